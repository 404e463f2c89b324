/*
 * Holds the display side's airspace store as global arrays, with functions that reset its pens,
 * colours and names and that track proximity states. init_airspace sets the default pens and then
 * derives AS_Col from them, so set_airspace_col must run again after AS_SP changes. trig_as
 * updates AS_Trig and CZ, then raises AS_IN and AS_NEAR from the zones' states; it asserts that it
 * runs on the main thread.
 */
#include "state/airspace_store.h"
#include "support/log.h"

#include "state/display_globals.h"

#include <cassert>
#include <cstdio>
#include <thread>

int AS_Nbzon = 0;
int AS_Zon[as_store_zones][3] = {};
float AS_Pt[as_store_points][2] = {};
std::array<std::string, as_store_zones> AS_Nam;
std::array<std::string, as_store_zones> AS_ShortNam;
int AS_SP[as_store_classes][5] = {};
int AS_SB[as_store_classes][3] = {};
float AS_Col[as_store_classes][3] = {};
int AS_Sel[as_store_classes] = {};
int AS_Act[as_store_zones] = {};
int AS_Trig[as_store_zones] = {};
int CZ[as_cursor_slots] = {};
int cur_zon = 0;
int AS_IN = 0, AS_NEAR = 0;
int AS_Loaded = 0;
int ShoAS = 0;
int AS_Chk = 0;
int AS_ShoAct = 0;

namespace {

// style, width, red, green, blue of classes A .. UNC; 14..19 grey.
constexpr int default_pens[14][5] = {
    {0, 2, 255, 0, 0},     {0, 2, 0, 0, 255},     {0, 2, 0, 0, 255},     {0, 2, 0, 0, 255},
    {0, 2, 200, 200, 255}, {0, 2, 200, 200, 255}, {0, 2, 200, 200, 255}, {0, 2, 255, 0, 0},
    {0, 2, 255, 0, 0},     {0, 2, 0, 0, 0},       {0, 2, 0, 255, 0},     {1, 1, 255, 0, 0},
    {0, 2, 0, 0, 255},     {0, 2, 255, 0, 0},
};
constexpr int unnamed_class_pen[5] = {0, 2, 128, 128, 128};

bool is_zone(int nn) { return nn >= 0 && nn < as_store_zones; }

} // namespace

void init_airspace_col(int (&sp)[as_store_classes][5], int (&sb)[as_store_classes][3]) {
  for (int c = 0; c < as_store_classes; ++c) {
    const int* pen = c < 14 ? default_pens[c] : unnamed_class_pen;
    for (int i = 0; i < 5; ++i) sp[c][i] = pen[i];
    // A brush of -1 means the zone is not filled.
    for (int i = 0; i < 3; ++i) sb[c][i] = -1;
  }
}

void set_airspace_col() {
  for (int c = 0; c < as_store_classes; ++c) {
    const int r = AS_SP[c][2], g = AS_SP[c][3], b = AS_SP[c][4];
    // Example: 255, 0, 0 lightens, so green and blue become 127/255; 255, 255, 0 and any colour
    // with blue above 0 do not.
    const bool lighten = b <= 0 && ((r > 0) != (g > 0));
    const int rgb[3] = {r, g, b};
    for (int i = 0; i < 3; ++i)
      AS_Col[c][i] = lighten && rgb[i] == 0 ? 127.0f / 255.0f : static_cast<float>(rgb[i]) / 255.0f;
  }
}

void init_airspace() {
  init_airspace_col(AS_SP, AS_SB);
  set_airspace_col();
  for (int k = 0; k < as_store_zones; ++k) {
    AS_Zon[k][0] = AS_Zon[k][1] = AS_Zon[k][2] = 0;
    AS_Nam[k].clear();
    // shrink_to_fit also asks to release the names' storage.
    AS_Nam[k].shrink_to_fit();
    AS_ShortNam[k].clear();
    AS_ShortNam[k].shrink_to_fit();
  }
}

void add_as_name(int nn, std::string_view lnam, std::string_view snam) {
  if (!is_zone(nn)) return;
  AS_Nam[nn] = lnam;
  AS_ShortNam[nn] = snam;
}

void get_as_name(int nn, std::string& nam, int& ll) {
  nam = is_zone(nn) ? AS_Nam[nn] : std::string();
  ll = static_cast<int>(nam.size());
}

namespace {
// Statics are made on the main thread, before any worker starts.
const std::thread::id main_thread_id = std::this_thread::get_id();
} // namespace

void trig_as(int nn, int val) {
  assert(std::this_thread::get_id() == main_thread_id);
  if (nn == -1) {
    // Values of -99 and up set every state; lower values strip every cursor mark.
    if (val >= -99) {
      AS_IN = AS_NEAR = val;
      // AS_IN and AS_NEAR take val directly and are not recomputed, since this branch returns.
      for (int& s : AS_Trig) s = val;
    } else {
      for (int& s : AS_Trig) s = airspace_base_state(s);
    }
    return;
  }
  if (!is_zone(nn)) return;
  if (DBG && AS_Trig[nn] == as_trig_none)
    std::printf("trig_as %d -> %d %s\n", nn, val, escape_controls(AS_Nam[nn]).c_str());
  if (val == as_trig_mark) {
    // The base state is kept under the mark; re-marking 101 gives 1, then 101 again.
    AS_Trig[nn] = airspace_base_state(AS_Trig[nn]) + as_trig_mark;
    if (cur_zon >= 0 && cur_zon < as_cursor_slots) CZ[cur_zon] = nn;
    // cur_zon stops at 9, so later marks overwrite CZ[9].
    if (cur_zon >= 0 && cur_zon <= 8) ++cur_zon;
  } else {
    AS_Trig[nn] = val;
  }
  // Starting from AS_IN means an earlier inside state still blocks near; the loop only raises the
  // flags, and only the (-1, val) call resets them.
  int inside = AS_IN;
  const int n = AS_Nbzon < as_store_zones ? AS_Nbzon : as_store_zones;
  for (int k = 0; k < n; ++k) {
    const int b = airspace_base_state(AS_Trig[k]);
    if (b == as_trig_inside) inside = AS_IN = 1;
    else if (b == as_trig_near && inside == 0) AS_NEAR = 1;
  }
}
