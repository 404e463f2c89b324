#include "setup/value_checks.h"
#include "support/log.h"

#include "platform/fs/host_path.h"
#include "setup/form_numbers.h"
#include "setup/form_records.h"
#include "setup/form_window_link.h"
#include "support/fortran_format.h"
#include "support/program_state.h"
#include "support/text.h"
#include "support/value_texts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

int di = 1;
float dr = 1.0f;

namespace {

constexpr int max_rgb = 0xFFFFFF;
constexpr float tiny_value = 1.0e-10f; // below this a real steps by its input's range
constexpr int small_int = 29;          // integers up to this size step by 1

// Key-binding codes: modifier flags * 10000 + key, the key a virtual-key code
// or minus a scan code.
constexpr int key_flags_unit = 10000;
constexpr int key_wrap = 5001;         // a key part from here on counts as negative
constexpr int max_key_part = 382;      // beyond: not a key this form binds
constexpr int max_virtual_key = 255;   // above: an extended key, stored 128 lower
constexpr int extended_key_shift = 128;

// A limit as a whole number within the int range; "no limit" is the range's end.
long long int_bound(float limit) {
  if (std::isnan(limit)) return 0;
  const double bound = std::clamp(static_cast<double>(limit), double{INT32_MIN}, double{INT32_MAX});
  return std::llround(bound);
}

bool valid_input(int n) { return n >= 1 && n <= frm000.nb_inpt; }

// The window's text, up to its zero byte and at most the model's field.
std::string window_text(std::span<const char> text) {
  std::string out;
  int n = static_cast<int>(text.size());
  if (n > 0) strcpy_c2f(text.data(), out, maxlen, n);
  return out;
}

void to_window(std::string_view s, std::span<char> out) {
  if (out.empty()) return;
  // strcpy_f2c would hand a blank text's null data to memcpy.
  if (trim_right(s).empty()) {
    out[0] = '\0';
    return;
  }
  int n = 0;
  strcpy_f2c(s, out.data(), out.size(), n);
}

// A refusal's reason in the language of the form shown.
std::string said(const char* english, const char* french) { return cmndta001.qfr ? french : english; }

void trace(std::string_view what, std::string_view msg) {
  std::printf("%s : %s\n", escape_controls(what).c_str(), escape_controls(msg).c_str());
}

void store_text(int n, std::string_view text) { frmi02.inpt_cval[n] = fit_field(text, maxlen); }

bool ends_with_separator(std::string_view s) { return !s.empty() && (s.back() == '\\' || s.back() == '/'); }

// A real as the user typed it, ready to read: in the French form the one
// decimal comma of "12,5" stands for the point. Any other comma stays, so
// the read refuses the text instead of stopping at the comma and dropping
// what follows it.
std::string with_decimal_point(std::string text) {
  const std::size_t comma = text.find(',');
  const bool one_comma = comma != std::string::npos && text.find(',', comma + 1) == std::string::npos;
  if (cmndta001.qfr && one_comma && text.find('.') == std::string::npos) text[comma] = '.';
  return text;
}

// The check of an active input by its type: true accepted, false refused
// with msg. work is the text as typed and comes back as the box shows it.
bool check_by_type(int n, std::string& work, std::string& msg, int& ival, float& rval) {
  const bool blank = trim_right(work).empty();
  switch (frmi01.inpt_typ[n]) {
    case typ_int: {
      if (blank) return true;
      int i = 0;
      if (work.find(',') != std::string::npos) {
        msg = said("Whole number required, without a comma", "Nombre entier requis, sans virgule");
        return false;
      }
      if (!read_typed_number(work, i)) {
        msg = said("Integer value required", "Nombre entier requis");
        return false;
      }
      frmi03.inpt_ival[n] = i;
      frmi03.inpt_rval[n] = static_cast<float>(i);
      store_text(n, work);
      int len = 0;
      i2b(i, work, len);
      ival = i;
      return true;
    }
    case typ_flt: {
      if (blank) return true;
      float r = 0.0f;
      if (!read_typed_number(with_decimal_point(work), r)) {
        if (work.find(',') == std::string::npos)
          msg = said("Floating-point value required", "Nombre d\xE9" "cimal requis");
        else
          msg = said("The decimal point is \".\", not \",\"", "Nombre d\xE9" "cimal requis, avec une seule virgule");
        return false;
      }
      frmi03.inpt_ival[n] = nearest_int(r);
      frmi03.inpt_rval[n] = r;
      store_text(n, work);
      work = checked_real_text(r);
      rval = r;
      return true;
    }
    case typ_chr:
      store_text(n, work);
      frmi03.inpt_ival[n] = 0;
      frmi03.inpt_rval[n] = 0.0f;
      return true;
    case typ_tck:
      if (ival != 0 && ival != 1) {
        msg = said("Value must be 0/1", "La valeur doit \xEAtre 0/1");
        return false;
      }
      frmi03.inpt_ival[n] = ival;
      store_text(n, ival == 1 ? "1" : "0");
      frmi03.inpt_rval[n] = static_cast<float>(ival);
      return true;
    case typ_key: {
      int key = ival % key_flags_unit;
      if (key >= key_wrap) key -= key_flags_unit;
      if (key < -max_key_part || key > max_key_part) return true;
      if (key > max_virtual_key) {
        std::printf("%d %d\n", ival, ival - extended_key_shift);
        ival -= extended_key_shift;
      }
      store_text(n, work);
      frmi03.inpt_ival[n] = ival;
      frmi03.inpt_rval[n] = rval;
      return true;
    }
    case typ_col: {
      int rgb = -1;
      if (work.empty() || work.front() != '#' || read_z(std::string_view(work).substr(1), 6, rgb) != io_ok ||
          rgb < 0 || rgb > max_rgb) {
        msg = said("Format: #RRGGBB", "Format : #RRGGBB");
        return false;
      }
      store_text(n, work);
      frmi03.inpt_ival[n] = rgb;
      frmi03.inpt_rval[n] = static_cast<float>(rgb);
      return true;
    }
    case typ_ifp:
      if (blank) return true;
      if (ends_with_separator(trim_right(work))) {
        store_text(n, "");
        return true;
      }
      if (!std::filesystem::exists(platform::host_path(trim_right(work)))) {
        msg = said("File does not exist", "Le fichier n'existe pas");
        return false;
      }
      store_text(n, work);
      return true;
    case typ_ofp:
    case typ_fld: store_text(n, work); return true;
    case typ_ddl:
      frmi03.inpt_ival[n] = ival + 1;
      frmi03.inpt_rval[n] = static_cast<float>(ival + 1);
      store_text(n, work);
      return true;
    default: return true; // a type the form file did not define: the reader refused it
  }
}

// A limit as the message shows it: whole for INT, up to six decimals for FLT.
std::string limit_text(int type, float limit) {
  std::string text;
  int len = 0;
  if (type == typ_int) i2b(nearest_int(limit), text, len);
  else f2b(limit, text, "(F16.6)", len);
  return text;
}

} // namespace

