#pragma once
// The two neighbours of the form engine: the form window's store, which shows
// the form and holds what the user is editing, and the application, which
// checks values and hears about clicks. The engine calls both through the
// routines below; until the window and the application install their own,
// stand-ins answer: a store that keeps nothing, a check that accepts every
// value and a callback that does nothing. So the engine runs headless.
//
// The store numbers inputs and texts from 0, the engine from 1.

#include <string>
#include <string_view>

class form_window_store {
public:
  virtual ~form_window_store() = default;
  // Input i: integer value (a list's entry index from 0), real value and the
  // text to show.
  virtual void set_inpt_val(int i, int ival, float rval, std::string_view text) = 0;
  // Input i: label (126 characters at most), active flag, type, file filter;
  // refresh 1 redraws the window.
  virtual void set_inpt_props(int i, std::string_view label, int active, int type, std::string_view filter,
                              int refresh) = 0;
  // Text t: its string (126 characters at most); refresh 1 redraws.
  virtual void set_subt(int t, std::string_view text, int refresh) = 0;
  // Input i as the window holds it now (a list's entry counted from 1): 1, or
  // 0 and nothing written when the store has no such input.
  virtual int get_box_val(int i, int& ival, float& rval, std::string& text) = 0;
};

// nullptr restores the stand-in, which keeps nothing and reads nothing.
void set_form_window_store(form_window_store* store);
form_window_store& form_window();

// The application's check of an accepted value of input n (its label, values
// and value text as the model now holds them): 1 accepts; it may write a
// message. The stand-in accepts everything.
using check_values_app_fn = int (*)(int n, const std::string& nam, int& ival, float& rval, std::string& cval,
                                    std::string& msg);
// The application's callback after a click: ncla 1 an input (num its number,
// val its new value), ncla 6 a button (num its number, val its type).
using frm_callback_fn = void (*)(int ncla, int num, int val);

// The application's check of the whole form at a button that validates it,
// once every input passed: 1 lets the button act; 0 keeps the form open
// (the application told the user why). The stand-in lets every button act.
using check_form_app_fn = int (*)(int button_type);

// nullptr restores the stand-in.
void set_check_values_app_hook(check_values_app_fn hook);
void set_frm_callback_hook(frm_callback_fn hook);
void set_check_form_app_hook(check_form_app_fn hook);

int check_values_app(int n, const std::string& nam, int& ival, float& rval, std::string& cval, std::string& msg);
void frm_callback(int ncla, int num, int val);
int check_form_app(int button_type);
