/*
 * Gathers terrain files from the simulator installations, the program folder and its Maps folder,
 * and the exported-maps folder, then keeps those whose latitude and longitude box can be read.
 * places builds the ordered search list, read_dir lists names per place, entry_path turns each
 * name into a file path, and get_latlon_lim picks a box reader by extension. Results go into the
 * 1-based trn_list and trn_coord, with their count in quenth00.nb_trn. get_trn_lim calls utm_init
 * on each .trn, so the projection ends set to the last one examined.
 */
#include "terrain/landscape_list.h"

#include "platform/fs/host_path.h"
#include "settings/settings_records.h"
#include "simulator/condor_install.h"
#include "simulator/landscapes.h"
#include "support/elapsed.h"
#include "support/log.h"
#include "support/program_state.h"
#include "support/text.h"
#include "terrain/terrain_headers.h"
#include "terrain/utm.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace quenthaler_mod {
// Entry 0 exists from the start, so 1-based indexing works before any listing.
std::vector<std::string> trn_list(1);
std::vector<std::array<float, 4>> trn_coord(1);
} // namespace quenthaler_mod

namespace {

bool contains(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }

// The first of the texts found in the name, by its position in the list; -1 none.
int first_found(std::string_view name, std::initializer_list<std::string_view> texts) {
  // k counts the position in texts, so the result tells which text matched, not where in the name.
  int k = 0;
  for (std::string_view t : texts) {
    if (contains(name, t)) return k;
    ++k;
  }
  return -1;
}

std::string without_trailing_separator(std::string_view folder) {
  folder = trim_right(folder);
  while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.remove_suffix(1);
  return std::string(folder);
}

// The places listed, in order; a place ending in "____" and an extension
// asks for the files of that extension.
std::vector<std::string> places() {
  std::vector<std::string> p;
  if (inst00.qc2) p.push_back(without_trailing_separator(inst00.instpath2) + "\\Landscapes");
  if (inst00.qc3) p.push_back(without_trailing_separator(inst00.instpath3) + "\\Landscapes");
  const std::string prog = without_trailing_separator(cmndta000.app_path);
  const std::string maps = prog + "/Maps";
  p.push_back(prog);
  p.push_back(maps);
  for (const std::string& folder : {prog, maps}) {
    // E.g. prog "C:\App" gives "C:\App____.asc", whose folder part is "C:\App".
    p.push_back(folder + "____.asc");
    p.push_back(folder + "____.DEM");
  }
  const std::string dem_maps = without_trailing_separator(quenth01.dem_map_path);
  if (!dem_maps.empty()) p.push_back(dem_maps + "____.DEM");
  return p;
}

// The folder part of a place (before "____").
std::string place_folder(const std::string& place) { return place.substr(0, place.find("____")); }

// A listed entry's terrain file: the entry itself when it names one, else a
// landscape name, whose terrain lies in its folder within the place it came from.
std::string entry_path(const std::string& entry, const std::string& folder) {
  // A name holding one of these extensions anywhere is taken as a path already; otherwise entry
  // "Alps" from folder F gives F\Alps\Alps.trn.
  if (contains(entry, ".trn") || contains(entry, ".DEM") || contains(entry, ".asc")) return entry;
  return folder + "\\" + entry + "\\" + entry + ".trn";
}

} // namespace

int get_trn_lim(const std::string& trnfil, float& rlatmin1, float& rlatmax1, float& rlonmin1,
                float& rlonmax1) {
  const std::string file = platform::host_path(trim_right(trnfil));
  float w, h;
  // utm_init sets the projection that xytolatlon uses below, so it must run first.
  if (utm_init(file, w, h) == 0) return lim_no_projection;
  float xmax, ymax, oe, on, ori;
  int zone;
  char zl;
  if (int st = read_trn_hdr(file, xmax, ymax, oe, on, ori, zone, zl); st != hdr_ok) return st;
  constexpr int samples = 100; // 101 points along each edge
  float latmin = -90.0f, latmax = 90.0f, lonmin = -180.0f, lonmax = 180.0f;
  // Starting from the whole globe, each sample can only shrink the box: south takes the largest
  // latitude along y = 0, north the smallest along y = ymax, and likewise for the west (x = xmax)
  // and east (x = 0) edges.
  for (int k = 0; k <= samples; ++k) {
    float x = xmax * static_cast<float>(k) / samples, y = ymax * static_cast<float>(k) / samples;
    float lat = 0.0f, lon = 0.0f;
    xytolatlon(x, 0.0f, lat, lon);
    latmin = std::max(latmin, lat);
    xytolatlon(x, ymax, lat, lon);
    latmax = std::min(latmax, lat);
    xytolatlon(xmax, y, lat, lon); // the west edge
    lonmin = std::max(lonmin, lon);
    xytolatlon(0.0f, y, lat, lon); // the east edge
    lonmax = std::min(lonmax, lon);
  }
  rlatmin1 = latmin, rlatmax1 = latmax, rlonmin1 = lonmin, rlonmax1 = lonmax;
  return lim_ok;
}

