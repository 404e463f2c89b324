/*
 * Tests whether a window cell is a mountain pass and walks toward a better pass nearby.
 * saddle_smooth averages the terrain into the block lattice and colours it. trace_pass_lines then
 * reads two ridge lines and two valley lines, of two steps each, off the block heights. is_saddle
 * stores their directions in sad001 and their block positions in the pass picture arrays.
 * find_saddle alternates ridge and valley walks, and each walk calls is_saddle on every cell it
 * tries, so sad001 and the picture describe the last cell tested.
 */
#include "reach/mountain_pass.h"

#include "reach/pass_contours.h"
#include "state/pass_arrays.h"
#include "terrain/altitude.h"
#include "terrain/ground_height.h"
#include "terrain/terrain_records.h"

#include <cstdio>

namespace {

// Offsets of directions 1..8 along the first and second index; entry 0 is no offset.
constexpr int dir_a[9] = {0, 0, 1, 1, 1, 0, -1, -1, -1};
constexpr int dir_b[9] = {0, 1, 1, 0, -1, -1, -1, 0, 1};
constexpr int block_cells = 3;     // a block is 3 x 3 cells
constexpr int edge_margin = 10;    // cells between the tested cell and the window's edge
constexpr float height_margin = 5.0f; // m above (below) the pass that a ridge (valley) must reach
constexpr float ninth = 0.11111111f;
constexpr int ridge_attempts = 4, valley_attempts = 6, walk_cycles = 4;

// Folds any k from -7 upward onto 1..8, so that 0 becomes 8 ((0 + 7) % 8 + 1) and 9 becomes 1.
int cyclic(int k) { return (k + 7) % 8 + 1; }

// Map x of window cell i, less dxy_c_s2, taken back from x_scn_mx because i counts westward;
// map_y_of counts j northward.
float map_x_of(int i) { return trn001.x_scn_mx - (dxy_c * static_cast<float>(trn001.i_00 - 1 + i) - dxy_c_s2); }
float map_y_of(int j) { return dxy_c * static_cast<float>(trn001.j_00 - 1 + j) - dxy_c_s2; }

// Ten cells is what saddle_smooth reads: the outer blocks are centred 9 cells out and average one
// cell further, so cell i needs i - 10 >= 1 and i + 10 <= ni_00.
bool inside_margin(int i, int j) {
  return i >= edge_margin + 1 && i <= trn001.ni_00 - edge_margin && j >= edge_margin + 1 &&
         j <= trn001.nj_00 - edge_margin;
}

float block_height(int a, int b) { return saddle_pp(2, a, b); }

// One step of a ridge (valley) line: over the fan of direction k from block
// (a0, b0), the highest (lowest) block beyond the running extreme, which holds
// the integer part of the last block taken. 0 when none qualifies.
int fan_step(int k, int a0, int b0, int extreme, bool highest) {
  // Each member must beat the extreme left by the one before, so the last member taken is the most
  // extreme. The extreme is truncated, so with heights 105.7 and then 105.2, the second still wins
  // because it tops 105.
  int found = pass_no_step;
  for (int m = -1; m <= 1; ++m) {
    const float h = block_height(a0 + idd(m, k), b0 + jdd(m, k));
    if (highest ? h > static_cast<float>(extreme) : h < static_cast<float>(extreme)) {
      extreme = static_cast<int>(h);
      found = cyclic(k + m);
    }
  }
  return found;
}

// A ridge (valley) line: directions of its first and second steps.
struct pass_line {
  int first = pass_no_step, second = pass_no_step;
};

// Records the three block positions of a line that has both steps: the centre, the first block,
// and the second block offset from the first. It then marks row r of complete.
void write_line(pass_line_points& pp, std::array<int, 3>& complete, int r, const pass_line& l) {
  if (l.second == pass_no_step) return;
  const int a1 = dir_a[l.first], b1 = dir_b[l.first];
  const int a2 = a1 + dir_a[l.second], b2 = b1 + dir_b[l.second];
  const int pa[3] = {0, a1, a2}, pb[3] = {0, b1, b2};
  for (int p = 0; p < 3; ++p) {
    pp(0, p, r) = saddle_pp(0, pa[p], pb[p]);
    pp(1, p, r) = saddle_pp(1, pa[p], pb[p]);
  }
  complete[r] = 1;
}

void clear_pass_picture() {
  val_pp = pass_line_points{};
  rdg_pp = pass_line_points{};
  nn_hi.fill(0);
  nn_lo.fill(0);
  saddle_pp = pass_block_values<3>{};
  // The value 0.5 in every channel is the same grey that saddle_smooth gives a block level with
  // the centre.
  saddle_cc.v.fill(0.5f);
}

// The lines of the first ring and their steps.
void trace_pass_lines(pass_line ridge[3], pass_line valley[3]) {
  const float z0 = block_height(0, 0);
  int hi = static_cast<int>(z0 + height_margin), lo = static_cast<int>(z0 - height_margin);
  for (int k = 1; k <= 8; ++k) {
    const float h = block_height(dir_a[k], dir_b[k]);
    if (h < static_cast<float>(lo)) {
      lo = static_cast<int>(h);
      valley[1].first = k;
    } else if (h > static_cast<float>(hi)) {
      hi = static_cast<int>(h);
      ridge[1].first = k;
    }
  }
  if (ridge[1].first != pass_no_step)
    ridge[2].first = fan_step(no_opp(ridge[1].first), 0, 0, static_cast<int>(z0 + height_margin), true);
  if (valley[1].first != pass_no_step)
    valley[2].first = fan_step(no_opp(valley[1].first), 0, 0, static_cast<int>(z0 - height_margin), false);
  for (int r = 1; r <= 2; ++r) {
    const int k = ridge[r].first;
    // A ridge's second step only has to top the truncated centre height, whereas a valley's second
    // step (below) must fall 5 m below its own first block.
    if (k != pass_no_step) ridge[r].second = fan_step(k, dir_a[k], dir_b[k], static_cast<int>(z0), true);
  }
  for (int r = 1; r <= 2; ++r) {
    const int k = valley[r].first;
    if (k == pass_no_step) continue;
    const int start = static_cast<int>(block_height(dir_a[k], dir_b[k])) - static_cast<int>(height_margin);
    valley[r].second = fan_step(k, dir_a[k], dir_b[k], start, false);
  }
}

// The ridge (valley) walk of find_saddle: moves to a neighbouring cell on a
// line while it is lower (higher) and a pass. True when no neighbour on the
// two lines is lower (higher) within the attempts.
bool walk(int& i, int& j, int dir[2][3], bool ridge) {
  // A lower (higher) neighbour that is not a pass leaves both the cell and dir unchanged. Later
  // attempts then repeat the same test, and the walk ends false.
  const int attempts = ridge ? ridge_attempts : valley_attempts;
  const int kind = ridge ? 0 : 1;
  for (int n = 0; n < attempts; ++n) {
    const int k1 = dir[kind][1], k2 = dir[kind][2];
    const float z = altitude::zp(i, j);
    const float z1 = altitude::zp(i + dir_a[k1], j + dir_b[k1]);
    const float z2 = altitude::zp(i + dir_a[k2], j + dir_b[k2]);
    std::printf("%s %d %d %g %g %g\n", ridge ? "R" : "V", i, j, z, z1, z2);
    const auto beyond = [&](float zn) { return ridge ? zn < z : zn > z; };
    int k = 0;
    if (beyond(z1)) k = k1;
    else if (beyond(z2)) k = k2;
    else return true;
    const int in = i + dir_a[k], jn = j + dir_b[k];
    // is_saddle overwrites sad001 and the picture even when it fails. Only a found pass moves the
    // walk and reloads the first steps of both lines from sad001.
    if (is_saddle(in, jn) == pass_found) {
      i = in, j = jn;
      for (int r = 1; r <= 2; ++r) dir[0][r] = sad001.no_hi(1, r), dir[1][r] = sad001.no_lo(1, r);
      std::printf("%s %d %d\n", ridge ? "RIDGE" : "VALLEY", i, j);
    }
  }
  return false;
}

} // namespace

