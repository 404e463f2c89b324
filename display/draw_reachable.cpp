/*
 * Draws the reach area from the published reach grid and keeps its planned vertex arrays between
 * frames. refresh_reach_picture compares keys of the current inputs with the keys the cached
 * arrays were planned from, replans the cells and the grey runs separately, and counts each
 * rebuild. draw_reachable then hands its drawing steps to a kept_picture and tells it something
 * changed when either count has moved or a colour differs. The debug crosses are drawn afresh
 * after it on every call.
 */
#include "display/draw_reachable.h"

#include "display/kept_picture.h"
#include "state/display_globals.h"
#include "state/flight_display.h"
#include "state/map_view.h"
#include "state/reach_display.h"
#include "state/reach_generation.h"

#include <GL/gl.h>

namespace {

constexpr float window_width = 1.5f; // px, outline and boundary
constexpr unsigned short window_stipple = 0x0FFF;
constexpr float grey[4] = {0.5f, 0.5f, 0.5f, 0.666f};
constexpr float reachable_green[4] = {0.0f, 1.0f, 0.0f, 0.25f};
constexpr float orange[4] = {1.0f, 0.5f, 0.0f, 0.5f};
constexpr float yellow[4] = {1.0f, 1.0f, 0.0f, 0.5f};
constexpr float green[4] = {0.0f, 1.0f, 0.0f, 0.5f};
constexpr float debug_boundary[4] = {0.5f, 0.0f, 0.25f, 1.0f};
// Indexed by a cell's state, 0 to 3.
constexpr float debug_state[4][4] = {{0, 0, 0, 1}, {0, 1, 0, 1}, {1, 0, 0, 1}, {1, 1, 1, 1}};
constexpr float debug_done[4] = {0, 0, 0, 1}, debug_running[4] = {1, 0, 1, 1};

// What the arrays were planned from.
struct cells_key {
  unsigned generation = 0;
  const float* ppp = nullptr;
  std::size_t size = 0;
  int n1 = 0, n2 = 0, step = 0, style = 0, safety = 0, done = 0;
  friend bool operator==(const cells_key&, const cells_key&) = default;
};
// For the non-grey styles the view bounds stay 0, so only the cells key decides.
struct grey_key {
  cells_key cells;
  float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  friend bool operator==(const grey_key&, const grey_key&) = default;
};

struct picture_cache {
  bool cells_valid = false, grey_valid = false;
  cells_key cells_from;
  grey_key grey_from;
  reach_cells_picture cells;
  vertex_list grey;
  reach_rebuild_counts counts;
} cache;

cells_key current_cells_key() {
  return {reach_generation, ppp_rch.data(), ppp_rch.size(), RcDim1, RcDim2, RchGri, DispReach, SftyH, ReachDone};
}

// v holds x, y pairs, so it has size/2 vertices, four for each quad.
void draw_quads(const vertex_list& v, const float (&c)[4]) {
  if (v.empty()) return;
  glColor4f(c[0], c[1], c[2], c[3]);
  glVertexPointer(2, GL_FLOAT, 0, v.data());
  glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(v.size() / 2));
}

// The layers are drawn in this order under blending, so each later layer lies over the earlier
// ones.
void draw_shading() {
  glEnable(GL_BLEND);
  draw_quads(cache.grey, grey);
  draw_quads(cache.cells.reachable, reachable_green);
  draw_quads(cache.cells.orange, orange);
  draw_quads(cache.cells.yellow, yellow);
  draw_quads(cache.cells.green, green);
  glDisable(GL_BLEND);
}

void draw_window_outline() {
  if (cache.cells.outline.empty()) return;
  glLineWidth(window_width);
  glColor4f(ColRng[0], ColRng[1], ColRng[2], 1.0f);
  // Saving the enable bits puts stippling and blending back as they were when the attributes are
  // popped.
  glPushAttrib(GL_ENABLE_BIT);
  glLineStipple(1, window_stipple);
  glEnable(GL_LINE_STIPPLE);
  glEnable(GL_BLEND);
  glVertexPointer(2, GL_FLOAT, 0, cache.cells.outline.data());
  glDrawArrays(GL_LINE_LOOP, 0, 4);
  glDisable(GL_LINE_STIPPLE);
  glPopAttrib();
}


