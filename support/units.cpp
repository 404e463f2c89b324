/*
 * Keeps the global unit state. set_units or set_units_c choose a category, set_units_cat turns it
 * into the four flags, and set_conv_fact derives the factors and unit texts from those flags, so
 * it must run after each flag change. The decode functions read value texts with an optional unit
 * suffix into metres or km/h. When no unit is written they fall back to a flag argument, and some
 * of them echo their work to standard output.
 */
#include "support/units.h"
#include "support/log.h"

#include "support/fortran_format.h"
#include "support/program_state.h"
#include "support/text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

units_t units;
unitc_t unitc;

namespace {

constexpr float kFeetPerMetre = 3.2808399f;  // 1 / 0.3048
constexpr float kNmPerKm = 0.5399568f;       // 1 / 1.852
constexpr float kKnotsPerMs = 1.9438444f;    // 3.6 / 1.852
constexpr float kMetresPerFoot = 0.3048f;
constexpr float kKmhPerKnot = 1.852f;
constexpr float kMetresPerNm = 1852.0f;
constexpr float kMetresPerKm = 1000.0f;
constexpr float kMetresPerMile = 1609.344f;

// 1-based position of the first occurrence, 0 when absent.
int pos(std::string_view text, std::string_view what) {
  const size_t p = text.find(what);
  return p == std::string_view::npos ? 0 : static_cast<int>(p) + 1;
}

std::string str(std::string_view v) { return std::string(v); }

} // namespace

void init_units() {
  // Resetting to the defaults gives metric flags, and set_conv_fact then sets the metric speed
  // text from the language flag.
  units = units_t{};
  set_conv_fact();
}

void set_units_cat(int nu) {
  units.nunit = nu;
  // All flags are cleared first, so any category other than imperial or Australian, including an
  // unknown number, leaves metric flags while nunit keeps the number.
  units.nunitalt = units.nunitdis = units.nunitv = units.nunitv_z = 0;
  if (nu == units_imperial) {
    units.nunitalt = units.nunitdis = units.nunitv = units.nunitv_z = 1;
  } else if (nu == units_australian) {
    // Australian keeps kilometres for distance but uses feet for altitude and knots for both
    // speeds.
    units.nunitalt = units.nunitv = units.nunitv_z = 1;
  }
}

void set_conv_fact() {
  units.fcvalt = units.nunitalt == 1 ? kFeetPerMetre : 1.0f;
  unitc.cunitalt = units.nunitalt == 1 ? "ft  " : "m   ";
  units.fcvdis = units.nunitdis == 1 ? kNmPerKm : 1.0f;
  unitc.cunitdis = units.nunitdis == 1 ? "NM  " : "km  ";
  // Speed reuses the kilometre-to-nautical-mile factor, since km/h to knots is the same ratio.
  units.fcvv = units.nunitv == 1 ? kNmPerKm : 1.0f;
  // The metric speed text follows cmndta001.qfr, giving "km/h" when it is set and "kph "
  // otherwise.
  unitc.cunitv = units.nunitv == 1 ? "kt  " : (cmndta001.qfr ? "km/h" : "kph ");
  units.fcvv_z = units.nunitv_z == 1 ? kKnotsPerMs : 1.0f;
  unitc.cunitv_z = units.nunitv_z == 1 ? "kt  " : "m/s ";
}

void set_units(std::string_view key, std::string_view val) {
  if (trim_right(key) == "Units") {
    // Only the first three characters are compared, case included, so "Imperial" matches and
    // "imperial" does not; any other value leaves the category unchanged.
    const std::string_view head = val.substr(0, 3);
    if (head == "Met")
      set_units_cat(units_metric);
    else if (head == "Imp")
      set_units_cat(units_imperial);
    else if (head == "Aus")
      set_units_cat(units_australian);
  }
  set_conv_fact();
}

void set_units_c(int nu, int& nua, int& nud, int& nuv, int& nuz) {
  set_units_cat(nu);
  set_conv_fact();
  nua = units.nunitalt;
  nud = units.nunitdis;
  nuv = units.nunitv;
  nuz = units.nunitv_z;
}

int decode_alt(std::string_view val, int nunitalt, float& xx) {
  const int im = pos(val, "m");
  const int ift = pos(val, "ft");
  float x = xx;
  int status = 0;
  // The text before the first "m" is read as metres: "100m" gives 100, and "300ft" gives 300 ×
  // 0.3048 = 91.44.
  if (im > 1) {
    status = read_free(val.substr(0, im - 1), x);
  } else if (ift > 1) {
    status = read_free(val.substr(0, ift - 1), x);
    if (status == 0) x *= kMetresPerFoot;
  } else if (im == 1 || ift == 1) {
    xx = unread_value;
    return 1;
  } else {
    status = read_free(val, x);
    // A bare number is in the flag's unit: with nunitalt 1, "1000" gives 304.8 metres.
    if (status == 0 && nunitalt > 0) x *= kMetresPerFoot;
  }
  // On a failed read, xx keeps the value it had on entry.
  if (status == 0) xx = x;
  return status;
}

