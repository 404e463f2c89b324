/*
 * Loads the interface language's splash bitmap as a texture and draws it at its own size, centred,
 * in a window-sized orthographic projection. load_splash must run before draw_splash, which draws
 * nothing while SplImg is empty. last_drawn keeps the last rectangle, so the position is printed
 * only when it changes.
 */
#include "analysis/gui/splash.h"

#include "analysis/gui/analysis_state.h"
#include "display/map_background.h"
#include "navigation/gui/display_start.h"
#include "platform/dlg/dlg.h"
#include "platform/fs/host_path.h"
#include "platform/wkit/image.h"
#include "state/display_globals.h"
#include "state/map_layout.h"
#include "support/log.h"

#include <GL/gl.h>

#include <cstdio>

namespace {

splash_place last_drawn{-1, -1, -1, -1};

} // namespace

std::string splash_file() {
  // With no program folder set, the current folder is used.
  const std::string folder = AppPath[0] != '\0' ? AppPath : ".\\";
  return folder + (LangFR != 0 ? "\\Splash_FR.bmp" : "\\Splash_EN.bmp");
}

void load_splash() {
  platform::wkit::free_image(SplImg);
  const std::string file = splash_file();
  std::printf("Splash screen : %s\n", escape_controls(file).c_str());
  std::string error;
  if (platform::wkit::load_image(platform::host_path(file), SplImg, false, &error)) {
    registerTexture(SplImg, splash_texture);
    // The reset makes the next draw print the new rectangle.
    last_drawn = {-1, -1, -1, -1};
    return;
  }
  platform::wkit::free_image(SplImg);
  char text[400];
  std::snprintf(text, sizeof text, LangFR != 0 ? "%s \nChargement de l'image impossible" : "%s \nImage not loaded",
                file.c_str());
  const auto reply = platform::dlg::message_box(AppName, text, platform::dlg::Buttons::ok, platform::dlg::Icon::warning);
  if (reply.by_default) log_message_f(std::string("Splash: ") + reply.note);
  log_error(text, 2);
}

splash_place splash_rectangle(int window_width, int window_height, int image_width, int image_height) {
  splash_place p;
  // Integer halves centre the image: a 1024 by 768 window and a 401 by 300 image give x 312..713
  // and y 234..534.
  p.x1 = window_width / 2 - image_width / 2;
  p.x2 = p.x1 + image_width;
  p.y1 = window_height / 2 - image_height / 2;
  p.y2 = p.y1 + image_height;
  return p;
}

void draw_splash() {
  if (SplImg.empty()) return;
  const int W = windowInfo.width, H = windowInfo.height;
  const splash_place p = splash_rectangle(W, H, SplImg.width, SplImg.height);
  glViewport(0, 0, W, H);
  glMatrixMode(GL_PROJECTION);
  // Both matrices are pushed here and popped at the end, so the map's projection is left as it
  // was.
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0, W, 0, H, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glBindTexture(GL_TEXTURE_2D, splash_texture);
  // Modulating with white keeps the texture's own colours; blending is off while the quad is drawn
  // and switched on after.
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glEnable(GL_TEXTURE_2D);
  glDisable(GL_BLEND);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  glBegin(GL_QUADS);
  glTexCoord2f(0, 0), glVertex2i(p.x1, p.y1);
  glTexCoord2f(1, 0), glVertex2i(p.x2, p.y1);
  glTexCoord2f(1, 1), glVertex2i(p.x2, p.y2);
  glTexCoord2f(0, 1), glVertex2i(p.x1, p.y2);
  glEnd();
  glDisable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, 0);
  glEnable(GL_BLEND);
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  if (p.x1 != last_drawn.x1 || p.y1 != last_drawn.y1 || p.x2 != last_drawn.x2 || p.y2 != last_drawn.y2) {
    std::printf("draw_splash X %d %d %d Y %d %d %d\n", SplImg.width, p.x1, p.x2, SplImg.height, p.y1, p.y2);
    last_drawn = p;
  }
}