namespace {

int check_text_and_app(int index, int active, int& ival, float& rval, std::span<char> text, std::span<char> message,
                       bool with_app) {
  const int n = index + 1;
  if (!valid_input(n)) return 0;
  std::string work = window_text(text);
  std::string msg;
  frmi01.inpt_act[n] = active;
  int result = 0;
  if (active != 0 && !check_by_type(n, work, msg, ival, rval)) {
    trace("check_values", msg);
  } else if (with_app) {
    result = check_values_app(n, frmc01.inpt_txt[n], frmi03.inpt_ival[n], frmi03.inpt_rval[n], frmi02.inpt_cval[n],
                              msg);
  } else {
    result = 1;
  }
  if (frm999.qdebug) std::printf("check_values : %d %d %s\n", n, result, escape_controls(work).c_str());
  to_window(msg, message);
  to_window(work, text);
  return result;
}

} // namespace

int check_values(int index, int active, int& ival, float& rval, std::span<char> text, std::span<char> message) {
  return check_text_and_app(index, active, ival, rval, text, message, true);
}

int check_value_text(int index, int active, int& ival, float& rval, std::span<char> text, std::span<char> message) {
  return check_text_and_app(index, active, ival, rval, text, message, false);
}

int check_minmax(int index, int&, float&, std::span<char>, std::span<char> message) {
  const int n = index + 1;
  if (!valid_input(n)) return 0;
  const int type = frmi01.inpt_typ[n];
  const float lo = frmi03.inpt_min[n], hi = frmi03.inpt_max[n];
  std::string msg;
  int result = 1;
  if ((type == typ_int || type == typ_flt) && !check_minmax_0(frmi03.inpt_rval[n], lo, hi)) {
    result = 0;
    if (lo > -great && hi < great)
      msg = said("Value must be in [", "La valeur doit \xEAtre dans [") + limit_text(type, lo) + "," +
            limit_text(type, hi) + "]";
    else if (lo > -great)
      msg = said("Value must be >= ", "La valeur doit \xEAtre >= ") + limit_text(type, lo);
    else
      msg = said("Value must be <= ", "La valeur doit \xEAtre <= ") + limit_text(type, hi);
  }
  if (frm999.qdebug) std::printf("check_minmax : %d %d\n", n, result);
  to_window(msg, message);
  return result;
}