// Each cell's state as two diagonals; an unknown state keeps the colour
// the cross before it left.
void draw_debug_crosses(const reach_grid_view& g) {
  if (g.state == nullptr) return;
  // Each diagonal reaches half of half_x and half of half_y from the cell centre in each
  // direction.
  const float qx = g.half_x() / 2.0f, qy = g.half_y() / 2.0f;
  glBegin(GL_LINES);
  // Steps by the grid step and stops one step short of the end of each dimension.
  for (int j = 0; j < g.n2 - g.step; j += g.step)
    for (int i = 0; i < g.n1 - g.step; i += g.step) {
      const int s = g.cell_state(i, j);
      if (s < 0) continue;
      if (s <= 3) glColor4fv(debug_state[s]);
      const float* c = g.cell(i, j);
      glVertex2f(c[0] - qx, c[1] - qy), glVertex2f(c[0] + qx, c[1] + qy);
      glVertex2f(c[0] - qx, c[1] + qy), glVertex2f(c[0] + qx, c[1] - qy);
      // Sets the colour that a following cross with a state above 3 inherits: debug_done once
      // ReachDone is set, else debug_running.
      glColor4fv(ReachDone != 0 ? debug_done : debug_running);
    }
  glEnd();
}

} // namespace

reach_grid_view published_reach_grid() {
  return {ppp_rch.data(), ppp_rch.size(), n_rch.data(), n_rch.size(), RcDim1, RcDim2, RchGri};
}

rgba reach_boundary_colour() {
  if (DBG != 0) return {debug_boundary[0], debug_boundary[1], debug_boundary[2], debug_boundary[3]};
  const bool beyond_next = Tgt_WP == Next_WP + 1 && z_NxtWP_LD > ZTrg;
  const float* c = beyond_next ? ColRngInv : ColRng;
  return {c[0], c[1], c[2], 1.0f};
}

reach_rebuild_counts reach_rebuilds() { return cache.counts; }

void refresh_reach_picture() {
  const cells_key ck = current_cells_key();
  const reach_grid_view g = published_reach_grid();
  // The cells are replanned when nothing is cached yet (at start, or after forget_reach_picture)
  // or when any key field differs.
  if (!cache.cells_valid || !(cache.cells_from == ck)) {
    cache.cells = plan_reach_cells(g, DispReach, SftyH, ReachDone != 0);
    cache.cells_from = ck, cache.cells_valid = true;
    ++cache.counts.cells;
  }
  // Only the grey styles follow the view.
  const bool grey_style = DispReach == reach_style_grey || DispReach == reach_style_grey_bands;
  // The grey key holds the cells key, so replanning the cells also replans the grey runs.
  const grey_key gk = grey_style ? grey_key{ck, xwMmin, xwMmax, ywMmin, ywMmax} : grey_key{ck};
  if (!cache.grey_valid || !(cache.grey_from == gk)) {
    cache.grey = plan_grey_runs(g, {xwMmin, xwMmax, ywMmin, ywMmax}, DispReach, ReachDone != 0);
    cache.grey_from = gk, cache.grey_valid = true;
    ++cache.counts.grey;
  }
}

// The rebuild counts are kept, so the next planning still raises them and draw_reachable sees the
// change.
void forget_reach_picture() {
  cache.cells_valid = cache.grey_valid = false;
  cache.cells = {};
  cache.grey.clear();
}

void draw_reachable() {
  refresh_reach_picture();
  // The arrays are kept on the graphics side until they are planned again
  // or their colours change.
  static struct {
    reach_rebuild_counts counts;
    rgba window, boundary;
    kept_picture picture;
  } kept;
  const rgba window{ColRng[0], ColRng[1], ColRng[2], 1.0f}, boundary = reach_boundary_colour();
  // Comparing counts rather than keys also covers forget_reach_picture, because the replanning
  // that follows it raises the counts.
  const bool changed = cache.counts.cells != kept.counts.cells || cache.counts.grey != kept.counts.grey ||
                       !(window == kept.window) || !(boundary == kept.boundary);
  kept.counts = cache.counts, kept.window = window, kept.boundary = boundary;
  kept.picture.draw(changed, [&] {
    // Pushing the client vertex-array state lets the lambda enable GL_VERTEX_ARRAY without leaving
    // it on for the caller.
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    draw_shading();
    draw_window_outline();
    glColor4f(boundary.r, boundary.g, boundary.b, boundary.a);
    if (!cache.cells.boundary.empty()) {
      glVertexPointer(2, GL_FLOAT, 0, cache.cells.boundary.data());
      // The boundary holds x, y pairs, taken two vertices for each segment.
      glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(cache.cells.boundary.size() / 2));
    }
    glPopClientAttrib();
  });
  const reach_grid_view g = published_reach_grid();
  // Drawn outside the kept picture, so the crosses follow the grid on every frame.
  if (DBG != 0 && g.usable()) draw_debug_crosses(g);
  glLineWidth(1.0f);
}
