#include "terrain/geogra.h"

#include "platform/fs/host_path.h"
#include "settings/settings_records.h"
#include "simulator/flight_plan_records.h"
#include "simulator/task_geometry.h"
#include "support/elapsed.h"
#include "support/fatal.h"
#include "support/log.h"
#include "support/messages.h"
#include "support/program_state.h"
#include "support/text.h"
#include "terrain/altitude.h"
#include "terrain/geogra_grid.h"
#include "terrain/geogra_latlon.h"
#include "terrain/landing_zone_builder.h"
#include "terrain/landscape_list.h"
#include "terrain/reach_guard.h"
#include "terrain/terrain_headers.h"
#include "terrain/terrain_records.h"
#include "terrain/terrain_window.h"
#include "terrain/utm.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>

namespace {

constexpr std::size_t message_path_len = 256;
constexpr int allocation_exit_status = 3;

// A path inside a message, cut as the message field holds it.
std::string message_path(std::string_view path) {
  return keep_slashes(trim_right(path.substr(0, std::min(path.size(), message_path_len))));
}

[[noreturn]] void allocation_failed(const char* array) {
  log_message_f(std::string("Allocate ") + array + " failed");
  int st = s_error;
  error_message_qzk(st, loca_c.msg_tit,
                    cmndta001.qfr ? "Probl\xE8me d'allocation m\xE9moire" : "Memory allocation problem",
                    cmndta001.qline);
  set_fatal_status(allocation_exit_status);
  fatal_exit();
}

void assign_window(height_window& zp, int ni, int nj, bool unset = false) {
  try {
    if (unset) zp.assign_unset(ni, nj);
    else zp.assign(ni, nj);
  } catch (const std::bad_alloc&) {
    allocation_failed("ZP");
  }
}

struct window_cells {
  int i_00, j_00, ni_00, nj_00;
};
window_cells window_of(const trn001_t& t) { return {t.i_00, t.j_00, t.ni_00, t.nj_00}; }
void set_window(const window_cells& w) {
  trn001.i_00 = w.i_00, trn001.j_00 = w.j_00, trn001.ni_00 = w.ni_00, trn001.nj_00 = w.nj_00;
}

// A grid that ends early or holds a height that does not read: the pilot is
// told, as the rest of the landscape is flat at 0 m.
void report_early_end(const std::string& name, std::size_t cells_read, std::size_t cells) {
  const std::string read = std::to_string(cells_read), all = std::to_string(cells);
  log_message_f("Terrain file " + keep_slashes(name) + " ends early: " + read + " of " + all +
                " heights read, the rest set to 0");
  int st = s_warning;
  error_message_qzk(st, loca_c.msg_tit,
                    message_path(name) +
                        (cmndta001.qfr ? "/Fichier de terrain incomplet : " + read + " altitudes lues sur " + all +
                                             ", le reste \xE0 0 m"
                                       : "/Terrain file incomplete: " + read + " of " + all +
                                             " heights read, the rest set to 0 m"),
                    cmndta001.qline);
}

trn_cells cells_of(const window_cells& w) { return {w.i_00, w.j_00, w.ni_00, w.nj_00}; }

// The .trn window and its landing zones. Zones are kept within the window's
// rectangle (xmin_r..ymax_r), but their elevation is looked up as if the
// whole grid were loaded: a zone on the window's far edge falls into the
// cell beyond it. The window grown by one cell on each side (within the
// grid) holds every such cell, so it answers as the whole grid would; it is
// then narrowed to the window in place. altmax: the window's highest height.
void window_and_landing_zones_of_trn(terrain_file& file, const std::string& name) {
  const window_cells chosen = window_of(trn001);
  const int ni = trn001.ni_trn, nj = trn001.nj_trn;
  const int i0 = std::max(1, chosen.i_00 - 1), j0 = std::max(1, chosen.j_00 - 1);
  const int i1 = std::min(ni, chosen.i_00 + chosen.ni_00), j1 = std::min(nj, chosen.j_00 + chosen.nj_00);
  const window_cells grown{i0, j0, i1 - i0 + 1, j1 - j0 + 1};
  assign_window(altitude::zp, grown.ni_00, grown.nj_00, true); // the read writes every cell
  const trn_window_result read = fill_trn_window(file.trn_place(), cells_of(grown), cells_of(chosen), altitude::zp);
  if (!read.memory_ok) allocation_failed("JALT_2");
  file.close();
  const std::size_t cells = static_cast<std::size_t>(ni) * static_cast<std::size_t>(nj);
  if (read.cells_read < cells) report_early_end(name, read.cells_read, cells);

  trn001_t& t = trn001;
  trn002.altmax = 0.0f;
  std::printf("QDEM,QASC %d %d\n", quenth00.qdem ? 1 : 0, quenth00.qasc ? 1 : 0);
  std::printf("ni_scn,ni_00,i_00,nj_scn,nj_00,j_00 %d %d %d %d %d %d\n", t.ni_scn, t.ni_00, t.i_00, t.nj_scn,
              t.nj_00, t.j_00);
  set_window(grown);
  get_lz(false);
  set_window(chosen);
  narrow_trn_window(altitude::zp, cells_of(grown), cells_of(chosen));
  trn002.altmax = read.altmax;
}

bool generation_run() { return quenth02.qgentrn || quenth02.qgenmap; }

// Opens the terrain file and takes what its header gives into trn001.
// W, H: the landscape size from the projection, m (projected: there is one).
int open_terrain(terrain_file& file, const std::string& host, terrain_kind kind, bool projected, float W,
                 float H) {
  trn001_t& t = trn001;
  const int st = file.open(host, kind);
  if (st == grid_open_failed) {
    if (kind == terrain_kind::trn) {
      int ms = s_error;
      error_message_qzk(ms, loca_c.msg_tit, "open error " + message_path(trn00c.trnfile), cmndta001.qline);
    }
    log_message_f("Terrain file " + message_path(trn00c.trnfile) + " cannot be opened");
    return st;
  }
  const grid_header& h = file.header();
  const bool header_read = st == grid_ok || st == grid_short_file;
  if (header_read && kind != terrain_kind::trn && !latlon_box_fits_zone(h.latmin, h.latmax, h.lonmin, h.lonmax)) {
    char what[160];
    std::snprintf(what, sizeof what, "latitude/longitude box %g..%g, %g..%g of ", h.latmin, h.latmax, h.lonmin,
                  h.lonmax);
    refuse_large_landscape(what + message_path(trn00c.trnfile));
    return grid_bad_header;
  }
  if (st == grid_short_file) {
    log_message_f("Terrain file " + message_path(trn00c.trnfile) + " is shorter than its header says: not loaded");
    return st;
  }
  if (st != grid_ok || !projected) {
    log_message_f("Terrain file " + message_path(trn00c.trnfile) + ": unusable header");
    return grid_bad_header;
  }
  t.ni_trn = h.ni;
  t.nj_trn = h.nj;
  if (kind == terrain_kind::trn) {
    t.rew = h.rew;
    t.rns = h.rns;
    t.ni_scn = h.ni;
    t.nj_scn = h.nj;
    std::printf("read trn %g %g %d %d %d %s\n", h.orig_e, h.orig_n, h.ni, h.nj, h.zone,
                escape_controls(std::string(1, h.hemisphere)).c_str());
  } else {
    t.lonmin = h.lonmin, t.lonmax = h.lonmax, t.latmin = h.latmin, t.latmax = h.latmax;
    t.dlatlon = h.dlatlon;
    t.rew = t.rns = 90.0f;
    t.ni_scn = static_cast<int>(std::lround(W / 90.0f));
    t.nj_scn = static_cast<int>(std::lround(H / 90.0f));
    std::printf("%s %g %d %g %d\n", kind == terrain_kind::dem ? "DEM" : "ASC", W, t.ni_scn, H, t.nj_scn);
  }
  t.dxy = std::min(t.rew, t.rns);
  t.x_scn_mx = W;
  t.y_scn_mx = H;
  return grid_ok;
}

void delete_asc(const std::string& host) {
  std::error_code ec;
  bool removed = std::filesystem::remove(host, ec);
  std::printf("DELETE %s %d\n", escape_controls(host).c_str(), ec.value());
  if (removed && !ec) return;
  int st = s_error;
  error_message_qzk(st, loca_c.msg_tit,
                    message_path(trn00c.trnfile) + (cmndta001.qfr ? "/Suppression impossible" : "/Error deleting"),
                    cmndta001.qline);
}

// What the flight plan and the settings ask of the window, once the
// landscape's size is known.
window_request window_request_of(std::span<const float> fix_altitudes) {
  window_request rq;
  rq.whole_landscape = generation_run();
  rq.nrcdim0 = quenth00.nrcdim0;
  rq.maxtaskmargin = quenth00.maxtaskmargin;
  rq.fix_altitudes = fix_altitudes;
  // No turnpoint leaves the box inverted, which asks for the whole landscape.
  task_box& b = rq.task;
  const rd_fpl_1_t& p = rd_fpl_1;
  task_minmax(rd_fpl_0.nb_wp, p.tpx, p.tpy, p.tprad, b.xmin, b.xmax, b.ymin, b.ymax);
  return rq;
}

} // namespace

