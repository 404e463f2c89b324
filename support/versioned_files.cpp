/*
 * Finds the next free numbered name for a file, reads file modification times and waits for files
 * to be rewritten. get_new_vers splits the name into folder, base and extension. It lists the
 * folder for names base_NNNNN.ext, matched in UTF-8 with case ignored, to start past the highest
 * number, then probes candidates until one does not exist. save_old_file renames or copies a file
 * to that name. The two waits poll modified_date through wait_until until a time reaches t_start.
 */
#include "support/versioned_files.h"

#include "platform/clock/clock.h"
#include "platform/fs/cp1252.h"
#include "platform/fs/host_path.h"
#include "support/fatal.h"
#include "support/files.h"
#include "support/log.h"
#include "support/messages.h"
#include "support/program_state.h"
#include "support/text.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {

constexpr int poll_interval_ms = 2000;
// Twelve hours in nanoseconds, 4.32e13, built from a long long so the product never passes through
// int.
constexpr int64_t max_wait_ns = 12LL * 3600 * 1000000000LL;
constexpr size_t max_extension_chars = 20;

// The number is zero-padded to five digits: n = 42 gives folder + base + "_00042" + ext;
// get_new_vers never passes more than max_file_version, so the field stays five wide.
std::string versioned(const std::string& folder, const std::string& base, int n, const std::string& ext) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%05d", n);
  return folder + base + "_" + digits + ext;
}

// A name in UTF-8, the form of names on disk: our Windows-1252 texts and any
// name on disk that is not valid UTF-8 are taken as Windows-1252.
std::string as_utf8(std::string_view name) {
  return platform::is_valid_utf8(name) ? std::string(name) : platform::cp1252_to_utf8(name);
}

// The number of a name base_NNNNN.ext, or -1 when it is no such name. All
// three in UTF-8.
int version_of(std::string_view entry, const std::string& base, const std::string& ext) {
  // Base, "_", five digits, extension: for "Track" and ".txt" only names of 5 + 6 + 4 = 15
  // characters can match, and "Track_00042.txt" gives 42.
  if (entry.size() != base.size() + 6 + ext.size()) return -1;
  if (!platform::same_name_ignoring_case(entry.substr(0, base.size()), base) || entry[base.size()] != '_' ||
      !platform::same_name_ignoring_case(entry.substr(entry.size() - ext.size()), ext))
    return -1;
  int n = 0;
  for (char c : entry.substr(base.size() + 1, 5)) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

void warn_no_version(const std::string& name) {
  int status = s_warning;
  error_message_tit(status, cmndta000.app_name, "No new version could be determined for file: " + keep_slashes(name),
                    cmndta001.qline);
}

// newest gives seconds or -1 for a missing file, so a missing file keeps the loop going; the limit
// is timed on the monotonic clock, so a change of the wall clock does not move it.
void wait_until(long long t_start, const std::string& what, const std::function<long long()>& newest) {
  const int64_t start = platform::monotonic_ns();
  while (newest() < t_start) {
    if (platform::monotonic_ns() - start >= max_wait_ns) {
      const std::string msg = cmndta001.qfr ? "Attente trop longue du fichier :/" + what
                                            : "Waited too long for file:/" + what;
      int status = s_error;
      error_message_tit(status, cmndta000.app_name, msg, cmndta001.qline);
      fatal_exit();
    }
    My_Sleep(poll_interval_ms);
  }
}

} // namespace

int get_new_vers(std::string& fnam) {
  const std::string name(trim_right(fnam));
  // Only a "." of the file name starts the extension, never one of a folder.
  const size_t sep = name.find_last_of("\\/");
  const std::string folder = sep == std::string::npos ? std::string() : name.substr(0, sep + 1);
  const std::string file = name.substr(folder.size());
  const size_t dot = file.rfind('.');
  const std::string base = dot == std::string::npos ? file : file.substr(0, dot);
  std::string ext = dot == std::string::npos ? std::string() : file.substr(dot);
  // The shortened extension is also the one the new name is built with.
  if (ext.size() > max_extension_chars) ext.resize(max_extension_chars);
  std::printf("get_new_vers %s%s_?????%s\n", escape_controls(folder).c_str(), escape_controls(base).c_str(),
              escape_controls(ext).c_str());

  std::error_code ec;
  int first = 0;
  // An empty folder lists the current directory.
  fs::directory_iterator listing(platform::host_path(folder.empty() ? "." : folder), ec);
  if (!ec) {
    const std::string base_utf8 = as_utf8(base), ext_utf8 = as_utf8(ext);
    int highest = -1;
    // The error_code form: a listing that fails half-way never throws.
    for (fs::directory_iterator end; !ec && listing != end; listing.increment(ec))
      highest = std::max(highest, version_of(as_utf8(listing->path().filename().string()), base_utf8, ext_utf8));
    // With no match highest stays -1 and numbering starts at 0; with Track_00003.txt present it
    // starts at 4. A folder that cannot be listed leaves first at 0.
    first = highest + 1;
  }
  // Only a name that is free: the listing may miss one spelt otherwise.
  for (int n = first; n <= max_file_version; ++n) {
    const std::string candidate = versioned(folder, base, n, ext);
    if (!fs::exists(platform::host_path(candidate), ec)) {
      fnam = candidate;
      return 1;
    }
  }
  // Every number up to max_file_version is taken: fnam keeps its old value.
  warn_no_version(name);
  return 0;
}

long long modified_date(std::string_view infile) {
  struct stat st {};
  const std::string path = platform::host_path(trim_right(infile));
  // Any stat failure, not only a missing file, gives -1.
  if (stat(path.c_str(), &st) != 0) return -1;
  return static_cast<long long>(st.st_mtim.tv_sec);
}

bool is_file_updated(long long t_start, std::string_view infile) {
  const long long t = modified_date(infile);
  // The t >= 0 test keeps a missing file from counting when t_start is zero or negative.
  return t >= 0 && t >= t_start;
}

int save_old_file(std::string_view fnam, bool keep_original) {
  const std::string name(trim_right(fnam));
  const std::string path = platform::host_path(name);
  std::error_code ec;
  // A folder or a missing name returns 0 before any number is used up.
  if (!fs::is_regular_file(path, ec)) return 0;
  std::string target = name;
  if (get_new_vers(target) != 1) return 0;
  const std::string target_path = platform::host_path(target);
  if (keep_original)
    fs::copy_file(path, target_path, ec);
  else
    fs::rename(path, target_path, ec);
  // ec holds the failure of either the copy or the rename.
  return ec ? 0 : 1;
}

void wait_for_file(long long t_start, std::string_view infile) {
  const std::string name(infile);
  wait_until(t_start, keep_slashes(name), [&] { return modified_date(name); });
}

void wait_for_2_files(long long t_start, std::string_view infile1, std::string_view infile2) {
  const std::string a(infile1), b(infile2);
  // The newer time decides, so the wait ends when either file is rewritten; a missing one gives -1
  // and leaves the other to decide.
  wait_until(t_start, keep_slashes(a) + "/" + keep_slashes(b), [&] { return std::max(modified_date(a), modified_date(b)); });
}
