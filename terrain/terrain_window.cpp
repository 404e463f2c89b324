/*
 * Chooses the terrain window from the landscape size in trn001 and a window_request. It first
 * refuses a landscape too small for a 64-cell window or larger than one zone. The window is then
 * either the whole landscape or the task box widened by a margin and clipped, with a yes/no
 * download question when the box reaches past the landscape. align_to_cells then snaps each side
 * to whole cells in multiples of 64, and set_coverage sizes the coverage grid. The aligned window
 * and cell range go to trn001, and the airspace rectangle to as0002, only when map_overlap returns
 * window_set.
 */
#include "terrain/terrain_window.h"

#include "airspace/airspace_records.h"
#include "platform/dlg/dlg.h"
#include "support/log.h"
#include "support/text.h"
#include "support/messages.h"
#include "support/program_state.h"
#include "terrain/terrain_records.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

struct rect {
  float xmin, xmax, ymin, ymax;
};

void print_rect(const char* what, const rect& r) {
  std::printf("%s %.1f %.1f %.1f %.1f\n", what, r.xmin, r.xmax, r.ymin, r.ymax);
}

// Clips to the landscape 0..x_scn_mx by 0..y_scn_mx, so a rectangle hanging over any edge is cut
// back to it.
rect clipped(rect r) {
  return {std::max(r.xmin, 0.0f), std::min(r.xmax, trn001.x_scn_mx), std::max(r.ymin, 0.0f),
          std::min(r.ymax, trn001.y_scn_mx)};
}

rect widened(const rect& r, float m) { return {r.xmin - m, r.xmax + m, r.ymin - m, r.ymax + m}; }

// The landscape's cell counts drive integer conversions and the 64-cell
// rounding: a landscape under 64 cells along a side would leave an empty window.
bool usable_landscape() {
  const trn001_t& t = trn001;
  constexpr float max_cells = 1.0e8f;
  // x_scn_mx / rew is the cell count along x; keeping it under 1e8 keeps the int casts in
  // align_to_cells in range.
  return t.rew > 0.0f && t.rns > 0.0f && t.x_scn_mx > 0.0f && t.y_scn_mx > 0.0f &&
         t.x_scn_mx / t.rew < max_cells && t.y_scn_mx / t.rns < max_cells &&
         t.ni_scn >= window_block && t.nj_scn >= window_block;
}

bool landscape_within_zone() {
  return trn001.x_scn_mx <= max_landscape_side && trn001.y_scn_mx <= max_landscape_side;
}

void refuse_landscape() {
  std::string text = cmndta001.qfr
                         ? "Le paysage est trop petit pour une fen\xEAtre de terrain de 64 cellules"
                         : "The landscape is too small for a terrain window of 64 cells";
  log_message_f("map_overlap: landscape of " + std::to_string(trn001.ni_scn) + " x " +
                std::to_string(trn001.nj_scn) + " cells refused");
  int status = s_error;
  error_message_qzk(status, loca_c.msg_tit, text, cmndta001.qline);
}

} // namespace

void refuse_large_landscape(const std::string& what) {
  log_message_f("map_overlap: " + keep_slashes(what) + " refused: larger than one UTM zone carries");
  int status = s_error;
  error_message_qzk(status, loca_c.msg_tit,
                    cmndta001.qfr ? "Le paysage est trop grand pour une zone UTM" : "The landscape is too large for one UTM zone",
                    cmndta001.qline);
}

