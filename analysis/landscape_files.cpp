/*
 * Finds the terrain, map image and airport files of the flight plan's landscape, and asks through
 * file dialogs for the elevation source and the names of a terrain file and map to generate. Every
 * path is stored through fit_field into 260-character fields of the shared records, and each step
 * is printed to standard output.
 */
#include "analysis/landscape_files.h"
#include "support/log.h"

#include "platform/fs/host_path.h"
#include "settings/settings_records.h"
#include "simulator/flight_plan_records.h"
#include "support/file_dialogs.h"
#include "support/program_state.h"
#include "support/text.h"
#include "terrain/terrain_records.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

constexpr std::size_t path_len = 260;

bool exists(const std::string& path) {
  std::error_code ec;
  // The error_code form makes an unreadable or missing path count as absent instead of throwing.
  return std::filesystem::is_regular_file(platform::host_path(path), ec);
}

const char* yes_no(bool q) { return q ? "T" : "F"; }

// The text up to its first `what`, or the whole text when it has none.
std::string up_to(const std::string& s, std::string_view what) {
  const auto at = s.find(what);
  return at == std::string::npos ? s : s.substr(0, at);
}

// The file to create, asked for with the proposal filled in; a chosen name
// replaces target, which is traced either way.
void ask_new_file(std::string& target, std::string_view title, const std::string& proposal, std::string_view pattern,
                  int& len) {
  std::string chosen;
  if (SaveFileName(chosen, title, proposal, pattern, "", len) == 1) {
    remove_trail_0(chosen);
    target = fit_field(chosen, path_len);
  }
  std::printf("%s\n", escape_controls(target).c_str());
}

} // namespace

bool check_lnd() {
  const std::string L(trim_right(rd_fpl_2.landscape));
  const std::string lnd(trim_right(quenth01.lnd_path));
  std::printf("check_lnd %s - %zu %s\n", escape_controls(lnd).c_str(), L.size(), escape_controls(L).c_str());
  // The landscape name is used twice, as folder and file stem. For example, lnd_path D with L Alps
  // gives D\Alps\Alps.trn.
  const std::string trn = lnd + "\\" + L + "\\" + L + ".trn";
  trn00c.trnfile = fit_field(trn, path_len);
  const bool qtrn = exists(trn);
  std::printf("TRN_F %s %s\n", escape_controls(trn).c_str(), yes_no(qtrn));
  // The .bmp and .apt names reuse the text before the first ".trn", so D\Alps\Alps.trn gives
  // D\Alps\Alps.bmp and D\Alps\Alps.apt.
  const std::string stem = up_to(trn, ".trn");
  quenth01.mapfile = fit_field(stem + ".bmp", path_len);
  const bool qmap = exists(stem + ".bmp");
  std::printf("MAP_F %s %s\n", escape_controls(quenth01.mapfile).c_str(), yes_no(qmap));
  quenth01.aptfile = fit_field(stem + ".apt", path_len);
  const bool qapt = exists(stem + ".apt");
  std::printf("APT_F %s %s\n", escape_controls(quenth01.aptfile).c_str(), yes_no(qapt));
  std::printf("check_lnd\n");
  // All three files are checked and printed before the result, so the trace shows every missing
  // one.
  return qtrn && qmap && qapt;
}

void get_new_filenames() {
  const bool fr = cmndta001.qfr;
  int len = 0;
  if (quenth02.qgentrn) {
    // Generating terrain also means generating its map, so qgenmap is set before the map block
    // below tests it.
    quenth02.qgenmap = true;
    std::string proposal;
    // When elevations were downloaded, no source file is asked for and the terrain proposal stays
    // empty.
    if (!quenth00.qgot_srtm) {
      trn00c.trnfile.clear();
      std::string chosen;
      GetFileName(chosen,
                  fr ? "Quenthaler : Ouvrir un fichier de terrain (LK8000 ou OpenTopography)"
                     : "Quenthaler: Open LK8000 or OpenTopography terrain file",
                  "", "*.dem,*.asc", "", 0, len);
      remove_trail_0(chosen);
      trn00c.trnfile = fit_field(chosen, path_len);
      std::printf("%s\n", escape_controls(trn00c.trnfile).c_str());
      const std::string t(trim_right(trn00c.trnfile));
      const auto dem = t.find(".dem");
      // The first ".dem", or failing that ".asc", is replaced by ".trn": D\Alps.dem gives
      // D\Alps.trn. A name with neither gets ".trn" appended.
      const auto at = dem != std::string::npos ? dem : t.find(".asc");
      proposal = (at == std::string::npos ? t : t.substr(0, at)) + ".trn";
    }
    ask_new_file(quenth01.new_trnfile,
                 fr ? "Quenthaler : Fichier .trn \xE0 cr\xE9" "er" : "Quenthaler: .trn file to be created", proposal,
                 "*.trn", len);
  }
  if (quenth02.qgenmap) {
    // The map name starts from the terrain being written when one is generated, otherwise from the
    // current terrain. It is cut at the last ".trn", so x.trn gives x.bmp.
    const std::string base(trim_right(quenth02.qgentrn ? quenth01.new_trnfile : trn00c.trnfile));
    const auto at = base.rfind(".trn");
    const std::string proposal = (at == std::string::npos ? base : base.substr(0, at)) + ".bmp";
    ask_new_file(quenth01.new_mapfile,
                 fr ? "Quenthaler : Fichier carte \xE0 cr\xE9" "er" : "Quenthaler: Map file to be created", proposal,
                 "*.bmp", len);
  }
}
