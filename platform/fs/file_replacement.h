#pragma once
// Every file this system rewrites is replaced whole: the new content goes to
// a fresh temporary in the target's own folder (mkstemp, so nothing planted
// under a guessable name is ever written through), reaches the disk (fsync),
// takes the old file's mode and is renamed over the target. A failure on the
// way leaves the old file as it was. A target that is a symbolic link keeps
// its link: the file it points to is the one replaced.

#include <string>
#include <string_view>

namespace platform {

// The file a replacement of path lands on: path itself, or the final target
// of a chain of symbolic links (relative links taken from the link's folder).
std::string replacement_target(const std::string& path);

class FileReplacement {
public:
  FileReplacement() = default;
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;
  ~FileReplacement() { abandon(); }

  // Makes the temporary beside target's final file. False, with the reason,
  // when the folder takes no new file or target is not a regular file.
  bool open(const std::string& target, std::string* error);

  int fd() const { return fd_; }
  // Appends bytes to the temporary; false (and the reason kept for commit)
  // when the disk refuses them.
  bool write(const void* data, std::size_t size);
  bool write(std::string_view text) { return write(text.data(), text.size()); }

  // Flushes the temporary to disk, gives it the old file's mode (a new file
  // gets the usual mode under the umask) and renames it over the target.
  bool commit(std::string* error);

  // Removes the temporary; the target stays as it was.
  void abandon();

  const std::string& target() const { return target_; }

private:
  int fd_ = -1;
  std::string temp_;
  std::string target_;
  std::string write_error_;
};

// Replaces target's content with content in one step.
bool replace_file_content(const std::string& target, std::string_view content, std::string* error);

// Replaces target with a copy of the file from (a backup copy).
bool replace_file_copy(const std::string& from, const std::string& target, std::string* error);

} // namespace platform