int get_latlon_lim(const std::string& trnfil, float& rlatmin1, float& rlatmax1, float& rlonmin1,
                   float& rlonmax1) {
  // Indexes 0..1 are .trn, 2..3 .asc, 4..5 .dem; the earliest in this order wins, so a name
  // holding both ".asc" and ".trn" is read as .trn.
  const int kind = first_found(trnfil, {".trn", ".TRN", ".asc", ".ASC", ".dem", ".DEM"});
  if (kind < 0) return lim_unknown_kind;
  if (kind < 2) return get_trn_lim(trnfil, rlatmin1, rlatmax1, rlonmin1, rlonmax1);
  const std::string file = platform::host_path(trim_right(trnfil));
  double latmin, latmax, lonmin, lonmax;
  int columns, rows, zone;
  char zl;
  int st = kind < 4 ? read_ascdem_hdr(file, latmin, latmax, lonmin, lonmax, columns, rows, zone, zl)
                    : read_dem_hdr(file, latmin, latmax, lonmin, lonmax, columns, rows, zone, zl);
  if (st != hdr_ok) return st;
  rlatmin1 = static_cast<float>(latmin), rlatmax1 = static_cast<float>(latmax);
  rlonmin1 = static_cast<float>(lonmin), rlonmax1 = static_cast<float>(lonmax);
  return lim_ok;
}

void get_trn_list() {
  const float t0 = elapsed_time();
  std::vector<std::string> defs(max_listed_terrains + 1), defl(max_listed_terrains + 1);
  std::vector<std::string> folder_of(max_listed_terrains + 1);
  int n = 0;
  bool full = false;
  for (const std::string& place : places()) {
    // Once the cap is reached, later places are not read at all.
    if (full) break;
    const int before = n;
    read_dir(place, n, defs, defl);
    std::printf("%d %s\n", n, escape_controls(place).c_str());
    // Entries added from this place remember its folder, which entry_path needs for landscape
    // names.
    for (int k = before + 1; k <= n; ++k) folder_of[static_cast<std::size_t>(k)] = place_folder(place);
    if (n >= max_listed_terrains) {
      full = true;
      log_message_f("{W}More than " + std::to_string(max_listed_terrains) +
                    " terrain files found: the rest are not listed");
    }
  }

  for (int k = 1; k <= n; ++k) {
    const auto i = static_cast<std::size_t>(k);
    std::printf("%d %s %s\n", k, escape_controls(defs[i]).c_str(),
                escape_controls(entry_path(defs[i], folder_of[i])).c_str());
  }
  auto& list = quenthaler_mod::trn_list;
  auto& coord = quenthaler_mod::trn_coord;
  list.assign(static_cast<std::size_t>(n) + 1, std::string());
  coord.assign(static_cast<std::size_t>(n) + 1, std::array<float, 4>{});
  int m = 0;
  for (int k = 1; k <= n; ++k) {
    const auto i = static_cast<std::size_t>(k);
    const std::string path = entry_path(defs[i], folder_of[i]);
    float latmin, latmax, lonmin, lonmax;
    int st = get_latlon_lim(path, latmin, latmax, lonmin, lonmax);
    if (st != lim_ok) continue;
    // m counts only files whose box was read, so entries stay packed with no gaps.
    ++m;
    list[static_cast<std::size_t>(m)] = path;
    coord[static_cast<std::size_t>(m)] = {lonmin, latmin, lonmax, latmax};
    std::printf("%d %d %d %s %g %g %g %g\n", k, m, st, escape_controls(path).c_str(), lonmin, latmin, lonmax, latmax);
  }
  // The count published is m, not n, so readers see only filled entries.
  quenth00.nb_trn = m;
  std::printf("get_trn_list %d terrain files, %g s\n", m, elapsed_time() - t0);
}