namespace {

bool finite_box(const task_box& b) {
  return std::isfinite(b.xmin) && std::isfinite(b.xmax) && std::isfinite(b.ymin) &&
         std::isfinite(b.ymax);
}

// The question when the task reaches beyond the landscape; true for yes.
bool ask_download(bool e, bool w, bool s, bool n) {
  if (batch_declines("download of topographic data for " + std::string(trim_right(loca_c.infile)))) return false;
  bool fr = cmndta001.qfr;
  std::string text = std::string(trim_right(loca_c.infile)) + "\n";
  text += fr ? "Le circuit s'\xE9tend au del\xE0 de la carte :" : "The track extends beyond the map:";
  for (auto [flag, side] : {std::pair{e, " E,"}, {w, " W,"}, {s, " S,"}, {n, " N,"}})
    if (flag) text += side;
  // Drops the comma after the last side named: e and n set give ": E, N".
  if (text.back() == ',') text.pop_back();
  text += fr ? "\nTraitement impossible" : "\nNo processing possible";
  text += fr ? "\n\nVoulez-vous t\xE9l\xE9" "charger la topographie pour ce circuit ?"
             : "\n\nDo you want to download topographic data for this task ?";
  constexpr std::size_t max_text = 256;
  // The cap counts the file-name line too, so a long name shortens the question that follows it.
  if (text.size() > max_text) text.resize(max_text);
  // A box of its own, not the message routine: the file name may hold "/".
  platform::dlg::Reply reply = platform::dlg::message_box(
      "Quenthaler", text, platform::dlg::Buttons::yesno, platform::dlg::Icon::question, 1);
  if (reply.by_default)
    log_message_f("No one to answer the terrain window question (" + keep_slashes(reply.note) + "): default answer " +
                  std::to_string(reply.button));
  return reply.button == 1;
}

// Cells of the window along one side, from the window in metres: first cell
// first (from 1), count n (a multiple of 64, grown on the far side while the
// landscape lasts, else shrunk), and the window reset to cell edges.
void align_to_cells(float& lo, float& hi, float cell, int landscape_cells, int& first, int& n) {
  // Example: lo 1000, hi 7000, cell 90, 200 landscape cells. first = 11 + 1 = 12 and last = 77 + 1
  // = 78, so n = 67 and d = 64. Since 12 + 127 = 139 <= 200, n becomes 128 and last becomes 139.
  // The window is reset to 990 .. 12510 m.
  first = std::max(1, static_cast<int>(lo / cell) + 1);
  int last = std::min(landscape_cells, static_cast<int>(hi / cell) + 1);
  n = last - first + 1;
  int d = window_block * (n / window_block);
  // Rounding up only moves the far end. first stays put, so near the landscape's far edge n drops
  // to d instead, which is 0 when fewer than 64 cells were found.
  if (d < n) n = first + d + window_block - 1 <= landscape_cells ? d + window_block : d;
  last = first + n - 1;
  lo = cell * static_cast<float>(first - 1);
  hi = cell * static_cast<float>(last);
  std::printf("window %.1f .. %.1f m, cells %d .. %d (%d of %d)\n", lo, hi, first, last, n,
              landscape_cells);
}

// Rectangles of equal size over the window, 30 along its longer side.
void set_coverage(const rect& w) {
  trn002_t& c = trn002;
  float dx = w.xmax - w.xmin, dy = w.ymax - w.ymin;
  // s is the side of a square rectangle. Example: dx 60000, dy 45000 give s 2000, nx 30 and ny
  // lround(22.5) = 23. The rectangles are then 2000 by about 1956.5 m, and never fewer than 2
  // along a side.
  float s = std::max(dx, dy) / coverage_rects_long_side;
  c.nx_rect = std::max(2, static_cast<int>(std::lround(dx / s)));
  c.ny_rect = std::max(2, static_cast<int>(std::lround(dy / s)));
  c.dx_rect = dx / static_cast<float>(c.nx_rect);
  c.dy_rect = dy / static_cast<float>(c.ny_rect);
  // Every rectangle counts as selected, also those beyond nx_rect x ny_rect.
  for (int i = 1; i <= max_coverage_rects; ++i)
    for (int j = 1; j <= max_coverage_rects; ++j) c.qrect[i][j] = true;
}

} // namespace

void crop(float xx1, float xx2, float yy1, float yy2, float xmx, float ymx, bool& qcrop_e,
          bool& qcrop_w, bool& qcrop_s, bool& qcrop_n) {
  std::printf("CROP\n %g %g %g %g %g %g\n", xx1, xx2, yy1, yy2, xmx, ymx);
  // The tests are strict, so a box that only touches 0 or xmx still counts as inside.
  qcrop_e = xx1 < 0.0f;
  qcrop_w = xx2 > xmx;
  qcrop_s = yy1 < 0.0f;
  qcrop_n = yy2 > ymx;
}

bool is_in_rect(int i, int j) {
  // Indices are from 1; anything outside 1..max_coverage_rects answers false before qrect is read.
  if (i < 1 || i > max_coverage_rects || j < 1 || j > max_coverage_rects) return false;
  return trn002.qrect[i][j];
}

