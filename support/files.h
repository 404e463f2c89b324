#pragma once
// Configured file names against the program folder, file deletion, folder
// checks, a millisecond wait and the native handle of a window.
//
// Path texts take "\" and "/" alike; files of the simulator's Windows world
// reach the disk through host_path().

#include <string>
#include <string_view>

// Resolves a configured file name: "%INST%\x" is x in the program folder; a
// name holding a separator stays as it is (relative to the current folder);
// a bare name stays when qchk is set and the current folder has it, else it
// is taken from the program folder.
void locate_file(std::string& fff, bool qchk);
// The same against an explicit program folder (with its trailing separator).
void locate_file_in(std::string& fff, bool qchk, const std::string& folder);

// Deletes a file: 0 deleted, -1 no such file, else the error of the open
// (a read-only file or a folder) or of the deletion.
int delete_file(std::string_view fnam);

// True when a probe file can be made, written and removed in folder.
bool folder_takes_files(std::string_view folder);

// Returns when a probe file can be written and removed in folder; otherwise
// shows the error (titled tit) and ends the program with the fatal status.
void check_writable_folder(std::string_view folder, std::string_view tit);

// 1 when the folder exists or was made (with its parents), 0 when it cannot
// be made (an error box says so).
int check_dir(std::string_view tmpdir);

// Waits that many milliseconds.
void My_Sleep(int ms);

// The native handle of the window kit's window of that id; null when none.
// The window layer installs the lookup when it starts; until then every
// answer is null.
using hwnd_lookup_fn = void* (*)(void* context, int id);
void* get_hwnd(void* context, int id);
void set_hwnd_lookup(hwnd_lookup_fn lookup);

// Name of the write probe folder_takes_files makes and removes.
inline constexpr const char* write_probe_name = "tmp_TMP_tmp_TMP_tmp_TMP_tmp_TMP_tmp.txt";
