/*
 * Builds numbered lists of landscapes or terrain files for read_dir and list_landscape_folders,
 * and answers small file questions about landscapes and airspace files. list_folder reads and
 * sorts a folder's entries. list_landscapes keeps sub-folders whose name\name.trn exists, and
 * list_files keeps files by extension. Both append through entry_lists, which writes from ndir1 +
 * 1 onward and stops at the last index both lists have. Paths are built with backslashes and go
 * through platform::host_path before any file-system call.
 */
#include "simulator/landscapes.h"

#include "platform/fs/host_path.h"
#include "support/bounded_line.h"
#include "support/log.h"
#include "support/messages.h"
#include "support/program_state.h"
#include "support/text.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// At most this many characters after the "____" marker are taken as the extension.
constexpr std::size_t ext_len = 8;
// Characters past this are cut before the "AC" test, which only looks at the start of a line.
constexpr std::size_t airspace_line_len = 256; // characters of an airspace line that count

// Example: ("MAP.TRN", ".trn") gives true; an end longer than s gives false instead of reading
// before its start.
bool ends_with_ignoring_case(std::string_view s, std::string_view end) {
  if (end.size() > s.size()) return false;
  return std::equal(end.begin(), end.end(), s.end() - static_cast<long>(end.size()),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) ==
                                                std::tolower(static_cast<unsigned char>(b)); });
}

// Strict ordering for std::sort: characters compare by their lower-case form, so "alps" sorts
// before "Bavaria".
bool less_ignoring_case(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
  });
}

// Case-sensitive: a separator must be followed directly by Condor2 or Condor3 anywhere in the
// text, so "C:\Condor2\Landscapes" and "/games/Condor3" match but "C:\MyCondor2" does not.
bool simulator_folder(std::string_view dir) {
  for (const char* v : {"Condor2", "Condor3"})
    for (char sep : {'\\', '/'})
      if (dir.find(std::string(1, sep) + v) != std::string_view::npos) return true;
  return false;
}

// One folder entry; target is filled only when link is true.
struct listed {
  std::string name;
  bool link = false;
  fs::path target; // of a link
};

// Entries of a folder that pass `keep`, sorted by name ignoring case; an
// unreadable folder gives none.
template <class Keep>
std::vector<listed> list_folder(const fs::path& folder, Keep keep) {
  std::vector<listed> out;
  std::error_code ec;
  // An error from opening or advancing ends the loop, keeping the entries gathered so far.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    listed e{it->path().filename().string(), it->is_symlink(ec), {}};
    if (!keep(*it)) continue;
    if (e.link) {
      // A relative link target is resolved against the folder holding the link; e.g. link "Alps"
      // -> "../maps/Alps" in /c/L gives /c/maps/Alps.
      fs::path t = fs::read_symlink(it->path(), ec);
      e.target = (t.is_absolute() ? t : folder / t).lexically_normal();
      // Clearing ec matters: a failed read_symlink would otherwise end the listing at the loop's
      // !ec test.
      ec.clear();
    }
    out.push_back(std::move(e));
  }
  std::sort(out.begin(), out.end(), [](const listed& a, const listed& b) { return less_ignoring_case(a.name, b.name); });
  return out;
}

// Appends pairs to two caller-owned lists from index n + 1, never writing entry 0. cap_ is the
// last index both lists have: sizes 101 and 51 give cap_ 50, so at most 50 - n more entries fit.
class entry_lists {
public:
  entry_lists(int& n, std::vector<std::string>& defs, std::vector<std::string>& defl)
      : n_(n), defs_(defs), defl_(defl),
        cap_(static_cast<int>(std::min(defs.size(), defl.size())) - 1) {}

  // False once the lists are full (logged once).
  bool add(const std::string& s, const std::string& l) {
    // n_ is the caller's counter, so a count already at the cap refuses the first add too; full_
    // keeps the message to one per entry_lists.
    if (n_ >= cap_) {
      if (!full_) log_message_f("read_dir: list full at " + std::to_string(cap_) + " entries");
      full_ = true;
      return false;
    }
    ++n_;
    defs_[static_cast<std::size_t>(n_)] = s;
    defl_[static_cast<std::size_t>(n_)] = l;
    return true;
  }

private:
  int& n_;
  std::vector<std::string>& defs_;
  std::vector<std::string>& defl_;
  int cap_;
  bool full_ = false;
};

