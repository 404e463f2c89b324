#pragma once
// A form-window test: a form file read into the model and handed over to the
// window's store, laid out with fixed metrics (values 8 px a character, a 3 px
// inset, size 12) and the label face, without a window. Pointer helpers take
// window coordinates with y upwards, as the store keeps them.

#include "platform/wkit/text.h"
#include "platform/wkit/window.h"
#include "setup/form_create.h"
#include "setup/form_layout.h"
#include "setup/form_mouse.h"
#include "setup/form_window_store.h"
#include "tests/setup/form_fixture.h"
#include "tests/setup/form_metrics.h"

#include <string>
#include <vector>

namespace form_test {

inline std::vector<std::string> callbacks;
inline void record_callback(int ncla, int num, int val) {
  callbacks.push_back(std::to_string(ncla) + " " + std::to_string(num) + " " + std::to_string(val));
}

class window_fixture : public form_fixture {
protected:
  void SetUp() override {
    form_fixture::SetUp();
    frm_reset_window();
    callbacks.clear();
    set_frm_callback_hook(record_callback);
  }
  void TearDown() override {
    set_frm_callback_hook(nullptr);
    form_fixture::TearDown();
  }

  // Reads the form, hands it over and lays it out; false when it did not read.
  bool open_form(const std::string& text) {
    if (read_text(text) != 0) return false;
    set_opt(1, 12, 0);
    lay_out_with_fixed_metrics();
    return true;
  }
  // Inputs only, with OK and Cancel buttons.
  bool open_inputs(const std::string& items, const std::string& more = "") {
    return open_form("[General]\nTickSize = 12\n[Input-boxes]\n" + items + more +
                     "[Buttons]\n{ Pos=10,10; Size=60; Txt=OK; Type=OK }\n"
                     "{ Pos=100,10; Size=60; Txt=Cancel; Type=CANCEL }\n");
  }

  static int wy(int y) { return setup_form::windowInfo.height - y; } // to the kit's y
  static void press(int x, int y, int button = platform::wkit::button_left) {
    frm_mouseclick(0, platform::wkit::mouse_press, button, x, wy(y));
  }
  static void release(int x, int y, int button = platform::wkit::button_left) {
    frm_mouseclick(0, platform::wkit::mouse_release, button, x, wy(y));
  }
  static void click(int x, int y) {
    press(x, y);
    release(x, y);
  }
  // The middle of input i's box (0-based), at character position ch when given.
  static std::pair<int, int> box(int i, int ch = -1) {
    const auto& p = frmwin.inpt_pos[i];
    const int x = ch < 0 ? (p[0] + p[2]) / 2 : p[0] + frmwin.Yoffset + ch * frmwin.DxI + frmwin.DxI / 2;
    return {x, (p[1] + p[3]) / 2};
  }
  static void click_input(int i) {
    const auto [x, y] = box(i);
    click(x, y);
  }
  static void click_button(int b) {
    const auto& p = frmwin.butt_pos[b];
    click((p[0] + p[2]) / 2, (p[1] + p[3]) / 2);
  }
};

} // namespace form_test
