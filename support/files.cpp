/*
 * Resolves configured names against the program folder and probes the disk with POSIX calls on
 * host paths, tracing each step on standard output. delete_file and folder_takes_files test before
 * they act, so a failure gives an error number; check_writable_folder turns a failed probe into an
 * error box and the fatal exit, and check_dir makes missing folders. The window-handle lookup is a
 * pointer the window layer sets; until then get_hwnd gives null.
 */
#include "support/files.h"

#include "platform/fs/host_path.h"
#include "support/fatal.h"
#include "support/log.h"
#include "support/messages.h"
#include "support/program_folder.h"
#include "support/program_state.h"
#include "support/text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;

namespace {

bool has_separator(std::string_view text) { return text.find_first_of("\\/") != std::string_view::npos; }

hwnd_lookup_fn g_hwnd_lookup = nullptr;

} // namespace

void locate_file(std::string& fff, bool qchk) { locate_file_in(fff, qchk, get_inst_path()); }

void locate_file_in(std::string& fff, bool qchk, const std::string& folder) {
  const std::string name(trim_right(fff));
  // Only "%INST%" followed by a separator counts, and those 7 characters are replaced by the
  // folder: "%INST%\a.txt" with folder "/opt/p/" gives "/opt/p/a.txt".
  if (name.size() >= 7 && name.compare(0, 6, "%INST%") == 0 && (name[6] == '\\' || name[6] == '/')) {
    fff = folder + name.substr(7);
  } else if (has_separator(name)) {
    fff = name;
  } else if (std::error_code ec; qchk && !name.empty() && fs::exists(platform::host_path(name), ec)) {
    fff = name;
  } else {
    fff = folder + name;
  }
}

int delete_file(std::string_view fnam) {
  const std::string name(trim_right(fnam));
  const std::string path = platform::host_path(name);
  std::printf("delete_file %s\n", escape_controls(name).c_str());
  struct stat st {};
  // A failed stat for any reason reports -1, the same as a missing file.
  if (stat(path.c_str(), &st) != 0) {
    std::printf("INEXISTING %d\n", 0);
    return -1;
  }
  // Opening for writing is the test of a read-only file; the mode bits say it
  // even for root, who could open it anyway.
  int status = 0;
  if (S_ISDIR(st.st_mode)) {
    status = EISDIR;
  } else if (!(st.st_mode & S_IWUSR)) {
    status = EACCES;
  } else {
    const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
      status = errno;
    else
      close(fd);
  }
  std::printf("OPEN %d\n", status);
  if (status != 0) return status;
  status = unlink(path.c_str()) == 0 ? 0 : errno;
  std::printf("DELETE %d\n", status);
  return status;
}

bool folder_takes_files(std::string_view folder) {
  const std::string name(trim_right(folder));
  // The probe name is never cut: a cut name could be some other file.
  const std::string probe = name + "/" + write_probe_name;
  const std::string path = platform::host_path(probe);
  std::printf("check_writable_folder %s\n", escape_controls(probe).c_str());

  // A step that never ran keeps -1, so the trace shows where the probe stopped.
  constexpr int skipped = -1;
  int open_status = 0, seek_status = skipped, write_status = skipped, delete_status = skipped;
  // A new file of our own: never one planted under the probe's name (a link
  // would be written through). A probe left by an earlier run goes first.
  constexpr int probe_flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  int fd = open(path.c_str(), probe_flags, 0644);
  // ELOOP is what O_NOFOLLOW gives for a link at the probe name; unlink removes the link itself,
  // not its target.
  if (fd < 0 && (errno == EEXIST || errno == ELOOP) && unlink(path.c_str()) == 0)
    fd = open(path.c_str(), probe_flags, 0644);
  if (fd < 0) {
    open_status = errno;
  } else {
    seek_status = lseek(fd, 0, SEEK_SET) == 0 ? 0 : errno;
    if (seek_status == 0) {
      static constexpr char line[] = "TMP TMP TMP TMPTMP TMPTMP TMP TMP TMP TMP TMP\n";
      // Only a complete write of the line, without its terminating NUL, counts as success.
      write_status = write(fd, line, sizeof line - 1) == static_cast<ssize_t>(sizeof line - 1) ? 0 : errno;
    }
    close(fd);
    // The file is removed even after a failed seek or write, so a probe stays behind only when
    // unlink itself fails.
    delete_status = unlink(path.c_str()) == 0 ? 0 : errno;
  }
  std::printf("%d %d %d %d\n", open_status, seek_status, write_status, delete_status);
  return open_status == 0 && seek_status == 0 && write_status == 0 && delete_status == 0;
}

void check_writable_folder(std::string_view folder, std::string_view tit) {
  if (folder_takes_files(folder)) return;
  const std::string name(trim_right(folder));
  const std::string shown = keep_slashes(name);
  std::string msg = cmndta001.qfr ? "Le dossier " + shown + " n'est pas accessible en \xE9" "criture" +
                                        "/Modifiez les droit d'acc\xE8s du dossier" +
                                        "/Ou installez \xE0 un autre emplacement"
                                  : "The " + shown + " folder is not writable" +
                                        "/Change the access rights of the folder" +
                                        "/Or install in another location";
  if (msg.size() > 256) msg.resize(256);
  int status = s_error;
  error_message_tit(status, tit, msg, false);
  fatal_exit();
}

int check_dir(std::string_view tmpdir) {
  const std::string name(trim_right(tmpdir));
  std::string path = platform::host_path(name);
  std::error_code ec;
  if (fs::exists(path, ec)) return 1;
  std::printf("MKDIR %s\n", escape_controls(name).c_str());
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  fs::create_directories(path, ec);
  // Success is confirmed by is_directory, and a path that turns out not to be a folder is reported
  // as ENOTDIR.
  if (!ec && !fs::is_directory(path, ec) && !ec) ec = std::make_error_code(std::errc::not_a_directory);
  std::printf("exitstat=%d cmdstat=%d\n", ec.value(), 0);
  if (!ec) return 1;
  int status = s_error;
  error_message(status, keep_slashes(name) + "/ERROR CREATING", false);
  return 0;
}

void My_Sleep(int ms) {
  // Zero or negative waits return at once.
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void* get_hwnd(void* context, int id) { return g_hwnd_lookup ? g_hwnd_lookup(context, id) : nullptr; }

void set_hwnd_lookup(hwnd_lookup_fn lookup) { g_hwnd_lookup = lookup; }
