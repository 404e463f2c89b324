/*
 * Reads and changes the form model in the frm000, frmi01-03 and frmc01 records, with inputs and
 * texts numbered from 1. A change that is passed on reaches the window through form_window() with
 * the index n - 1. A stored value's text is remade from its integer or real by the input's type,
 * and a list's 1-based position becomes 0-based on its way to the window. frm_get_cur_value asks
 * the window, and frm_shown_int falls back to the model's value when the window cannot answer.
 */
#include "setup/form_items.h"

#include "setup/form_numbers.h"
#include "setup/form_records.h"
#include "setup/form_window_link.h"
#include "support/text.h"
#include "support/value_texts.h"

#include <algorithm>

namespace {

constexpr std::size_t window_label_len = 126; // a label or text in the window's store

bool is_input(int n) { return n >= 1 && n <= frm000.nb_inpt; }
bool is_text(int n) { return n >= 1 && n <= frm000.nb_titl; }

// Text of entry k of input n's list; blank when the input owns no list or k
// lies beyond the list's table.
std::string list_entry(int n, int k) {
  const int l = frmi01.inpt_ddl[n];
  if (l < 1 || l > max_ddl || k < 1 || k > max_lis) return {};
  return frmc01.ddl_txt[l][k];
}

// A list ignores cv and shows the entry at its held position. INT, COL and FLT remake a blank cv
// from iv or rv. A key input's text is blank, and other types keep cv as given.
std::string value_text(int n, int iv, float rv, std::string_view cv) {
  const bool blank = trim_right(cv).empty();
  std::string text;
  int len = 0;
  switch (frmi01.inpt_typ[n]) {
    case typ_ddl: return list_entry(n, held_list_position(n, iv));
    case typ_int:
      if (blank) i2b(iv, text, len);
      else text = cv;
      return text;
    case typ_col: return blank ? colour_text(iv) : std::string(cv);
    case typ_flt: return blank ? set_real_text(rv) : std::string(cv);
    case typ_key: return {};
    default: return std::string(cv);
  }
}

// The window's input index is n - 1. The label is cut to window_label_len, and the extension loses
// its trailing blanks.
void push_props(int n, bool qrefresh) {
  form_window().set_inpt_props(n - 1, fit_field(frmc01.inpt_txt[n], window_label_len), frmi01.inpt_act[n],
                               frmi01.inpt_typ[n], std::string(trim_right(frmi02.inpt_ext[n])), qrefresh ? 1 : 0);
}

} // namespace

int frm_get_count() { return frm000.nb_inpt; }
int frm_get_version() { return frm000.nvers; }

int frm_get_name(int n, std::string& nam) {
  if (n < 1 || n > max_inpt) return 0;
  // A number in 1..max_inpt but beyond the count still succeeds, with a blank name.
  nam = n <= frm000.nb_inpt ? frmi02.inpt_nam[n] : std::string();
  return 1;
}

int frm_get_txt_name(int n, std::string& nam) {
  if (n < 1 || n > max_tit) return 0;
  nam = frmc01.titl_txt[n];
  return 1;
}

int frm_get_value(int n, int& iv, float& rv, std::string& cv, int& it) {
  if (!is_input(n)) return 0;
  iv = frmi03.inpt_ival[n];
  rv = frmi03.inpt_rval[n];
  cv = frmi02.inpt_cval[n];
  it = frmi01.inpt_typ[n];
  return 1;
}

int frm_get_cur_value(int n, int& iv, float& rv, std::string& cv, int& it) {
  if (!is_input(n)) return 0;
  int ival = 0;
  float rval = 0.0f;
  std::string text;
  if (form_window().get_box_val(n - 1, ival, rval, text) != 1) return 0;
  iv = ival;
  rv = rval;
  // The window's text is fitted to maxlen, like the model's stored text.
  cv = fit_field(text, maxlen);
  it = frmi01.inpt_typ[n];
  return 1;
}

