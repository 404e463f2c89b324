#pragma once
// The handed-over form laid out as the setup tests expect it: values 8 px a
// character, a 3 px inset and the label face, without a window.

#include "platform/wkit/text.h"
#include "setup/form_create.h"
#include "setup/form_layout.h"
#include "setup/form_window_store.h"

#include <string>

namespace form_test {

inline void lay_out_with_fixed_metrics() {
  load_form();
  std::string error;
  frmwin.Txt_Font = platform::wkit::load_font("arial.ttf", &error);
  frmwin.DxI = 8;
  frmwin.Yoffset = 3;
  form_setup();
}

} // namespace form_test
