#pragma once
// Versioned file names (Track.txt, then Track_00000.txt, Track_00001.txt, ...)
// so output files never overwrite each other, and file modification times.
// Times are whole seconds since 1970-01-01 00:00 UTC.

#include <string>
#include <string_view>

// Highest number a versioned name can carry.
inline constexpr int max_file_version = 99999;

// Turns fnam into the next free versioned name: its folder, its name up to
// the last ".", "_", the five-digit number after the highest one present (or
// the first free one when the folder cannot be listed), its extension.
// Returns 1; 0 with a warning and fnam unchanged when no number is left.
int get_new_vers(std::string& fnam);

// Modification time of the file, or -1 when it does not exist.
long long modified_date(std::string_view infile);

// True when the file exists and was modified at t_start or later.
bool is_file_updated(long long t_start, std::string_view infile);

// Renames (or, with keep_original, copies) a file to its next versioned name.
// 1 when done, 0 when the file is missing or no name was free or it failed.
int save_old_file(std::string_view fnam, bool keep_original);

// Polls every 2 s until the file (or the newer of the two) was modified at
// t_start or later; after 12 hours of waiting, ends the program with a message.
void wait_for_file(long long t_start, std::string_view infile);
void wait_for_2_files(long long t_start, std::string_view infile1, std::string_view infile2);
