/*
 * Builds each zone's long and short display names from its name, its class and type, and its floor
 * and ceiling heights.
 */
#include "airspace/zone_names.h"
#include "support/log.h"

#include "airspace/airspace_records.h"
#include "airspace/airspace_texts.h"
#include "support/program_state.h"
#include "support/text.h"
#include "support/units.h"
#include "support/value_texts.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr std::size_t short_part_len = 16;

// Joins the class name and the type text with a dash. Class 2 with type "TMA" gives "C-TMA". An
// unclassified or out-of-range class gives the type alone.
std::string class_part(const std::string& ast, int ityp) {
  const std::string type(trim_right(ast));
  std::string part;
  if (ityp >= 0 && ityp < n_airspace_classes && ityp != typ_unc) {
    part = trim_right(as000c.typ0[ityp]);
    if (!type.empty()) part += "-";
  }
  return part + type;
}

// A height in the display unit: "6500ft", "1000ft AGL".
std::string limit_text(float h) {
  // The unit factor applies to the size of the height only. A negative height, which means above
  // the ground, gets " AGL" appended.
  const double shown = std::fabs(static_cast<double>(h)) * units.fcvalt;
  std::string number;
  int n = 0;
  i2b(static_cast<int32_t>(std::lround(shown)), number, n);
  std::string text = number + std::string(trim_right(unitc.cunitalt));
  if (h < 0.0f) text += " AGL";
  return text;
}

} // namespace

void build_name(std::string& asn, std::string& assn, const std::string& ast, const std::string& asl,
                const std::string& ash, int ityp) {
  // Decodes both height texts, and logs any that do not read, before using the shared overload.
  build_name(asn, assn, ast, asl, decode_alt_as(asl), ash, decode_alt_as(ash), ityp);
}

void build_name(std::string& asn, std::string& assn, const std::string& ast, const std::string& asl, float floor_h,
                const std::string& ash, float ceiling_h, int ityp) {
  const std::string n(trim_right(asn));
  // The short name keeps the first 16 characters of the trimmed name.
  const std::string s = n.substr(0, short_part_len);
  // A floor given as "GND" or "gnd" shows as "GND". Any other floor, "SFC" included, shows as a
  // height.
  const std::string floor_text = same_text(asl, "GND") || same_text(asl, "gnd") ? "GND" : limit_text(floor_h);
  const std::string ceiling_text = limit_text(ceiling_h);
  if (quendbg00.qdbg_l_0)
    std::printf("%-20.20s %s %g %s %s %g %s\n", escape_controls(n).c_str(), escape_controls(trim_right(asl)).c_str(),
                floor_h, escape_controls(floor_text).c_str(), escape_controls(trim_right(ash)).c_str(), ceiling_h,
                escape_controls(ceiling_text).c_str());
  // The long form is "Name (C-TMA) : GND - 6500ft" and the short form is "Name:GND-6500ft". Each
  // is fitted to its own length.
  asn = fit_field(n + " (" + class_part(ast, ityp) + ") : " + floor_text + " - " + ceiling_text, long_name_len);
  assn = fit_field(s + ":" + floor_text + "-" + ceiling_text, short_name_len);
}
