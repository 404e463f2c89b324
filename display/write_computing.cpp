/*
 * Draws the progress overlay. write_computing turns Progress into the two kept texts through
 * update_computing_texts, fills a translucent grey bar that starts a quarter of the way across the
 * window, and centres the joined line of text on that bar. A percentage rewrites only the percent
 * text. A stage code replaces the stage text, in English or French as LangFR says, and empties the
 * percent text, so the stage stays on screen through later percentage frames.
 */
#include "display/write_computing.h"

#include "display/panel_gl.h"
#include "platform/wkit/text.h"
#include "state/display_fonts.h"
#include "state/display_globals.h"
#include "state/map_layout.h"
#include "state/startup_state.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>

char cmsg[computing_stage_size] = "Computing...";
char pcmsg[16] = "100%";
char RchMsg[reach_message_size];

namespace {

// Pixel layout: the bar runs from y 5 to 55, the text is centred on y 30, and the font size is 32.
constexpr int line_points = 32, bar_bottom = 5, bar_top = 55, line_centre = 30;

struct stage_text {
  int code;
  const char* english;
  const char* french; // Windows-1252
};
constexpr stage_text stages[] = {
    {-1, "Computing: ", "Calcul en cours :"},
    {-2, "Topography computing", "Calcul de la topographie"},
    {-3, "Reading files", "Lecture des fichiers"},
    {-4, "Relief shading", "Ombrage"},
    {-5, "Downloading, please wait", "T\xE9l\xE9" "chargement en cours, veuillez patienter"},
    {-6, "Pre-computing Airspace", "Pr\xE9-calcul de l'Espace A\xE9rien"},
};

void set_stage(std::string_view text) {
  // Copies at most text.size() characters; snprintf cuts the text to fit cmsg with its NUL, so a
  // long reach text is truncated.
  std::snprintf(cmsg, sizeof cmsg, "%.*s", static_cast<int>(text.size()), text.data());
}

} // namespace

int update_computing_texts(int progress, bool french, std::string_view reach_text) {
  if (progress >= 0) {
    std::snprintf(pcmsg, sizeof pcmsg, " %3d%%", progress);
    return progress;
  }
  if (progress == reach_stage) {
    set_stage(reach_text);
    pcmsg[0] = '\0';
    return 100;
  }
  // An unknown negative code leaves both texts as they were and gives an empty bar (0).
  for (const stage_text& s : stages) {
    if (s.code != progress) continue;
    set_stage(french ? s.french : s.english);
    pcmsg[0] = '\0';
  }
  return 0;
}

std::string computing_line() { return std::string(cmsg) + " " + pcmsg; }

int computing_bar_right(int window_width, int percent) {
  // Multiplying before dividing keeps precision. Example: W 800 and p 50 give 200 + 50 * 800 / 200
  // = 400, so the bar spans 200..400; p 100 reaches 600.
  return window_width / 4 + std::clamp(percent, 0, 100) * window_width / 200;
}

void reset_computing_texts() {
  set_stage("Computing...");
  std::snprintf(pcmsg, sizeof pcmsg, "100%%");
}

int write_computing() {
  const int w = windowInfo.width;
  const int percent = update_computing_texts(Progress, LangFR != 0, RchMsg);
  const std::string text = computing_line();
  panel_gl::pixel_panel panel(0, 0, MapWid, MapHeight);
  glEnable(GL_BLEND);
  glColor4f(0.7f, 0.7f, 0.7f, 0.66666f);
  panel_gl::filled_rect(w / 4, bar_bottom, computing_bar_right(w, percent), bar_top);
  platform::wkit::set_font_size(line_points);
  const platform::wkit::TextBox t = platform::wkit::text_box(Font, text);
  glColor4f(0, 0, 0, 1);
  // The text is centred on the window's middle and on line_centre by subtracting half of its
  // measured box.
  panel_gl::text_at(Font, w / 2 - t.width / 2, line_centre - t.height / 2, text);
  glDisable(GL_BLEND);
  return 0;
}
