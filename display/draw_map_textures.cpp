/*
 * Clips the background image's rectangle to the world window and draws it as one quad textured
 * with map_texture. The texture coordinates are trimmed in the same proportion, so the image stays
 * in place. The image is taken as the shading grid (X_Ori, Y_Ori, X_Dim, Y_Dim) when shading is on
 * and done; otherwise it runs from the origin, mapx by mapy.
 */
#include "display/draw_map_textures.h"

#include "display/map_background.h"
#include "display/map_projection.h"
#include "display/projection.h"
#include "state/display_globals.h"
#include "state/map_background.h"
#include "state/map_view.h"

#include <GL/gl.h>

#include <algorithm>

background_quad plan_map_textures() {
  const bool shading = ReliefShading != 0 && ShadingDone != 0;
  const float left = shading ? X_Ori : 0.0f, bottom = shading ? Y_Ori : 0.0f;
  const float width = shading ? X_Dim : mapx, height = shading ? Y_Dim : mapy;
  background_quad q;
  q.x0 = std::max(xwMmin, left);
  q.x1 = std::min(xwMmax, left + width);
  q.y0 = std::max(ywMmin, bottom);
  q.y1 = std::min(ywMmax, bottom + height);
  // A zero or negative width or height returns before the divisions below.
  q.visible = width > 0.0f && height > 0.0f && q.x1 > q.x0 && q.y1 > q.y0;
  if (!q.visible) return q;
  // Worked: left 0, width 1000 and a window from 250 to 750 give s0 = 0.25 and s1 = 0.75.
  q.s0 = (q.x0 - left) / width, q.s1 = (q.x1 - left) / width;
  q.t0 = (q.y0 - bottom) / height, q.t1 = (q.y1 - bottom) / height;
  return q;
}

void draw_map_textures() {
  set2DMatrix(world_map);
  const background_quad q = plan_map_textures();
  if (!q.visible) return;
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glBindTexture(GL_TEXTURE_2D, map_texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  glEnable(GL_TEXTURE_2D);
  glDisable(GL_BLEND);
  glBegin(GL_QUADS);
  glTexCoord2f(q.s0, q.t0), glVertex2f(q.x0, q.y0);
  glTexCoord2f(q.s1, q.t0), glVertex2f(q.x1, q.y0);
  glTexCoord2f(q.s1, q.t1), glVertex2f(q.x1, q.y1);
  glTexCoord2f(q.s0, q.t1), glVertex2f(q.x0, q.y1);
  glEnd();
  glDisable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, 0);
}
