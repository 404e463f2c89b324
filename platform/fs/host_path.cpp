#include "platform/fs/host_path.h"

#include "platform/fs/cp1252.h"
#include "platform/proc/processes.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace platform {
namespace {

bool is_separator(char c) { return c == '\\' || c == '/'; }

std::string slashes(std::string_view path) {
  std::string out(path);
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

// Lower case of ASCII and Latin-1 capitals (À..Þ but ×).
char32_t fold(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  return c;
}

bool exists_as_entry(const std::string& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

// The name in folder that equals name ignoring case; the smallest such name
// when several do, so the answer does not depend on the listing order.
bool find_ignoring_case(const std::string& folder, const std::string& name, std::string& found) {
  std::error_code ec;
  bool any = false;
  // The error_code forms throughout: a folder that fails half-way through its
  // listing gives what was read, never an exception.
  for (fs::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string candidate = it->path().filename().string();
    if (same_name_ignoring_case(candidate, name) && (!any || candidate < found)) {
      found = std::move(candidate);
      any = true;
    }
  }
  return any;
}

std::string join(const std::string& base, const std::string& name) {
  if (base.empty()) return name;
  if (base.back() == '/') return base + name;
  return base + "/" + name;
}

// Walks the Windows-form components of rest below base.
std::string match_components(std::string base, std::string_view rest) {
  const bool trailing = !rest.empty() && is_separator(rest.back());
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= rest.size()) {
    size_t end = start;
    while (end < rest.size() && !is_separator(rest[end])) ++end;
    if (end > start) parts.emplace_back(rest.substr(start, end - start));
    start = end + 1;
  }
  bool matching = true; // false once a folder is missing: nothing below it exists
  for (std::string part : parts) {
    if (part == ".") continue;
    if (!is_valid_utf8(part)) part = cp1252_to_utf8(part);
    std::string next = join(base, part);
    if (matching && part != ".." && !exists_as_entry(next)) {
      std::string found;
      if (find_ignoring_case(base, part, found))
        next = join(base, found);
      else
        matching = false;
    }
    base = std::move(next);
  }
  if (base.empty()) base.assign(1, '.');
  if (trailing && base.back() != '/') base += '/';
  return base;
}

// The folder a drive letter stands for: the target of its dosdevices link.
std::string drive_folder(const std::string& prefix, char letter) {
  const fs::path link = fs::path(prefix) / "dosdevices" /
                        std::string{static_cast<char>(std::tolower(static_cast<unsigned char>(letter))), ':'};
  std::error_code ec;
  const fs::path target = fs::read_symlink(link, ec);
  if (ec) return link.string();
  if (target.is_absolute()) return target.lexically_normal().string();
  return (link.parent_path() / target).lexically_normal().string();
}

std::string program_folder() {
  const std::string exe = own_executable();
  const size_t slash = exe.rfind('/');
  return slash == std::string::npos ? std::string() : exe.substr(0, slash + 1);
}

} // namespace

std::string wine_prefix() {
  const char* prefix = std::getenv("WINEPREFIX");
  std::string out;
  if (prefix && *prefix) {
    out = prefix;
  } else {
    const char* home = std::getenv("HOME");
    out = std::string(home ? home : "") + "/.wine";
  }
  while (out.size() > 1 && out.back() == '/') out.pop_back();
  return out;
}

bool same_name_ignoring_case(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (fold(next_utf8(a, i)) != fold(next_utf8(b, j))) return false;
  }
  return i == a.size() && j == b.size();
}

std::string host_path_in(std::string_view path, const std::string& prefix) {
  if (path.size() >= 7 && path.substr(0, 6) == "%INST%" && is_separator(path[6]))
    return match_components(program_folder(), path.substr(7));
  if (path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':')
    return match_components(drive_folder(prefix, path[0]), path.substr(2));
  if (!path.empty() && is_separator(path[0])) return slashes(path);
  if (path.empty()) return std::string();
  return match_components(std::string(), path);
}

std::string host_path(std::string_view path) { return host_path_in(path, wine_prefix()); }

} // namespace platform
