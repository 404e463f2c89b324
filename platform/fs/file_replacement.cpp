/*
 * Replaces files whole through a temporary file. open follows the target's links and creates a
 * hidden temporary beside it with mkostemp; write appends to it and keeps the first failure;
 * commit sets the mode, syncs, closes and renames it over the target. abandon, which the
 * destructor also runs, removes a temporary that was not committed. replace_file_content and
 * replace_file_copy run open, write and commit in that order.
 */
#include "platform/fs/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace platform {
namespace {

namespace fs = std::filesystem;

// Longest chain of links followed, as the system's own limit.
constexpr int max_link_depth = 40;

void set_error(std::string* error, const std::string& text) {
  if (error) *error = text;
}

std::string errno_text(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

// The process's umask, read without changing it (umask() would, for a moment,
// for every thread).
mode_t current_umask() {
  // Read once per process; when /proc cannot be read or has no Umask line, 022 is assumed.
  static const mode_t mask = [] {
    std::ifstream in("/proc/self/status");
    std::string key;
    while (in >> key) {
      if (key == "Umask:") {
        unsigned value = 022;
        if (in >> std::oct >> value) return static_cast<mode_t>(value & 0777);
        break;
      }
      // Skips the rest of any line whose key is not "Umask:".
      in.ignore(1 << 16, '\n');
    }
    return static_cast<mode_t>(022);
  }();
  return mask;
}

} // namespace

std::string replacement_target(const std::string& path) {
  fs::path current(path);
  for (int depth = 0; depth < max_link_depth; ++depth) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(current, ec))) break;
    const fs::path next = fs::read_symlink(current, ec);
    if (ec) break;
    // A relative link is taken from its own folder: /a/log pointing to b/f gives /a/b/f. The loop
    // stops when a link cannot be read or after max_link_depth links.
    current = next.is_absolute() ? next : current.parent_path() / next;
  }
  return current.string();
}

bool FileReplacement::open(const std::string& target, std::string* error) {
  // A second open drops the temporary made by the first.
  abandon();
  target_ = replacement_target(target);
  struct stat st {};
  // A missing target passes this check, and the replacement creates it.
  if (stat(target_.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    set_error(error, target_ + " is not a plain file");
    return false;
  }
  const fs::path t(target_);
  const fs::path folder = t.has_parent_path() ? t.parent_path() : fs::path(".");
  // A hidden name the folder's listings pass over; mkstemp picks the rest.
  std::string name = ".";
  name += t.filename().string();
  name += ".XXXXXX";
  // Target /d/log.txt gives /d/.log.txt.XXXXXX; keeping it in the same folder keeps the rename on
  // one filesystem.
  std::string pattern = (folder / name).string();
  const int fd = mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) {
    set_error(error, errno_text("cannot create a file beside", target_));
    return false;
  }
  fd_ = fd;
  temp_ = pattern;
  write_error_.clear();
  return true;
}

bool FileReplacement::write(const void* data, std::size_t size) {
  if (fd_ < 0) return false;
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = ::write(fd_, bytes, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (write_error_.empty()) write_error_ = errno_text("cannot write", temp_);
      return false;
    }
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool FileReplacement::commit(std::string* error) {
  if (fd_ < 0) {
    set_error(error, "nothing to write to " + target_);
    return false;
  }
  std::string failure = write_error_;
  struct stat old {};
  // mkostemp creates the file as 0600; with umask 027, a new file becomes 0666 & ~027 = 0640.
  const mode_t mode = stat(target_.c_str(), &old) == 0 ? (old.st_mode & 07777) : (0666 & ~current_umask());
  if (failure.empty() && fchmod(fd_, mode) != 0) failure = errno_text("cannot set the mode of", temp_);
  // fsync comes before rename, so the renamed file already holds its data on disk.
  if (failure.empty() && fsync(fd_) != 0) failure = errno_text("cannot write", temp_);
  // close runs even after a failure, and fd_ is reset so that abandon does not close it again.
  if (::close(fd_) != 0 && failure.empty()) failure = errno_text("cannot write", temp_);
  fd_ = -1;
  if (failure.empty() && std::rename(temp_.c_str(), target_.c_str()) != 0)
    failure = errno_text("cannot replace", target_);
  if (!failure.empty()) {
    // On any failure the temporary is removed and the target is left as it was.
    unlink(temp_.c_str());
    temp_.clear();
    set_error(error, failure);
    return false;
  }
  temp_.clear();
  return true;
}

void FileReplacement::abandon() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_.empty()) unlink(temp_.c_str());
  temp_.clear();
}

bool replace_file_content(const std::string& target, std::string_view content, std::string* error) {
  FileReplacement file;
  if (!file.open(target, error)) return false;
  // The result is left to commit, which reports any kept write error.
  file.write(content);
  return file.commit(error);
}

bool replace_file_copy(const std::string& from, const std::string& target, std::string* error) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) {
    set_error(error, errno_text("cannot open", from));
    return false;
  }
  FileReplacement file;
  bool ok = file.open(target, error);
  std::vector<char> buffer(1 << 16);
  // A failed open skips the loop; a read error breaks it, and the destructor removes the
  // temporary.
  while (ok) {
    const ssize_t n = ::read(in, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      set_error(error, errno_text("cannot read", from));
      ok = false;
    }
    // A read that returns 0 is the end of the file.
    if (n <= 0) break;
    file.write(buffer.data(), static_cast<std::size_t>(n));
  }
  ::close(in);
  return ok && file.commit(error);
}

} // namespace platform