int pass_direction_a(int k) { return dir_a[cyclic(k)]; }
int pass_direction_b(int k) { return dir_b[cyclic(k)]; }
int no_opp(int k) { return cyclic(k + 4); }
int idd(int m, int k) { return dir_a[cyclic(k + m)]; }
int jdd(int m, int k) { return dir_b[cyclic(k + m)]; }

void saddle_smooth(int i0, int j0) {
  for (int b = -pass_lattice_half; b <= pass_lattice_half; ++b)
    for (int a = -pass_lattice_half; a <= pass_lattice_half; ++a) {
      const int ic = i0 + block_cells * a, jc = j0 + block_cells * b;
      float sum = 0.0f;
      for (int dj = -1; dj <= 1; ++dj)
        for (int di = -1; di <= 1; ++di) sum += altitude::zp(ic + di, jc + dj);
      saddle_pp(0, a, b) = map_x_of(ic);
      saddle_pp(1, a, b) = map_y_of(jc);
      saddle_pp(2, a, b) = sum * ninth;
    }
  const float z0 = block_height(0, 0);
  // The centre block has d = 0, so dzmax ends at 0 or above and dzmin at 0 or below. A side with
  // no higher (lower) block keeps the scale at 1 rather than dividing by zero.
  float dzmax = -10000.0f, dzmin = 10000.0f;
  for (int b = -pass_lattice_half; b <= pass_lattice_half; ++b)
    for (int a = -pass_lattice_half; a <= pass_lattice_half; ++a) {
      const float d = block_height(a, b) - z0;
      if (d > dzmax) dzmax = d;
      if (d < dzmin) dzmin = d;
    }
  const float up = dzmax > 0.0f ? 1.0f / dzmax : 1.0f;
  const float down = dzmin < 0.0f ? -1.0f / dzmin : 1.0f;
  for (int b = -pass_lattice_half; b <= pass_lattice_half; ++b)
    for (int a = -pass_lattice_half; a <= pass_lattice_half; ++a) {
      const float d = block_height(a, b) - z0;
      // The highest block gets channel 0 = 1 and channels 1 and 2 = 0.1, and the lowest block is
      // the mirror image in channel 2. With dzmax = 20, a block 10 m up gets 0.75, 0.3, 0.3. When
      // d = 0 the else branch runs and the block stays grey.
      if (d > 0.0f) {
        saddle_cc(0, a, b) = 0.5f + 0.5f * up * d;
        saddle_cc(1, a, b) = saddle_cc(2, a, b) = 0.5f - 0.4f * up * d;
      } else {
        saddle_cc(0, a, b) = saddle_cc(1, a, b) = 0.5f + 0.4f * down * d;
        saddle_cc(2, a, b) = 0.5f - 0.5f * down * d;
      }
      saddle_cc(3, a, b) = 0.5f;
    }
  std::printf("saddle %g %g %g %g %g %g\n", saddle_pp(0, 0, 0), saddle_pp(1, 0, 0), z0, saddle_cc(0, 0, 0),
              saddle_cc(1, 0, 0), saddle_cc(2, 0, 0));
}

