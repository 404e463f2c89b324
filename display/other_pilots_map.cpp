/*
 * Draws other pilots' trails and labels from the shared pilot store. Counts are clamped to the
 * store's capacities before any indexing, and a pilot is drawn only when both of its visibility
 * flags are nonzero. draw_cunimb sends each trail as one line strip in map coordinates;
 * draw_CN_labels projects each trail's newest point to pixels and draws its label within one
 * batch.
 */
#include "display/other_pilots_map.h"

#include "display/draw_label.h"
#include "display/label_batch.h"
#include "state/display_globals.h"
#include "state/map_view.h"
#include "state/other_pilots_display.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>

namespace {

int pilots_stored() { return std::clamp(nb_cnb, 0, cnb_display_capacity); }

} // namespace

bool cnb_on_map(int i) {
  return i >= 0 && i < pilots_stored() && cnb_vis[i][0] != 0 && cnb_vis[i][1] != 0;
}

std::string cnb_label_text(int i, int mode) {
  char text[32];
  // The ID and altitude share 32 bytes; snprintf truncates a longer text.
  if (mode == 2 || mode == 8)
    std::snprintf(text, sizeof text, "%s:%d", cnb_cn[i], cnb_alt[i] / 100);
  else
    std::snprintf(text, sizeof text, "%s", cnb_cn[i]);
  return text;
}

void draw_cunimb() {
  glEnable(GL_BLEND);
  glEnable(GL_LINE_SMOOTH);
  glLineWidth(2.0f);
  for (int i = 0; i < pilots_stored(); ++i) {
    if (!cnb_on_map(i)) continue;
    float r, g, b;
    cnb_color(i, r, g, b);
    glColor4f(r, g, b, 1.0f);
    glBegin(GL_LINE_STRIP);
    const int n = std::clamp(cnb_pts[i], 0, cnb_trail_capacity);
    for (int p = 0; p < n; ++p) {
      // With DBG set, every trail point is printed to standard output as it is sent.
      if (DBG != 0) std::printf("cnb %d %d %f %f\n", i, p, cnb_pp[i][p][0], cnb_pp[i][p][1]);
      glVertex2f(cnb_pp[i][p][0], cnb_pp[i][p][1]);
    }
    glEnd();
  }
  // Blending and smoothing end off and the width at 1, whatever they were before.
  glDisable(GL_BLEND);
  glDisable(GL_LINE_SMOOTH);
  glLineWidth(1.0f);
}

void draw_CN_labels() {
  // A zero or negative resolution gives no usable pixel position, so no labels are drawn.
  if (resol <= 0.0f) return;
  begin_label_batch();
  for (int i = 0; i < pilots_stored(); ++i) {
    const int n = std::clamp(cnb_pts[i], 0, cnb_trail_capacity);
    if (!cnb_on_map(i) || n == 0) continue;
    float rgb[3];
    cnb_color(i, rgb[0], rgb[1], rgb[2]);
    const float x = (cnb_pp[i][n - 1][0] - xwMmin) / resol + 0.5f;
    const float y = (cnb_pp[i][n - 1][1] - ywMmin) / resol + 0.5f;
    LabX = x;
    LabY = y;
    std::copy(rgb, rgb + 3, LabCol);
    draw_label(CnbLabelStyle, cnb_label_text(i, k_cnb).c_str());
  }
  end_label_batch();
}
