#include "display/draw_airspace.h"

#include "state/airspace_store.h"
#include "state/startup_state.h"
#include "state/shared_mod.h"

#include <GL/gl.h>

#include <algorithm>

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

} // namespace

void plan_airspace_strokes(long long second, std::vector<airspace_stroke>& strokes) {
  strokes.clear();
  const int nz = std::clamp(AS_Nbzon, 0, as_store_zones);
  for (int k = 0; k < nz; ++k) plan_zone(k, second, strokes);
  const int listed = std::clamp(cur_zon, 0, as_cursor_slots);
  for (int n = 0; n < listed; ++n)
    if (CZ[n] >= 0 && CZ[n] < nz) plan_cursor_zone(CZ[n], strokes);
}

void draw_airspace() {
  static std::vector<airspace_stroke> strokes; // kept between frames: no allocation per frame
  plan_airspace_strokes(static_cast<long long>(CurrentTime), strokes);
  if (strokes.empty()) return;

  glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_LINE_BIT | GL_CURRENT_BIT);
  glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
  glEnable(GL_LINE_SMOOTH);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(2, GL_FLOAT, 0, AS_Pt);
  glLineStipple(1, airspace_dash_pattern);
  for (const airspace_stroke& s : strokes) {
    glLineWidth(s.width);
    glColor4fv(s.rgba);
    if (s.dashed) glEnable(GL_LINE_STIPPLE);
    glDrawArrays(GL_LINE_STRIP, s.first, s.count);
    if (s.dashed) glDisable(GL_LINE_STIPPLE);
  }
  glPopClientAttrib();
  glPopAttrib();
}