int is_saddle(int is0, int js0) {
  // The picture is cleared before the edge test, so a cell too near the edge leaves it empty.
  clear_pass_picture();
  if (!inside_margin(is0, js0)) return pass_too_near_edge;
  saddle_smooth(is0, js0);
  contours(is0, js0);
  sad001 = sad001_t{};
  pass_line ridge[3], valley[3];
  trace_pass_lines(ridge, valley);
  int complete = 0;
  for (int r = 1; r <= 2; ++r) {
    sad001.no_hi(1, r) = ridge[r].first, sad001.no_hi(2, r) = ridge[r].second;
    sad001.no_lo(1, r) = valley[r].first, sad001.no_lo(2, r) = valley[r].second;
    // A line counts only when it has a second step, which requires a first. A total of 4 means
    // both ridges and both valleys are complete.
    complete += (ridge[r].second != pass_no_step) + (valley[r].second != pass_no_step);
    write_line(rdg_pp, nn_hi, r, ridge[r]);
    write_line(val_pp, nn_lo, r, valley[r]);
  }
  return complete == 4 ? pass_found : pass_not_found;
}

int find_saddle(int& is00, int& js00, float& z00) {
  // Returns 1 whether or not the start cell is a pass.
  if (is_saddle(is00, js00) != pass_found) return 1;
  std::printf("IN %d %d %d %d %d %d\n", is00, js00, sad001.no_hi(1, 1), sad001.no_hi(1, 2), sad001.no_lo(1, 1),
              sad001.no_lo(1, 2));
  // dir[0][r]: ridge line r's first step; dir[1][r]: valley line r's.
  int dir[2][3] = {};
  for (int r = 1; r <= 2; ++r) dir[0][r] = sad001.no_hi(1, r), dir[1][r] = sad001.no_lo(1, r);
  int i = is00, j = js00;
  bool ridge_ok = false, valley_ok = false;
  // The cell carries over between cycles, but only the flags of the last cycle decide. The final
  // is_saddle also refills the picture and sad001 for the accepted cell, and z00 is that cell's
  // unsmoothed height.
  for (int cycle = 0; cycle < walk_cycles; ++cycle) {
    ridge_ok = walk(i, j, dir, true);
    valley_ok = walk(i, j, dir, false);
  }
  if (ridge_ok && valley_ok && is_saddle(i, j) == pass_found) {
    std::printf("OUT %d %d\n", i, j);
    is00 = i, js00 = j;
    z00 = altitude::zp(i, j);
  }
  return 1;
}