int frm_shown_int(int n) {
  int iv = 0, it = 0;
  float rv = 0.0f;
  std::string cv;
  if (frm_get_cur_value(n, iv, rv, cv, it) == 1) return iv;
  if (frm_get_value(n, iv, rv, cv, it) == 1) return iv;
  return 0;
}

int held_list_position(int n, int iv) {
  const int l = is_input(n) ? frmi01.inpt_ddl[n] : 0;
  const int entries = l >= 1 && l <= max_ddl ? frmi01.ddl_nbli[l] : 0;
  // With 5 entries, 9 gives 5 and 0 gives 1. When the entry count is outside 1..max_lis, the table
  // size is the upper limit.
  return std::clamp(iv, 1, entries >= 1 && entries <= max_lis ? entries : max_lis);
}

int frm_set_value(int n, int iv, float rv, std::string_view cv, bool qupd) {
  if (!is_input(n)) return 0;
  frmi03.inpt_rval[n] = rv;
  frmi03.inpt_ival[n] = iv;
  frmi02.inpt_cval[n] = fit_field(value_text(n, iv, rv, cv), maxlen);
  if (qupd) {
    // The window counts list entries from 0, so position 3 is sent as 2.
    const int shown = frmi01.inpt_typ[n] == typ_ddl ? held_list_position(n, iv) - 1 : iv;
    form_window().set_inpt_val(n - 1, shown, rv, frmi02.inpt_cval[n]);
  }
  return 1;
}

int frm_set_prop(int ncla, int n, int npro, int iv, float rv, std::string_view cv, bool qrefresh) {
  if (ncla == cla_text) {
    if (!is_text(n) || npro != prop_txt) return 0;
    frmc01.titl_txt[n] = fit_field(cv, maxltx);
    form_window().set_subt(n - 1, fit_field(frmc01.titl_txt[n], window_label_len), qrefresh ? 1 : 0);
    return 1;
  }
  if (ncla != cla_input || !is_input(n)) return 0;
  switch (npro) {
    case prop_act: frmi01.inpt_act[n] = iv; break;
    // A new type does not remake inpt_cval; only the properties are pushed.
    case prop_typ: frmi01.inpt_typ[n] = iv; break;
    // The limits return at once: they are never pushed to the window.
    case prop_min: frmi03.inpt_min[n] = rv; return 1;
    case prop_max: frmi03.inpt_max[n] = rv; return 1;
    case prop_txt: frmc01.inpt_txt[n] = fit_field(cv, maxltx); break;
    case prop_ext: frmi02.inpt_ext[n] = fit_field(cv, maxlex); break;
    case prop_nam: frmi02.inpt_nam[n] = fit_field(cv, maxltx); break;
    default: return 0;
  }
  push_props(n, qrefresh);
  return 1;
}

int frm_get_prop(int ncla, int n, int npro, int& iv, float& rv, std::string& cv) {
  if (ncla == cla_text) {
    if (!is_text(n) || npro != prop_txt) return 0;
    cv = frmc01.titl_txt[n];
    return 1;
  }
  if (ncla != cla_input || !is_input(n)) return 0;
  switch (npro) {
    case prop_act: iv = frmi01.inpt_act[n]; break;
    case prop_typ: iv = frmi01.inpt_typ[n]; break;
    case prop_min: rv = frmi03.inpt_min[n]; break;
    case prop_max: rv = frmi03.inpt_max[n]; break;
    case prop_txt: cv = frmc01.inpt_txt[n]; break;
    case prop_ext: cv = frmi02.inpt_ext[n]; break;
    case prop_nam: cv = frmi02.inpt_nam[n]; break;
    // prop_var is only readable; frm_set_prop rejects it through its default case.
    case prop_var: cv = frmi02.inpt_var[n]; break;
    default: return 0;
  }
  return 1;
}

std::string frm_get_label(int n) {
  int iv = 0;
  float rv = 0.0f;
  std::string cv;
  // On failure cv stays empty, so an invalid n gives "".
  frm_get_prop(cla_input, n, prop_txt, iv, rv, cv);
  return std::string(trim_right(cv));
}