void release_height_window() {
  altitude::zp.clear();
  trn001.ni_00 = trn001.nj_00 = 0;
}

int geogra(std::span<const float> fix_altitudes) {
  const float t0 = elapsed_time();
  wait_until_no_reach_run("Terrain load");
  release_height_window();
  loca00.fcalc = loca00.fcalc_igc;
  if (loca00.fcalc != 0.0f) loca00.fcalc_inv = 1.0f / loca00.fcalc;

  const std::string name(trim_right(trn00c.trnfile));
  const std::string host = platform::host_path(name);
  float W = 0.0f, H = 0.0f;
  const bool projected = utm_init(host, W, H) != 0;
  std::printf("W, H %g %g\n", W, H);
  quenth00.qasc = false;
  const terrain_kind kind = terrain_kind_of(name);
  if (kind == terrain_kind::none) {
    log_message_f("Not a terrain file: " + keep_slashes(name));
    return terrain_not_loaded;
  }
  quenth00.qasc = kind == terrain_kind::asc;

  // A file that sets no projection is opened all the same, so that a
  // missing .trn is reported as such.
  terrain_file file;
  if (open_terrain(file, host, kind, projected, W, H) != grid_ok) return terrain_not_loaded;

  std::printf("CALL map_overlap\n");
  if (int r = map_overlap(window_request_of(fix_altitudes)); r <= 0) {
    release_height_window();
    return r;
  }

  if (kind == terrain_kind::trn) {
    window_and_landing_zones_of_trn(file, name);
  } else {
    terrain_grid grid;
    if (file.read_grid(grid) == grid_no_memory) allocation_failed("JALT_2");
    file.close();
    if (grid.cells_read < grid.cells()) report_early_end(name, grid.cells_read, grid.cells());
    trn002.altmax = 0.0f;
    std::printf("QDEM,QASC %d %d\n", quenth00.qdem ? 1 : 0, quenth00.qasc ? 1 : 0);
    assign_window(altitude::zp, trn001.ni_00, trn001.nj_00);
    resample_latlon(grid, altitude::zp, trn002.altmax);
    grid.h.reset();
    if (quenth02.qgentrn && export_trn(std::string(trim_right(quenth01.new_trnfile)), altitude::zp)) {
      get_trn_list();
      float w, h;
      utm_init(host, w, h); // the listing left the projection on another landscape
    }
  }

  if (kind != terrain_kind::trn && !(generation_run() && !quenth00.qgot_srtm)) get_lz(false);
  std::printf("GEOGRA %s\n", to_hms(elapsed_time() - t0).c_str());
  if (kind == terrain_kind::asc && quenth02.qdelasc) delete_asc(host);
  return terrain_loaded;
}
