/*
 * Moves standard output and standard error into log files in the program folder. begin_redirect_in
 * picks the Logs subfolder when present and moves the previous files aside through backup_file.
 * start_redirect then opens both files and puts them under the two standard descriptors with dup2,
 * keeping duplicates of the originals in g_redirection. stop_redirect uses those duplicates to put
 * the streams back.
 */
#include "support/redirect.h"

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
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// The open redirection files and the saved original streams; -1 when none.
struct Redirection {
  int out_file = -1, err_file = -1;
  int saved_out = -1, saved_err = -1;
};
Redirection g_redirection;

void report(const char* what) { std::fprintf(stderr, "%s: %s\n", what, std::strerror(errno)); }

// Whether an existing file can be opened for writing; the mode bits decide a
// read-only file, as root could open it anyway.
bool writable_file(const std::string& path) {
  struct stat st {};
  // A missing path, a folder or a file without the owner's write bit is refused before open is
  // tried.
  if (stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode) || !(st.st_mode & S_IWUSR)) return false;
  const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  close(fd);
  return true;
}

} // namespace

void begin_redirect() {
  cmndta000.app_path = get_inst_path();
  begin_redirect_in(cmndta000.app_path);
}

void begin_redirect_in(std::string_view program_folder) {
  std::string folder(program_folder);
  // A separator is added so the file names join the folder; an empty folder stays empty and the
  // files land in the current folder.
  if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
  std::error_code ec;
  // Errors from is_directory go into ec, so an unreadable folder just means no Logs subfolder.
  if (fs::is_directory(platform::host_path(folder + "Logs"), ec)) folder += "Logs/";
  const std::string out_name = folder + "StdOut.log";
  const std::string err_name = folder + "StdErr.log";
  // Backups come first: start_redirect truncates, so this is the only point where the previous
  // run's text can be kept.
  backup_file(out_name);
  backup_file(err_name);
  if (start_redirect(platform::host_path(out_name).c_str(), platform::host_path(err_name).c_str()) != 0) {
    int status = s_error;
    // start_redirect has left the original streams in place on failure, so this message goes where
    // they point before the program ends.
    error_message_qzk(status, loca_c.msg_tit, "Error redirecting", cmndta001.qline);
    fatal_exit();
  }
  log_message_f("Standard output redirected to " + keep_slashes(out_name));
  log_message_f("Standard error  redirected to " + keep_slashes(err_name));
}

void backup_file(std::string_view fnam) {
  const std::string name(trim_right(fnam));
  const std::string path = platform::host_path(name);
  const std::string bak = path + ".bak";
  std::error_code ec;
  if (!fs::exists(path, ec)) return;
  // symlink_status makes a dangling link named .bak count as existing too.
  if (fs::exists(fs::symlink_status(bak, ec))) {
    if (!writable_file(bak)) return;
    if (unlink(bak.c_str()) != 0) {
      log_message_f(keep_slashes(name) + ".bak: Error deleting - " + keep_slashes(name) + " will be overwritten");
      return;
    }
  }
  // When rename fails the old file stays, and start_redirect's truncation then empties it.
  if (std::rename(path.c_str(), bak.c_str()) != 0)
    log_message_f(keep_slashes(name) + ": Error renaming to .bak - " + keep_slashes(name) + " will be overwritten");
}

int start_redirect(const char* Outfile, const char* Errfile) {
  // A second call first undoes the current redirection, so the saved copies always refer to the
  // streams from before any redirection.
  if (g_redirection.out_file >= 0) stop_redirect();
  // Emptied on opening: a file the backup could not move must not keep an old tail.
  constexpr int flags = O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC;
  const int out = open(Outfile, flags, S_IRUSR | S_IWUSR);
  if (out < 0) {
    report("start_redirect : opening StdOut.log");
    return 255;
  }
  const int err = open(Errfile, flags, S_IRUSR | S_IWUSR);
  if (err < 0) {
    report("start_redirect : opening StdErr.log");
    close(out);
    return 255;
  }
  // Flushed so text buffered for the old targets is written there and not into the new files.
  std::fflush(stdout);
  std::fflush(stderr);
  const int saved_out = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
  const int saved_err = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
  if (dup2(out, STDOUT_FILENO) < 0) {
    report("cannot redirect stdout");
  } else if (dup2(err, STDERR_FILENO) < 0) {
    // Undoes the stdout redirection when stderr fails, so a failure leaves both streams as they
    // were.
    dup2(saved_out, STDOUT_FILENO);
    report("cannot redirect stderr");
  } else {
    g_redirection = {out, err, saved_out, saved_err};
    return 0;
  }
  // All four descriptors are closed on failure; fcntl may have returned -1, hence the check.
  for (int fd : {out, err, saved_out, saved_err})
    if (fd >= 0) close(fd);
  return 255;
}

int stop_redirect() {
  Redirection& r = g_redirection;
  if (r.out_file < 0) return 0;
  std::fflush(stdout);
  std::fflush(stderr);
  close(r.out_file);
  close(r.err_file);
  // Restoring the saved copies points descriptors 1 and 2 back at their original targets; the
  // copies are closed afterwards.
  if (r.saved_out >= 0) dup2(r.saved_out, STDOUT_FILENO);
  if (r.saved_err >= 0) dup2(r.saved_err, STDERR_FILENO);
  for (int fd : {r.saved_out, r.saved_err})
    if (fd >= 0) close(fd);
  r = Redirection{};
  return 0;
}
