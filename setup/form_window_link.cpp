#include "setup/form_window_link.h"

namespace {

class no_window final : public form_window_store {
public:
  void set_inpt_val(int, int, float, std::string_view) override {}
  void set_inpt_props(int, std::string_view, int, int, std::string_view, int) override {}
  void set_subt(int, std::string_view, int) override {}
  // Returns 0 and leaves the outputs untouched, so callers keep their own values.
  int get_box_val(int, int&, float&, std::string&) override { return 0; }
};

no_window stand_in;
form_window_store* current_store = &stand_in;
check_values_app_fn check_hook = nullptr;
frm_callback_fn callback_hook = nullptr;
check_form_app_fn form_check_hook = nullptr;

} // namespace

void set_form_window_store(form_window_store* store) { current_store = store ? store : &stand_in; }
form_window_store& form_window() { return *current_store; }

void set_check_values_app_hook(check_values_app_fn hook) { check_hook = hook; }
void set_frm_callback_hook(frm_callback_fn hook) { callback_hook = hook; }
void set_check_form_app_hook(check_form_app_fn hook) { form_check_hook = hook; }

int check_values_app(int n, const std::string& nam, int& ival, float& rval, std::string& cval, std::string& msg) {
  return check_hook ? check_hook(n, nam, ival, rval, cval, msg) : 1;
}

void frm_callback(int ncla, int num, int val) {
  if (callback_hook) callback_hook(ncla, num, val);
}

int check_form_app(int button_type) { return form_check_hook ? form_check_hook(button_type) : 1; }
