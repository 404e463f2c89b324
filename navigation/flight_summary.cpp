/*
 * Builds the one-line summary of the glide settings from the glider, wind, safety-height and unit
 * records, and sends it out. summary_line adds the parts in a fixed order: MC, WB, F or GR, the
 * wind when one is set, DH, then TE. whole turns each number into its rounded integer text.
 * send_summary prints the line with its control characters escaped, then passes it to add_c_msg
 * with the input file's path and the terrain file's folder.
 */
#include "navigation/flight_summary.h"
#include "support/log.h"

#include "settings/settings_records.h"
#include "settings/wind.h"
#include "simulator/glider_records.h"
#include "state/display_hooks.h"
#include "support/fortran_format.h"
#include "support/program_state.h"
#include "support/text.h"
#include "support/units.h"
#include "support/value_texts.h"
#include "terrain/terrain_records.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr int field_len = 12; // each number's text

// Rounds to the nearest integer, with halves away from zero (120.5 gives 121, -2.5 gives -3). i2b
// writes it into a 12-character field, and trailing blanks are trimmed.
std::string whole(float v) {
  std::string text;
  int lb = 0;
  i2b(static_cast<std::int32_t>(std::lround(v)), text, lb, field_len);
  return std::string(trim_right(text));
}

} // namespace

std::string summary_line() {
  std::string mc;
  int lb = 0;
  f2b(gggpol.calage, mc, "(F8.1)", lb, field_len);
  std::string line = "MC=" + std::string(trim_right(mc)) + ";WB=" + whole(gggmas.wmass) + ";";
  // qfr chooses the label. The value after it is fcalc rounded and written by write_i with width
  // 2.
  line += cmndta001.qfr ? "F=" : "GR=";
  line += write_i(std::lround(loca00.fcalc), 2);
  if (quenth00.qwind) {
    float speed = 0.0f, direction = 0.0f;
    get_wind(speed, direction);
    // Every blank is taken out of the speed unit, so the unit follows the number directly.
    std::string unit(trim_right(unitc.cunitv));
    std::erase(unit, ' ');
    line += ";W=" + whole(speed * units.fcvv) + unit + "-" + whole(direction);
  }
  // Both safety heights go through fcvalt and are rounded. The altitude unit is trimmed on both
  // sides and follows a single blank.
  line += ";DH=" + whole(loca00.sfty_h * units.fcvalt) + "/" + whole(loca00.sfty_g * units.fcvalt) + " " +
          std::string(trim_right(trim_left(unitc.cunitalt)));
  if (quenth00.qtez) line += ";TE";
  return line;
}

void send_summary() {
  const std::string line = summary_line();
  std::printf("%s\n", escape_controls(line).c_str());
  const std::string_view trn = trim_right(trn00c.trnfile);
  // The folder is everything before the last slash or backslash, so "C:\T\alps.trn" gives "C:\T".
  // A path with no separator gives an empty folder.
  const std::size_t sep = trn.find_last_of("\\/");
  const std::string_view folder = sep == std::string_view::npos ? std::string_view{} : trn.substr(0, sep);
  add_c_msg(line, trim_right(loca_c.infile), folder);
}
