/*
 * Opens and runs the form's window. frm_start_graphics must come first: it copies the font name
 * and title, loads both fonts, measures the input metrics, lays out the form, creates the window
 * and attaches the callbacks. frm_do_graphics then shows the window and blocks in the kit's main
 * loop until a button or frm_window's close path ends it. The id and the exit status pass between
 * them through windowInfo and frmwin.
 */
#include "setup/form_window.h"

#include "platform/wkit/text.h"
#include "platform/wkit/window.h"
#include "setup/form_draw.h"
#include "setup/form_keys.h"
#include "setup/form_layout.h"
#include "setup/form_mouse.h"
#include "setup/form_window_store.h"
#include "support/log.h"
#include "support/program_folder.h"

#include <GL/gl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace wkit = platform::wkit;
using setup_form::windowInfo;

namespace {

constexpr std::size_t font_name_len = 127;

// The face of `name`, else "arial.ttf" with the log line of `which`.
wkit::Font* load_or_arial(const std::string& name, const char* which) {
  std::string error;
  if (wkit::Font* f = wkit::load_font(name, &error)) return f;
  log_message_f("************* " + std::string(which) + " : " + keep_slashes(name) +
                " could not be loaded - arial.ttf selected *************");
  frmwin.font_name = "arial.ttf";
  return wkit::load_font(frmwin.font_name, &error);
}

void measure_fonts() {
  wkit::set_font_size(frmwin.font_size);
  wkit::set_font_kerning(true);
  frmwin.Txt_Font = load_or_arial(frmwin.font_name, "Txt_Font");
  frmwin.Inp_Font = load_or_arial("cour.ttf", "Inp_Font");
  wkit::set_font_size(frmwin.font_size);
  // DxI becomes the width of "0" in the input font and Yoffset the depth of "_". Either keeps its
  // previous value when its measure is not positive.
  const int dx = wkit::text_box(frmwin.Inp_Font, "0").width;
  const int yo = std::abs(wkit::text_box(frmwin.Inp_Font, "_").y_offset);
  if (dx > 0) frmwin.DxI = dx;
  if (yo > 0) frmwin.Yoffset = yo;
}

wkit::Callbacks form_callbacks() {
  wkit::Callbacks cb;
  cb.window = frm_window;
  cb.display = frm_draw;
  cb.reshape = frm_reshape;
  cb.key = frm_KdbHookProc; // the window's own keys: keys typed elsewhere never reach the form
  cb.mouse_click = frm_mouseclick;
  cb.mouse_move = frm_mousemove;
  cb.mouse_drag = frm_mousedrag;
  cb.mouse_entry = frm_mouseentry;
  return cb;
}

} // namespace

int frm_start_graphics(std::string_view font_file, std::string_view title) {
  // Both strings are cut to 127 characters, so a 200-character title keeps its first 127.
  frmwin.font_name = std::string(font_file.substr(0, std::min(font_file.size(), font_name_len)));
  frmwin.Title = std::string(title.substr(0, std::min(title.size(), font_name_len)));
  measure_fonts();
  form_setup();
  wkit::WindowStyle style;
  style.sizing_border = false;
  style.close_button = frmwin.ActWin != 0; // a form that is not Active is left through its buttons
  std::string error;
  // Uses windowInfo's position and size as form_setup left them.
  const int id = wkit::create_window(frmwin.Title, windowInfo.x, windowInfo.y, windowInfo.width, windowInfo.height,
                                     style, &error);
  if (id == 0) {
    log_message_f("Form window: " + keep_slashes(error));
    return 0;
  }
  windowInfo.id = id;
  setup_form::hInstance = static_cast<std::uintptr_t>(getpid());
  frmwin.hwnd = wkit::native_handle(id);
  if (frmwin.hwnd == 0) log_message_f("hwnd 0");
  if (!wkit::set_icon(id, get_inst_path() + "brelvin_icon.png", &error))
    log_message_f("LoadIcon Error: " + keep_slashes(error));
  wkit::raise_window(id);
  if (frmwin.DEBUG) std::printf("SetForegroundWindow %d\n", id);
  wkit::set_callbacks(id, form_callbacks());
  return id;
}

int frm_do_graphics() {
  if (windowInfo.id == 0) return 0;
  wkit::show_window(windowInfo.id);
  // loop_ended is cleared before every run; the return is whatever ExitStat the closing path set,
  // such as exit_closed.
  frmwin.loop_ended = false;
  wkit::main_loop();
  wkit::hide_window(windowInfo.id);
  return frmwin.ExitStat;
}

void frm_window(int window, int state) {
  if (state == 1) {
    // State 1, the window just created, sets smoothing, alpha blending and a white clear colour.
    glShadeModel(GL_SMOOTH);
    glDepthFunc(GL_LEQUAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glEnable(GL_POLYGON_SMOOTH);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    return;
  }
  if (state != 0 || frmwin.ActWin == 0) return; // without a close button only the form's buttons close it
  // Clearing windowInfo.id makes a later frm_do_graphics return 0 at once. ExitStat is set before
  // end_form_loop, so the run returns exit_closed.
  frm_StartKbdHook(0);
  wkit::destroy_window(window);
  windowInfo.id = 0;
  frmwin.ExitStat = exit_closed;
  end_form_loop();
}
