/*
 * Runs the external map-setup program so the user can choose a map area, and lets the user switch
 * terrain and map files. get_map_coord first writes an exchange file with the current bounds, the
 * terrain to generate and the delete flag. It then runs the program while it holds the keyboard.
 * On a positive exit status it reads the area, terrain name and flag back into mapmap02, quenth01
 * and quenth02, then deletes the file and its .bak. map_area_usable judges the area read back, and
 * new_trn falls back on new_map when no map shares the terrain's stem.
 */
#include "analysis/map_setup.h"

#include "analysis/bmp_files.h"
#include "analysis/opening_records.h"
#include "analysis/ground_baselines.h"
#include "support/file_stem.h"
#include "platform/fs/file_replacement.h"
#include "platform/fs/host_path.h"
#include "platform/keys/keyboard_lend.h"
#include "settings/settings_records.h"
#include "support/file_dialogs.h"
#include "support/files.h"
#include "support/log.h"
#include "support/messages.h"
#include "support/program_folder.h"
#include "support/program_state.h"
#include "support/text.h"
#include "terrain/terrain_headers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

namespace {

constexpr std::size_t path_len = 260;
constexpr int setup_problem_exit = 32;

void message(int status, const std::string& text) {
  int st = status;
  error_message_qzk(st, loca_c.msg_tit, text, cmndta001.qline);
}

bool exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(platform::host_path(path), ec);
}

std::string exchange_text() {
  const mapmap02_t& m = mapmap02;
  char line1[128];
  std::snprintf(line1, sizeof line1, "%16.7f %16.7f %16.7f %16.7f \n", m.min_lat, m.max_lat, m.min_lon, m.max_lon);
  const std::string line2 = quenth02.qgentrn ? std::string(trim_right(quenth01.new_trnfile)) : " ";
  char line3[16];
  std::snprintf(line3, sizeof line3, "%2d\n", log2int(quenth02.qdelasc));
  return line1 + line2 + "\n" + line3;
}

// Reads back what the map-setup program saved.
void read_exchange(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::string line;
  std::getline(in, line);
  // Commas become blanks, so the four values may be separated by either.
  for (char& c : line)
    if (c == ',') c = ' ';
  std::istringstream nums(line);
  double v[4];
  bool ok = true;
  for (double& x : v) {
    std::string word;
    if (!(nums >> word)) {
      ok = false;
      break;
    }
    char* end = nullptr;
    x = std::strtod(word.c_str(), &end);
    // A value counts only when its whole word parses to a finite number, so "45.5x" or "nan"
    // fails. Any failure sets all four bounds to NaN, which map_area_usable refuses.
    ok = ok && end && *end == '\0' && std::isfinite(x);
  }
  const float nan = std::numeric_limits<float>::quiet_NaN();
  mapmap02_t& m = mapmap02;
  m.min_lat_map = ok ? static_cast<float>(v[0]) : nan;
  m.max_lat_map = ok ? static_cast<float>(v[1]) : nan;
  m.min_lon_map = ok ? static_cast<float>(v[2]) : nan;
  m.max_lon_map = ok ? static_cast<float>(v[3]) : nan;

  line.clear();
  std::getline(in, line);
  // Dropping a trailing carriage return keeps a CRLF line from ending up in the file name.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  quenth01.new_trnfile = fit_field(line, path_len);
  line.clear();
  std::getline(in, line);
  const long del = std::strtol(line.c_str(), nullptr, 10);
  quenth02.qdelasc = del != 0;
  quenth02.qgentrn = !trim_right(quenth01.new_trnfile).empty();
}

std::string folder_of(const std::string& path) {
  std::string folder, name;
  extract_path_name(trim_right(path), folder, name);
  return folder;
}

} // namespace

std::string map_exchange_file_name() {
  std::string name = "Quenthaler_Map_TMP_";
  for (int k = 0; k < 20; ++k) name.push_back(random_char());
  return name + ".txt";
}

