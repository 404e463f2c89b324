/*
 * Setters that write one value straight into the global settings and data records. Only a few
 * check their input: set_show_paths takes just 0 or 1, set_window_size leaves a full-screen marker
 * alone, set_as_chk refuses without an airspace file, and the landing-zone setters bound their
 * index with zones_in_use.
 */
#include "settings/display_setters.h"

#include "airspace/airspace_records.h"
#include "navigation/task_progress_records.h"
#include "settings/settings_records.h"
#include "support/log.h"
#include "support/messages.h"
#include "support/program_state.h"
#include "support/text.h"
#include "terrain/landing_zones.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

constexpr int landing_classes = 5; // difficulty classes 0..4

// Zones 1..nb_lnd that exist in the table.
int zones_in_use() { return std::clamp(lz0000.nb_lnd, 0, max_landing_zones); }

} // namespace

void set_show_paths(int v) {
  if (v == 0 || v == 1) quenth00.qshodeg = v == 1;
}

void set_relsha(int n) { quenth00.nrelsha = n; }
void set_tez(int v) { quenth00.qtez = v != 0; }
void set_fcoeff(float f) { loca00.fcoeff = f; }

void set_window_size(int width, int height) {
  if (quenth02.wsize_x < 0) return; // full screen
  quenth02.wsize_x = width;
  quenth02.wsize_y = height;
}

void set_win_pos(int x, int y) {
  quenth02.wpos_x = x;
  quenth02.wpos_y = y;
}

void set_dismap(int d) { quenth00.displaymap = d; }

int set_drawgrid(int v) {
  quenth00.qdrawgrid = v != 0;
  return quenth00.qdrawgrid ? 1 : 0;
}

void set_as_show(int v) { as0003.qshowas = v != 0; }
void set_show_fpl(int v) { as0003.qfplinfobox = v != 0; }

void set_as_chk(int& v) {
  as0003.qcheckas = v != 0;
  // A file name that is blank after trimming counts as none, and v = -1 tells the caller the
  // request was refused.
  if (v != 0 && trim_right(trim_left(as000c.aspfile)).empty()) {
    int status = s_info;
    error_message_qzk(status, "", cmndta001.qfr ? "Espace a\xE9rien : pas de fichier s\xE9lectionn\xE9"
                                                : "Airspace : no file selected",
                      cmndta001.qline);
    v = -1;
    as0003.qcheckas = false;
  }
  // With qnav, the trajectory check follows the airspace check, including when that check has just
  // been forced off.
  if (quenth00.qnav) as0003.qcheckas_trj = as0003.qcheckas;
  std::printf("qcheckAS %d %d\n", v, as0003.qcheckas ? 1 : 0);
}

void set_apt_sel(int i, int flag) {
  // zones_in_use clamps nb_lnd to 0..max_landing_zones, so this check and the loops below stay
  // inside the table even when the stored count is out of range.
  if (i < 0 || i >= zones_in_use()) {
    log_message_f("set_apt_sel: no landing zone " + std::to_string(i));
    return;
  }
  // Zones sit at apt[1..n], so index i from 0 addresses apt[i + 1]; i = 0 is zone 1.
  airport& a = lz0000.apt[static_cast<std::size_t>(i) + 1];
  a.sel = flag != 0;
  std::printf("%d %s %d\n", i + 1, escape_controls(trim_right(a.nam)).c_str(), a.sel ? 1 : 0);
}

void set_use(int c, int flag) {
  std::printf("%d %d\n", c, flag);
  if (c < 0 || c >= landing_classes) {
    log_message_f("set_use: no landing class " + std::to_string(c));
    return;
  }
  const bool on = flag != 0;
  lz0000.quse[static_cast<std::size_t>(c)] = on;
  // Every zone of class c follows the class flag, overriding selections made one by one.
  for (int n = 1; n <= zones_in_use(); ++n) {
    airport& a = lz0000.apt[static_cast<std::size_t>(n)];
    if (a.dif == c) a.sel = on;
  }
}

void get_use(std::span<int> sel, std::span<int, 5> use) {
  // Only min(zones, sel.size()) entries are written; the rest of sel keeps what it held.
  const int n = std::min(zones_in_use(), static_cast<int>(sel.size()));
  for (int i = 0; i < n; ++i) sel[static_cast<std::size_t>(i)] = lz0000.apt[static_cast<std::size_t>(i) + 1].sel ? 1 : 0;
  for (std::size_t c = 0; c < use.size(); ++c) use[c] = lz0000.quse[c] ? 1 : 0;
}

void report_dim(int npt_mx, int ndeg_mx) {
  loca02.npt_mx = npt_mx;
  loca02.ndeg_mx = ndeg_mx;
  std::printf("npt_mx, ndeg_mx %d %d\n", npt_mx, ndeg_mx);
}