int decode_dist(std::string_view val, int nunitdis, float& xx) {
  int im = pos(val, "m");
  const int ikm = pos(val, "km");
  // The settings writer puts the distance unit text "NM" after its values, so
  // the upper-case form is read as nautical miles too.
  const int inm = pos(val, "nm") > 0 ? pos(val, "nm") : pos(val, "NM");
  // "km" and "nm" both contain "m", so when either is found the position of "m" is ignored.
  if (ikm > 0 || inm > 0) im = 0;
  // ii counts the characters before the unit: "2km" gives ikm 2, ii 1 and the number "2".
  int ii = std::max({im, ikm, inm}) - 1;
  if (im == 0 && ikm == 0 && inm == 0) ii = static_cast<int>(trim_right(val).size());
  const std::string_view number = val.substr(0, std::max(ii, 0));
  std::printf("decode_dist %s %d %d %d %d %s\n", escape_controls(str(val)).c_str(), im, ikm, inm, ii,
              escape_controls(str(number)).c_str());
  float x = xx;
  int status = read_free(number, x);
  if (status == 0) {
    if (ikm > 1)
      x *= kMetresPerKm;
    else if (inm > 1)
      x *= kMetresPerNm;
    else if (im == 0)
      x *= nunitdis > 0 ? kMetresPerNm : kMetresPerKm;
    xx = x;
  } else {
    // Any failed read reports 1 and unread_value, while decode_alt keeps xx.
    status = 1;
    xx = unread_value;
  }
  std::printf("decode_dist %d %g\n", status, xx);
  return status;
}

int decode_speed(std::string_view val, int nunitv, float& xx) {
  const int ikt = pos(val, "kt");
  // The largest position among the three spellings is used; absent ones give 0.
  const int ikm = std::max({pos(val, "kph"), pos(val, "kmh"), pos(val, "km/h")});
  float x = xx;
  int status = 0;
  if (ikm > 1) {
    status = read_free(val.substr(0, ikm - 1), x);
  } else if (ikt > 1) {
    status = read_free(val.substr(0, ikt - 1), x);
    x *= kKmhPerKnot;
  } else if (ikm == 1 || ikt == 1) {
    status = 1;
    xx = unread_value;
  } else {
    status = read_free(val, x);
    if (nunitv > 0) x *= kKmhPerKnot;
  }
  if (status == 0) xx = x;
  std::printf("decode_speed %s %d %g\n", escape_controls(str(val)).c_str(), status, xx);
  return status;
}

int convert_length(std::string_view bb, float& xxx) {
  // The text is cut or blank-padded to 80 characters before the units are searched.
  std::string field(bb.substr(0, std::min<size_t>(bb.size(), 80)));
  field.resize(80, ' ');
  std::printf("convert_length %s\n", escape_controls(str(trim_right(field))).c_str());
  // Waypoint files write their units in either case: 15FT, 0.5NM, 488.0M.
  std::string lower = field;
  minusc(lower);
  const int im = pos(lower, "m");
  const int ift = pos(lower, "ft");
  const int inm = pos(lower, "nm");
  const int iml = pos(lower, "ml");
  // The first unit found in the order nm, ml, ft, m blanks the field from its position, leaving
  // only the number: "0.5NM" reads as "0.5".
  for (int first : {inm, iml, ift, im}) {
    if (first > 0) {
      std::fill(field.begin() + (first - 1), field.end(), ' ');
      break;
    }
  }
  float x = xxx;
  const int status = read_free(field, x);
  std::printf("convert_length %d %d %d %d %s %d %g\n", inm, iml, im, ift,
              escape_controls(str(trim_right(field))).c_str(), status, x);
  if (status != 0) return status;
  // ft is tested before nm and ml; a text whose only unit is "m" stays in metres.
  if (ift > 0)
    x *= kMetresPerFoot;
  else if (inm > 0)
    x *= kMetresPerNm;
  else if (iml > 0)
    x *= kMetresPerMile;
  xxx = x;
  return status;
}

void convert_and_round(float& rv, float fact) {
  const float product = rv * fact;
  // For example, 0.5 × 3.2808 = 1.64 becomes 2, while 20000.4 × 1 stays 20000.4.
  rv = std::fabs(rv) < 10000.0f ? std::round(product) : product;
}