int get_map_coord() {
  const std::string exchange = map_exchange_file_name();
  std::string error;
  // A failed write is only logged, and the program is still run.
  if (!platform::replace_file_content(exchange, exchange_text(), &error))
    log_message_f("{W}Map setup: " + keep_slashes(exchange) + "/" + keep_slashes(error));
  std::printf("%s\n", escape_controls(exchange).c_str());

  const std::vector<std::string> argv{"wine", std::string(trim_right(cmndta000.app_path)) + map_setup_program,
                                      "-keep", cmndta001.qfr ? "-FR" : "-EN", "-F:" + exchange};
  std::string line;
  for (const std::string& a : argv) line += (line.empty() ? "" : " ") + a;
  log_message_f(keep_slashes(line));
  const platform::RunResult run = platform::keys::run_program_lending_keyboard(argv); // the user works in it
  // cmdstat is 0 only when the program both started and exited. exitstat is -1 when it did not
  // exit.
  const int cmdstat = run.started && run.exited ? 0 : 1;
  const int exitstat = run.exited ? run.exit_code : -1;
  std::printf("CMD %d %d\n", exitstat, cmdstat);
  if (!run.started) log_message_f("{W}" + keep_slashes(map_setup_program) + ": " + keep_slashes(run.error));

  // Exit status 32 reports a setup problem, and any other positive status means the exchange file
  // holds a result. A status of 0 or below leaves the records unchanged.
  if (cmdstat == 0 && exitstat == setup_problem_exit) {
    message(s_error, cmndta001.qfr ? "Probl\xE8me de configuration/Voir le fichier : Map_Setup_Logfile.txt"
                                   : "Setup problem/See file: Map_Setup_Logfile.txt");
  } else if (cmdstat == 0 && exitstat > 0) {
    read_exchange(exchange);
  }
  const mapmap02_t& m = mapmap02;
  std::printf("QGENTRN %d %s %f %f %f %f\n", log2int(quenth02.qgentrn),
              escape_controls(trim_right(quenth01.new_trnfile)).c_str(), m.min_lat_map, m.max_lat_map, m.min_lon_map,
              m.max_lon_map);
  std::printf("delete %s %d\n", escape_controls(exchange).c_str(), delete_file(exchange));
  std::printf("delete %s.bak %d\n", escape_controls(exchange).c_str(), delete_file(exchange + ".bak"));
  // Returns -1 when the program could not be run to an exit, and its exit status otherwise.
  return cmdstat != 0 ? -1 : exitstat;
}

bool map_area_usable() {
  const mapmap02_t& m = mapmap02;
  const float v[4] = {m.min_lat_map, m.max_lat_map, m.min_lon_map, m.max_lon_map};
  for (float x : v)
    if (!std::isfinite(x)) return false;
  // The bounds must be finite, within -90..90 and -180..180, and strictly increasing on both axes.
  // A box with min_lon above max_lon is refused.
  return m.min_lat_map >= -90.0f && m.max_lat_map <= 90.0f && m.min_lon_map >= -180.0f &&
         m.max_lon_map <= 180.0f && m.min_lat_map < m.max_lat_map && m.min_lon_map < m.max_lon_map;
}

void new_map() {
  const bool fr = cmndta001.qfr;
  const std::string title = std::string(trim_right(cmndta000.app_name)) +
                            (fr ? " : Changer de carte (.bmp)" : ": Change map (.bmp)");
  const std::string trn(trim_right(quenth01.trnf_00));
  const std::string start = folder_of(trn);
  // Asks again after each unreadable image or size mismatch, until a matching map is chosen or the
  // dialog is left.
  for (;;) {
    std::string candidate;
    int len = 0;
    if (GetFileName(candidate, title, start, "*.bmp", "", 0, len) != 1) return; // keeps mapf_00
    remove_trail_0(candidate);
    int ni = 0, nj = 0;
    // The terrain grid is compared with the image's pixel size on each try. For example, a
    // 1200x800 terrain needs a 1200x800 image.
    get_trn_size(platform::host_path(trn), ni, nj);
    int nw = 0, nh = 0;
    const int st = read_bmp_hdr(platform::host_path(candidate), nw, nh);
    if (st == bmp_ok && nw == ni && nh == nj) {
      quenth01.mapf_00 = fit_field(candidate, path_len);
      std::printf("%s OK\n", escape_controls(candidate).c_str());
      return;
    }
    if (st != bmp_ok) {
      message(s_error, keep_slashes(candidate) + "/" + bmp_status_text(st));
      continue;
    }
    auto n8 = [](int v) { return std::to_string(v); };
    message(s_error, (fr ? "La taille de la carte " : "Size of map ") + keep_slashes(candidate) + "/(" + n8(nw) +
                         "x" + n8(nh) + ")/" + (fr ? "ne correspond pas au fichier " : "does not match terrain ") +
                         keep_slashes(trn) + "/(" + n8(ni) + "x" + n8(nj) + ")");
  }
}

void new_trn() {
  const bool fr = cmndta001.qfr;
  const std::string title = std::string(trim_right(cmndta000.app_name)) +
                            (fr ? " : Changer le fichier de terrain (.trn)" : ": Change terrain file (.trn)");
  std::string chosen;
  int len = 0;
  if (GetFileName(chosen, title, folder_of(quenth01.trnf_00), "*.trn,*.dem,*.asc", "", 0, len) != 1) return;
  remove_trail_0(chosen);
  quenth01.trnf_00 = fit_field(chosen, path_len);
  const std::string trn(trim_right(quenth01.trnf_00));
  if (file_stem(trn).size() == trn.size()) return; // no "." in the file name
  // The map is looked for beside the terrain under the same stem, so D\Alps.trn gives D\Alps.bmp.
  // If there is none, the user picks one through new_map.
  const std::string map = std::string(file_stem(trn)) + ".bmp";
  if (!exists(map)) {
    new_map();
    return;
  }
  quenth01.mapf_00 = fit_field(map, path_len);
  message(s_info, fr ? "La carte " + keep_slashes(map) + "/a \xE9t\xE9 automatiquement s\xE9lectionn\xE9" "e"
                     : "Map " + keep_slashes(map) + "/was automatically selected");
}