// Kept entries are folders, links to folders, or links whose target does not exist. A dangling
// link then fails the defl check and is reported as not found.
void list_landscapes(const std::string& folder, entry_lists& lists) {
  const auto dirs = list_folder(platform::host_path(folder), [](const fs::directory_entry& e) {
    std::error_code ec;
    // Plain folders, and links standing for junctions (a dangling one too).
    return e.is_directory(ec) || (e.is_symlink(ec) && !fs::exists(e.path(), ec));
  });
  for (const listed& d : dirs) {
    // defs is built from the entry's own name, not the link target, so the terrain file is looked
    // up through the link.
    const std::string defs = folder + "\\" + d.name + "\\" + d.name + ".trn";
    const std::string defl = d.link ? d.target.string() : folder + "\\" + d.name;
    std::printf("read_dir %s %s\n", escape_controls(d.name).c_str(), escape_controls(defl).c_str());
    std::error_code ec;
    if (!fs::exists(platform::host_path(defl), ec)) {
      std::printf("%-63s: not found\n", escape_controls(defl).c_str());
      log_plain_f(keep_slashes(defl) + ": not found");
      continue;
    }
    if (!is_landscape(folder, defs)) {
      std::printf("%-63s not a Condor lanscape\n", escape_controls(defs).c_str());
      log_plain_f(keep_slashes(defs) + ": not a Condor lanscape");
      continue;
    }
    // Once the lists are full, the rest of the folder is skipped.
    if (!lists.add(defs, defl)) return;
  }
}

void list_files(const std::string& folder, const std::string& ext, entry_lists& lists) {
  const auto files = list_folder(platform::host_path(folder), [&](const fs::directory_entry& e) {
    std::error_code ec;
    const std::string name = e.path().filename().string();
    // The pattern matches the extension in any case; the entry must hold it as written.
    return !e.is_directory(ec) && ends_with_ignoring_case(name, ext) && name.find(ext) != std::string::npos;
  });
  // Only the stored paths use the left-trimmed folder; the listing used it as given.
  const std::string base(trim_left(folder));
  for (const listed& f : files)
    if (!lists.add(base + "\\" + f.name, std::string())) return;
}

} // namespace

void read_dir(std::string_view defdir, int& ndir1, std::vector<std::string>& defs, std::vector<std::string>& defl) {
  const std::string dir(trim_right(defdir));
  entry_lists lists(ndir1, defs, defl);
  const bool sim = simulator_folder(dir);
  // A simulator folder wins even when the text holds "____". Example: "D:\maps____.xyz" lists the
  // files of D:\maps ending ".xyz".
  const std::size_t cut = dir.find("____");
  std::printf("read_dir %d %d %s\n", sim ? 1 : 0, ndir1, escape_controls(dir).c_str());
  if (sim) list_landscapes(dir, lists);
  else if (cut == std::string::npos) list_files(dir, ".trn", lists);
  else list_files(dir.substr(0, cut), dir.substr(cut + 4, ext_len), lists);
}

void list_landscape_folders(std::string_view folder, int& ndir1, std::vector<std::string>& defs,
                            std::vector<std::string>& defl) {
  entry_lists lists(ndir1, defs, defl);
  list_landscapes(std::string(trim_right(folder)), lists);
}

bool is_landscape(std::string_view dir, std::string_view nam) {
  std::string path;
  // Any nam holding ".trn" is taken as the whole path, and dir is ignored.
  if (nam.find(".trn") != std::string_view::npos) {
    path = std::string(trim_right(nam));
  } else {
    const std::string d(trim_right(dir)), n(trim_right(nam));
    // A backslash is added only when the trimmed dir does not already end in a separator; e.g. dir
    // "C:\L" and nam "Alps" give C:\L\Alps\Alps.trn.
    const bool sep = !d.empty() && (d.back() == '\\' || d.back() == '/');
    path = d + (sep ? "" : "\\") + n + "\\" + n + ".trn";
  }
  std::error_code ec;
  // An error while checking counts as not found.
  if (fs::exists(platform::host_path(path), ec)) return true;
  std::printf("is_landscape: %s F\n", escape_controls(path).c_str());
  return false;
}

void cleanup_filename(std::string& deff) {
  // Trailing blanks stay as they are; e.g. "C:\a b  " becomes "C__a_b  ".
  const std::size_t ll = trim_right(deff).size();
  for (std::size_t i = 0; i < ll; ++i)
    if (deff[i] == ' ' || deff[i] == '\\' || deff[i] == ':') deff[i] = '_';
}

int get_airspace_size(std::string_view aspfile) {
  std::ifstream in(platform::host_path(aspfile), std::ios::binary);
  if (!in) {
    int st = s_error;
    const std::string msg = keep_slashes(trim_right(aspfile)) +
                            (cmndta001.qfr ? "/Fichier d'espace a\xE9rien : ouverture impossible"
                                           : "/Airspace file : error opening");
    error_message_tit(st, cmndta000.app_name, msg, cmndta001.qline);
    return 0;
  }
  int n = 0;
  std::string line;
  while (read_bounded_line(in, line, airspace_line_len))
    if (line.starts_with("AC")) ++n;
  return n;
}