int map_overlap(const window_request& rq) {
  trn001_t& t = trn001;
  if (!usable_landscape()) {
    refuse_landscape();
    return window_refused;
  }
  if (!landscape_within_zone()) {
    char what[96];
    std::snprintf(what, sizeof what, "landscape of %.0f x %.0f m", t.x_scn_mx, t.y_scn_mx);
    refuse_large_landscape(what);
    return window_refused;
  }
  const rect landscape{0.0f, t.x_scn_mx, 0.0f, t.y_scn_mx};
  rect window = landscape;
  rect airspace{as0002.as_xmin, as0002.as_xmax, as0002.as_ymin, as0002.as_ymax};

  // The window stays the whole landscape and the airspace rectangle keeps as0002's values. With no
  // fix altitudes, zmin stays 1e10 and zmax stays 0.
  if (rq.whole_landscape) {
    t.zmin = 1.0e10f;
    t.zmax = 0.0f;
    for (float z : rq.fix_altitudes) {
      t.zmin = std::min(t.zmin, z);
      t.zmax = std::max(t.zmax, z);
    }
  } else {
    const task_box& b = rq.task;
    t.zmin = 1.0e10f;
    t.zmax = t.zmoy = 0.0f;
    // task_box's start values are inverted, so a task without turnpoints fails the ordering test,
    // as does a non-finite side.
    if (!finite_box(b) || b.xmin > b.xmax || b.ymin > b.ymax) {
      // No turnpoints (or none that can be placed): the whole landscape, for
      // the terrain and the airspaces.
      log_message_f("map_overlap: no task box, the whole landscape is loaded");
      t.xmin = landscape.xmin, t.xmax = landscape.xmax, t.ymin = landscape.ymin, t.ymax = landscape.ymax;
      airspace = landscape;
    } else {
      t.xmin = b.xmin, t.xmax = b.xmax, t.ymin = b.ymin, t.ymax = b.ymax;
      rect box{b.xmin, b.xmax, b.ymin, b.ymax};
      print_rect("Xmin, Xmax, Ymin, Ymax", box);
      bool e, w, s, n;
      crop(box.xmin, box.xmax, box.ymin, box.ymax, t.x_scn_mx, t.y_scn_mx, e, w, s, n);
      // This returns before alignment, so only zmin, zmax, zmoy and xmin..ymax have been written.
      if (e || w || s || n) return ask_download(e, w, s, n) ? window_download : window_declined;

      float hx = (box.xmax - box.xmin) / 2.0f, hy = (box.ymax - box.ymin) / 2.0f;
      // Example: a 40 x 20 km box with nrcdim0 1121 gives k = max(25000, 20000, 10000, 50445) =
      // 50445. That makes the window margin r 50445 m and the airspace margin d min(50000, 50445)
      // = 50000 m.
      float k = std::max({task_margin_min, hx, hy, reach_half_cell * static_cast<float>(rq.nrcdim0)});
      float r = std::min(window_margin_max, k);
      float d = std::min(1000.0f * static_cast<float>(rq.maxtaskmargin), k);
      window = widened(box, r);
      airspace = widened(box, d);
      print_rect("MinMax", box);
      print_rect("MinMax_R", window);
      print_rect("MinMax_AS", airspace);
      // Both rectangles are printed before and after clipping.
      window = clipped(window);
      airspace = clipped(airspace);
      print_rect("MinMax_R", window);
      print_rect("MinMax_AS", airspace);
    }
  }

  std::printf("\n");
  rect cells = window;
  int i_00, ni_00, j_00, nj_00;
  align_to_cells(cells.xmin, cells.xmax, t.rew, t.ni_scn, i_00, ni_00);
  align_to_cells(cells.ymin, cells.ymax, t.rns, t.nj_scn, j_00, nj_00);
  // A side under 64 cells means align_to_cells found no room for one block from its first cell.
  if (ni_00 < window_block || nj_00 < window_block) {
    refuse_landscape();
    return window_refused;
  }
  set_coverage(window); // rectangle sizes from the window before its alignment
  window = cells;
  // The window and cell fields are written only here, after every refusal has been passed.
  t.xmin_r = window.xmin, t.xmax_r = window.xmax, t.ymin_r = window.ymin, t.ymax_r = window.ymax;
  t.i_00 = i_00, t.ni_00 = ni_00, t.j_00 = j_00, t.nj_00 = nj_00;
  as0002.as_xmin = airspace.xmin, as0002.as_xmax = airspace.xmax;
  as0002.as_ymin = airspace.ymin, as0002.as_ymax = airspace.ymax;
  std::printf("window %d cells of %d (landscape / window %.2f)\n", ni_00 * nj_00,
              t.ni_scn * t.nj_scn,
              static_cast<double>(t.ni_scn) * t.nj_scn / (static_cast<double>(ni_00) * nj_00));
  return window_set;
}
