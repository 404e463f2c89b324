#include "settings/web_files.h"

#include "airspace/airspace_records.h"
#include "settings/settings_read_context.h"
#include "settings/settings_records.h"
#include "settings/settings_values.h"
#include "support/files.h"
#include "support/program_state.h"
#include "support/webfile.h"

#include <cstdio>
#include <string>

namespace {

void download(std::string_view url, std::string_view folder, std::string_view cmt,
              std::string_view locfile, bool ask) {
  update_webfile(url, folder, cmt, locfile, ask);
}

fetch_web_file_fn fetcher = download;

// Each waypoint file given as an address is fetched into the program folder
// under its local name; the address is kept for the next save.
void settle_cup_files() {
  const std::string cmt = cmndta001.qfr ? "Fichier .CUP" : ".CUP file";
  for (int i = 1; i <= loca00.nbcup; ++i) {
    std::string& entry = quenth01.cupfile[i];
    if (starts_with_http(entry)) {
      quenth01.cupurl[i] = entry;
      const std::string name = web_file_local_name(entry);
      entry = name.empty() ? std::string() : cmndta000.app_path + name;
      if (name.empty())
        std::printf("CUP: no local file name in %s\n", quenth01.cupurl[i].c_str());
      else
        fetcher(quenth01.cupurl[i], cmndta000.app_path, cmt, name, quenth00.qupdconf);
    }
    std::printf("CUP: %s %s\n", entry.c_str(), quenth01.cupurl[i].c_str());
  }
}

void settle_airspace_file() {
  std::string& file = as000c.aspfile;
  if (!starts_with_http(file)) {
    if (!file.empty()) locate_file(file, false);
    quenth01.aspurl.clear();
  } else {
    quenth01.aspurl = file;
    const std::string name = web_file_local_name(file);
    const std::string folder = cmndta000.app_path + airspace_download_folder + "/";
    file = name.empty() ? std::string() : folder + name;
    if (name.empty()) {
      std::printf("ASP: no local file name in %s\n", quenth01.aspurl.c_str());
    } else {
      check_dir(folder);
      fetcher(quenth01.aspurl, folder, cmndta001.qfr ? "Espace a\xE9rien" : "Airspace", name,
              quenth00.qupdconf);
    }
  }
  std::printf("ASP: %s %s\n", file.c_str(), quenth01.aspurl.c_str());
}

} // namespace

void set_web_file_fetcher(fetch_web_file_fn f) { fetcher = f ? f : download; }

std::string web_file_local_name(std::string_view url) {
  const std::size_t end = url.find_first_of("?#");
  if (end != std::string_view::npos) url = url.substr(0, end);
  const std::size_t slash = url.rfind('/');
  const std::string_view name = slash == std::string_view::npos ? url : url.substr(slash + 1);
  if (name.empty() || name == "." || name == ".." ||
      name.find_first_of("\\:") != std::string_view::npos)
    return {};
  return std::string(name);
}

void settle_web_files() {
  settle_cup_files();
  settle_airspace_file();
}
