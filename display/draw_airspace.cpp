#include "display/draw_airspace.h"

#include "display/kept_picture.h"
#include "state/airspace_store.h"
#include "state/startup_state.h"
#include "state/shared_mod.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr float state_width = 4.5f;  // px, zones with a proximity state
constexpr float cursor_width = 4.0f; // px, zones under the cursor
constexpr float inactive_grey[4] = {0.4f, 0.4f, 0.4f, 0.666f};
constexpr float inactive_cursor_grey[4] = {0.4f, 0.4f, 0.4f, 0.8f};
constexpr float inside_red[4] = {1.0f, 0.1f, 0.1f, 1.0f};
constexpr float near_yellow[4] = {1.0f, 1.0f, 0.0f, 1.0f};

void set_rgba(airspace_stroke& s, const float* rgb, float alpha) {
  std::copy(rgb, rgb + 3, s.rgba);
  s.rgba[3] = alpha;
}

// The zone's class when it can be drawn at all: a class of the table that is
// selected, and a point range inside the store. -1 otherwise.
int drawable_class(int k) {
  const int c = AS_Zon[k][0], first = AS_Zon[k][1], last = AS_Zon[k][2];
  if (c < 0 || c >= as_store_classes || AS_Sel[c] == 0) return -1;
  if (first < 0 || last < first || last >= as_store_points) return -1;
  return c;
}

void set_points(airspace_stroke& s, int k) {
  s.first = AS_Zon[k][1];
  s.count = AS_Zon[k][2] - AS_Zon[k][1] + 1;
}

void plan_zone(int k, long long second, std::vector<airspace_stroke>& strokes) {
  const int c = drawable_class(k);
  if (c < 0) return;
  const int state = AS_Trig[k];
  if (state == as_trig_none && AS_ShoAct != 0) return;
  airspace_stroke s;
  set_points(s, k);
  s.width = state != as_trig_none ? state_width : static_cast<float>(AS_SP[c][1]);
  const int b = airspace_base_state(state);
  if (AS_Act[k] == 0)
    std::copy(inactive_grey, inactive_grey + 4, s.rgba);
  else if (b == as_trig_near)
    second % 2 != 0 ? set_rgba(s, OrangeCol, 1.0f) : set_rgba(s, near_yellow, 1.0f);
  else if (b > 0)
    std::copy(inside_red, inside_red + 4, s.rgba);
  else
    set_rgba(s, AS_Col[c], 1.0f);
  s.dashed = AS_SP[c][0] != 0;
  strokes.push_back(s);
}

void plan_cursor_zone(int k, std::vector<airspace_stroke>& strokes) {
  const int c = drawable_class(k);
  if (c < 0) return;
  airspace_stroke s;
  set_points(s, k);
  s.width = cursor_width;
  if (AS_Act[k] != 0)
    set_rgba(s, AS_Col[c], 1.0f);
  else
    std::copy(inactive_cursor_grey, inactive_cursor_grey + 4, s.rgba);
  strokes.push_back(s);
}

bool same_stroke(const airspace_stroke& a, const airspace_stroke& b) {
  return a.first == b.first && a.count == b.count && a.width == b.width && a.dashed == b.dashed &&
         std::equal(a.rgba, a.rgba + 4, b.rgba);
}

bool same_strokes(const std::vector<airspace_stroke>& a, const std::vector<airspace_stroke>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), same_stroke);
}

// Points of AS_Pt the strokes read: 0 up to the last one.
int points_used(const std::vector<airspace_stroke>& strokes) {
  int used = 0;
  for (const airspace_stroke& s : strokes) used = std::max(used, s.first + s.count);
  return used;
}

bool same_points(const std::vector<airspace_stroke>& strokes, const std::vector<float>& points) {
  const std::size_t n = 2 * static_cast<std::size_t>(points_used(strokes));
  return points.size() == n && std::memcmp(points.data(), &AS_Pt[0][0], n * sizeof(float)) == 0;
}

// What the kept outlines were recorded from.
struct kept_airspace {
  std::vector<airspace_stroke> strokes;
  std::vector<float> points; // AS_Pt as x, y pairs, up to the last point used
  kept_picture picture;
} kept;

// A run of solid strokes of one width as separate segments with their
// colours: one primitive that GL rasterises as the strips one by one.
void add_segments(const airspace_stroke& s, std::vector<float>& xy, std::vector<float>& colours) {
  for (int p = s.first; p + 1 < s.first + s.count; ++p) {
    xy.insert(xy.end(), {AS_Pt[p][0], AS_Pt[p][1], AS_Pt[p + 1][0], AS_Pt[p + 1][1]});
    colours.insert(colours.end(), s.rgba, s.rgba + 4);
    colours.insert(colours.end(), s.rgba, s.rgba + 4);
  }
}

// Consecutive solid strokes of one width go as one primitive; a dashed
// stroke stays a strip, as its pattern runs on along it.
void record_strokes(const std::vector<airspace_stroke>& strokes) {
  glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_LINE_BIT | GL_CURRENT_BIT);
  glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
  glEnable(GL_LINE_SMOOTH);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnableClientState(GL_VERTEX_ARRAY);
  glLineStipple(1, airspace_dash_pattern);
  std::vector<float> xy, colours;
  for (std::size_t k = 0; k < strokes.size();) {
    const airspace_stroke& s = strokes[k];
    glLineWidth(s.width);
    if (s.dashed) {
      glColor4fv(s.rgba);
      glEnable(GL_LINE_STIPPLE);
      glVertexPointer(2, GL_FLOAT, 0, AS_Pt);
      glDrawArrays(GL_LINE_STRIP, s.first, s.count);
      glDisable(GL_LINE_STIPPLE);
      ++k;
      continue;
    }
    xy.clear(), colours.clear();
    for (; k < strokes.size() && !strokes[k].dashed && strokes[k].width == s.width; ++k)
      add_segments(strokes[k], xy, colours);
    if (xy.empty()) continue;
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, xy.data());
    glColorPointer(4, GL_FLOAT, 0, colours.data());
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(xy.size() / 2));
    glDisableClientState(GL_COLOR_ARRAY);
  }
  glPopClientAttrib();
  glPopAttrib();
}

} // namespace

void plan_airspace_strokes(long long second, std::vector<airspace_stroke>& strokes) {
  strokes.clear();
  const int nz = std::clamp(AS_Nbzon, 0, as_store_zones);
  for (int k = 0; k < nz; ++k) plan_zone(k, second, strokes);
  const int listed = std::clamp(cur_zon, 0, as_cursor_slots);
  for (int n = 0; n < listed; ++n)
    if (CZ[n] >= 0 && CZ[n] < nz) plan_cursor_zone(CZ[n], strokes);
}

unsigned airspace_recordings() { return kept.picture.recordings(); }

void draw_airspace() {
  static std::vector<airspace_stroke> strokes; // kept between frames: no allocation per frame
  plan_airspace_strokes(static_cast<long long>(CurrentTime), strokes);
  if (strokes.empty()) return;
  const bool changed = !same_strokes(strokes, kept.strokes) || !same_points(strokes, kept.points);
  if (changed) {
    kept.strokes = strokes;
    const float* first = &AS_Pt[0][0];
    kept.points.assign(first, first + 2 * static_cast<std::size_t>(points_used(strokes)));
  }
  kept.picture.draw(changed, [] { record_strokes(kept.strokes); });
}
