/*
 * Keeps the display's copy of the other pilots and the list panel's lookups. A parse calls upd_cnb
 * with a negative index first, then once per pilot to store its fields and append a trail point.
 * sort_cnb reorders cnb_idx by the key that cnb_sort_key gives for the list mode. get_cnb_idx maps
 * a panel click to a pilot through cnb_pos and cnb_idx.
 */
#include "state/other_pilots_display.h"
#include "support/log.h"

#include "state/display_globals.h"
#include "state/map_layout.h"
#include "support/colours.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

int nb_cnb, nb_cnb_list;
char cnb_cn[cnb_display_capacity][cnb_id_size];
int cnb_vis[cnb_display_capacity][2];
int cnb_alt[cnb_display_capacity];
float cnb_vz[cnb_display_capacity];
int cnb_pts[cnb_display_capacity];
float cnb_pp[cnb_display_capacity][cnb_trail_capacity][2];
int cnb_idx[cnb_display_capacity];
int cnb_pos[cnb_display_capacity + 1];
int cnb_H;
int k_cnb = 1;
int CnbError;

namespace {

// nb_cnb comes from the computing side, so it is held to the store before serving as a loop bound.
int cnb_stored_count() { return std::clamp(nb_cnb, 0, cnb_display_capacity); }

int cnb_trail_limit() { return std::clamp(CnbMaxPts, 0, cnb_trail_capacity); }

// True when pilot a belongs after pilot b under the key.
bool cnb_after(int key, int a, int b) {
  // A false result keeps the pair in place, which makes the sort stable; IDs compare bytewise.
  switch (key) {
  case 1: return std::strcmp(cnb_cn[a], cnb_cn[b]) > 0;
  case 2: return std::strcmp(cnb_cn[a], cnb_cn[b]) < 0;
  case 3: return cnb_alt[a] < cnb_alt[b];
  case 4: return cnb_alt[a] > cnb_alt[b];
  default: return false;
  }
}

} // namespace

// Runs the reset during static initialization, so cnb_idx starts as the identity order.
[[maybe_unused]] const bool other_pilots_start_values = (reset_other_pilots_display(), true);

void reset_other_pilots_display() {
  nb_cnb = nb_cnb_list = 0;
  std::memset(cnb_cn, 0, sizeof cnb_cn);
  std::memset(cnb_vis, 0, sizeof cnb_vis);
  std::memset(cnb_alt, 0, sizeof cnb_alt);
  std::fill(std::begin(cnb_vz), std::end(cnb_vz), 0.0f);
  std::memset(cnb_pts, 0, sizeof cnb_pts);
  std::memset(cnb_pp, 0, sizeof cnb_pp);
  for (int i = 0; i < cnb_display_capacity; ++i) cnb_idx[i] = i;
  std::memset(cnb_pos, 0, sizeof cnb_pos);
  cnb_H = 0;
  k_cnb = 1;
  CnbError = 0;
}

void upd_cnb(int count, int index, const char* id, float x, float y, int altitude, int code, float climb) {
  if (DBG != 0)
    std::printf("upd_cnb %d %d %s %f %f %d %d %f\n", count, index, escape_controls(id ? id : "").c_str(), x, y,
                altitude, code, static_cast<double>(climb));
  if (index < 0) {
    nb_cnb_list = 0;
    return;
  }
  if (index >= cnb_display_capacity) return;
  nb_cnb = count;
  cnb_idx[index] = index;
  std::snprintf(cnb_cn[index], cnb_id_size, "%s", id ? id : "");
  // For example, code 13 gives a shown value of 3 and a listed value of 1.
  cnb_vis[index][0] = code % 10;
  cnb_vis[index][1] = code / 10;
  if (cnb_vis[index][1] != 0) ++nb_cnb_list;
  if (DBG != 0)
    std::printf("%s %d %d %d %d %d\n", escape_controls(cnb_cn[index]).c_str(), cnb_vis[index][1], cnb_vis[index][0],
                index, count, nb_cnb_list);
  cnb_alt[index] = altitude;
  cnb_vz[index] = climb;

  const int limit = cnb_trail_limit();
  if (limit == 0) return;
  int& n = cnb_pts[index];
  if (n < limit) {
    ++n;
  } else {
    // Full: the oldest go, so many that the new point makes `limit` (a
    // lowered limit cuts the trail to its newest points).
    const int drop = n - limit + 1;
    // With limit 60 and n 60, drop is 1: points 1..59 move to 0..58 and the new point goes to 59.
    // With limit lowered to 40, drop is 21 and points 21..59 are kept.
    std::memmove(cnb_pp[index][0], cnb_pp[index][drop], sizeof(float) * 2 * static_cast<std::size_t>(limit - 1));
    n = limit;
  }
  cnb_pp[index][n - 1][0] = x;
  cnb_pp[index][n - 1][1] = y;
}

void sort_cnb(int key) {
  if (key < 1 || key > 4) return;
  int n = cnb_stored_count();
  bool exchanged = true;
  // Bubble sort: each pass settles the largest out-of-order pilot at the end, so the range shrinks
  // by one, and a pass with no exchange stops the sort.
  while (exchanged && n > 1) {
    exchanged = false;
    for (int p = 0; p + 1 < n; ++p)
      if (cnb_after(key, cnb_idx[p], cnb_idx[p + 1])) {
        std::swap(cnb_idx[p], cnb_idx[p + 1]);
        exchanged = true;
      }
    --n;
  }
}

int cnb_sort_key(int mode) {
  if (mode < 3 || mode > 7) return 0;
  // Modes 3..6 give keys 1..4, and mode 7 wraps to key 1.
  return (mode - 3) % 4 + 1;
}

void cnb_color(int n, float& red, float& green, float& blue) {
  // Built on the first call only, printing each entry: ten hues 36 apart at value 77 and chroma
  // 100, converted by tsthvc_c and hvcrgb.
  static const std::array<std::array<float, 3>, 10> table = [] {
    std::array<std::array<float, 3>, 10> t{};
    for (int i = 0; i < 10; ++i) {
      int hue = 36 * i, value = 77, chroma = 100, r = 0, g = 0, b = 0;
      tsthvc_c(hue, value, chroma, 1);
      hvcrgb(hue, value, chroma, r, g, b);
      std::printf("cnb_color %d %d %d %d %d %d\n", hue, value, chroma, r, g, b);
      t[static_cast<std::size_t>(i)] = {r / 255.0f, g / 255.0f, b / 255.0f};
    }
    return t;
  }();
  // The double modulo maps negative n into 0..9; for example, -3 gives 7.
  const auto& c = table[static_cast<std::size_t>(((n % 10) + 10) % 10)];
  red = c[0];
  green = c[1];
  blue = c[2];
}

int get_cnb_idx(int x, int y) {
  if (x <= MapRight - RColWid_3 || x >= MapRight || cnb_H <= 0) return -1;
  const int ym = windowInfo.height - y;
  // Rows count down from the map top less one row and 4 px. With MapHeight 600, cnb_H 20 and ym
  // 570, the row is (600-20-4-570)/20+1 = 1.
  const int row = (MapHeight - cnb_H - 4 - ym) / cnb_H + 1;
  if (row < 1 || row > nb_cnb_list || row > cnb_display_capacity) return -1;
  const int p = cnb_pos[row];
  if (p < 0 || p >= cnb_display_capacity) return -1;
  return cnb_idx[p];
}