int check_minmax_0(float x, float min, float max) {
  if (max <= min) return 1;
  return min <= x && x <= max ? 1 : 0;
}

float get_incr(float v) {
  if (v == 0.0f) return 1.0f;
  const float l = std::log10(std::fabs(v) / 25.0f);
  const float p = std::floor(l);
  const float m = std::pow(10.0f, l - p);
  const float factor = m > 7.071f ? 10.0f : m > 3.1623f ? 5.0f : m > 1.414f ? 2.0f : 1.0f;
  return factor * std::pow(10.0f, p);
}

int incrm_val(int index, int& ival, float& rval, std::span<char> text, int direction) {
  const int n = index + 1;
  if (!valid_input(n)) return 0;
  std::string work = window_text(text);
  std::string msg;
  int result = 0;
  const float lo = frmi03.inpt_min[n], hi = frmi03.inpt_max[n];
  if (frmi01.inpt_typ[n] == typ_int) {
    const long long current = frmi03.inpt_ival[n];
    di = std::llabs(current) <= small_int ? 1 : nearest_int(get_incr(static_cast<float>(current)));
    int i = 0;
    if (read_typed_number(work, i)) {
      long long stepped = static_cast<long long>(i) + static_cast<long long>(di) * direction;
      stepped = std::max(stepped, int_bound(lo));
      stepped = std::min(stepped, int_bound(hi));
      i = static_cast<int>(std::clamp<long long>(stepped, INT32_MIN, INT32_MAX));
      frmi03.inpt_ival[n] = i;
      frmi03.inpt_rval[n] = static_cast<float>(i);
      int len = 0;
      i2b(i, work, len);
      store_text(n, work);
      ival = i;
      result = 1;
    }
  } else if (frmi01.inpt_typ[n] == typ_flt) {
    const float current = frmi03.inpt_rval[n];
    // Only a real range gives the step of a value at 0: the "no limit"
    // bounds would make it 1e24.
    if (std::fabs(current) >= tiny_value) dr = get_incr(current);
    else if (hi > lo && lo > -great && hi < great) dr = get_incr((hi - lo) / 2.0f);
    else dr = 1.0f;
    float r = 0.0f;
    if (!read_typed_number(with_decimal_point(work), r)) {
      msg = said("Floating-point value required", "Nombre d\xE9" "cimal requis");
    } else {
      r += static_cast<float>(direction) * dr;
      if (r < lo || std::isnan(r)) r = lo;
      if (r > hi) r = hi;
      frmi03.inpt_ival[n] = nearest_int(r);
      frmi03.inpt_rval[n] = r;
      rval = r;
      work = checked_real_text(r);
      store_text(n, work);
      result = 1;
    }
  }
  if (result != 1) trace("incrm_val", msg);
  to_window(work, text);
  return result;
}
