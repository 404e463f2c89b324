/*
 * Writes the zone part of an airspace file to as000c.new_aspfile and empties as000c.asp_d_file.
 * read_whole loads the source in one piece, and zone_lines keeps every line from the first "AC"
 * line on. replace writes each target whole and logs any failure.
 */
#include "airspace/airspace_copy.h"

#include "airspace/airspace_records.h"
#include "platform/fs/file_replacement.h"
#include "platform/fs/host_path.h"
#include "support/log.h"
#include "support/text.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string_view>

namespace {

bool read_whole(const std::string& path, std::string& bytes) {
  std::ifstream in(platform::host_path(path), std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  // tellg gives -1 on failure; a file larger than airspace_copy_max_bytes is treated as
  // unreadable.
  if (size < 0 || size > airspace_copy_max_bytes) return false;
  in.seekg(0);
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

bool starts_zone(std::string_view line) { return line.size() >= 2 && line[0] == 'A' && line[1] == 'C'; }

// The lines from the first zone on, each with its own line end.
std::string zone_lines(std::string_view bytes) {
  std::string copy;
  bool in_zones = false;
  for (std::size_t at = 0; at < bytes.size();) {
    std::size_t end = bytes.find('\n', at);
    // A final line without a newline ends at the buffer's end, so it is copied too.
    end = end == std::string_view::npos ? bytes.size() : end + 1;
    const std::string_view line = bytes.substr(at, end - at);
    if (starts_zone(line)) in_zones = true;
    // Lines before the first zone are dropped, and every line after it is kept: "* x\nAC D\n"
    // gives "AC D\n".
    if (in_zones) copy.append(line);
    at = end;
  }
  return copy;
}

bool replace(const std::string& name, std::string_view content) {
  std::string error;
  if (platform::replace_file_content(platform::host_path(name), content, &error)) return true;
  log_message_f("{E}Airspace copy not written: " + keep_slashes(name) + ": " + error);
  return false;
}

} // namespace

bool write_airspace_copy(const std::string& aspfile) {
  const std::string copy_name(trim_right(as000c.new_aspfile));
  const std::string dup_name(trim_right(as000c.asp_d_file));
  // With no copy name, nothing is read or written.
  if (copy_name.empty()) return false;
  std::string bytes;
  if (!read_whole(aspfile, bytes)) {
    log_message_f("{E}Airspace copy: " + keep_slashes(aspfile) + " cannot be read");
    return false;
  }
  bool ok = replace(copy_name, zone_lines(bytes));
  // The list is replaced even when the copy failed, because replace runs before ok is tested.
  if (!dup_name.empty()) ok = replace(dup_name, "") && ok;
  std::printf("Airspace copy %s %d\n", escape_controls(copy_name).c_str(), ok ? 1 : 0);
  return ok;
}
