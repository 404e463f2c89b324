/*
 * Turns an altitude offset found by a ground baseline into a shift of the recorded altitudes.
 * recalibrate_altitudes first traces the offset. It then asks shift_wanted, which drops offsets of
 * 1 m or less, takes quenth00.qrecal as the answer in a batch or when that switch is on, and
 * otherwise puts a yes/no question to the user. A shift subtracts z_recal from row 3 of each fix
 * 1..ntot and sets quenth00.qrecal_done, which blocks any second shift of the same flight.
 * show_altitude_source only reports which altitude an IGC file carries.
 */
#include "analysis/altitude_recalibration.h"

#include "analysis/ground_baselines.h"
#include "analysis/igc_records.h"
#include "analysis/phase_trace.h"
#include "settings/settings_records.h"
#include "support/messages.h"
#include "support/program_state.h"
#include "support/text.h"
#include "support/units.h"
#include "support/value_texts.h"

#include <cmath>
#include <string>

namespace {

constexpr float smallest_offset = 1.0f; // offsets up to it are left alone, m

std::string altitude_value(float metres) {
  std::string text;
  int length = 0;
  // fcvalt converts metres into the display altitude unit before f2b formats the value with one
  // decimal; with a factor of 1, 12 m shows as 12.0.
  f2b(metres * units.fcvalt, text, "(F8.1)", length);
  return text;
}

std::string offset_question(const recorder_offset& offset) {
  const std::string value = altitude_value(offset.z_recal) + " " + std::string(trim_right(unitc.cunitalt));
  if (cmndta001.qfr) {
    return (offset.qbase_st ? "D\xE9" "calage d'altitude au d\xE9part : " : "D\xE9" "calage d'altitude \xE0 l'atterissage : ") +
           value + "/Recaler ?";
  }
  return (offset.qbase_st ? "Altitude offset at start : " : "Altitude offset on landing : ") + value + "/Recalibrate ?";
}

std::string offset_notice(const recorder_offset& offset) {
  // The notice shows the negated offset: a recorder reading 15 m high (z_recal 15) is reported as
  // -15.0 in the display unit, the amount the altitudes moved.
  const std::string value = altitude_value(-offset.z_recal) + unitc.cunitalt;
  return (cmndta001.qfr ? "Altitudes recal\xE9" "es de " : "Altitudes offset by: ") + value;
}

// Whether the shift goes on: asked outside a batch unless "Calibrate_Alt"
// says to go on anyway.
bool shift_wanted(const recorder_offset& offset) {
  // Written as a negated ">" so that a NaN offset also counts as too small and nothing is shifted.
  if (!(std::fabs(offset.z_recal) > smallest_offset)) return false;
  // In a batch nobody is asked, so the shift happens only when qrecal is on.
  if (quenth02.qbatch || quenth00.qrecal) return quenth00.qrecal;
  int answer = s_yesno;
  error_message_tit(answer, loca_c.msg_tit, offset_question(offset), cmndta001.qline);
  // Only an answer of 1 is taken as yes; any other answer leaves the altitudes as recorded.
  return answer == 1;
}

} // namespace

void show_altitude_source(int ntot) {
  std::string text;
  if (quenth00.qigc && !quenth00.qigc_condor && ntot > baseline_fixes && !quenth02.qbatch) {
    text = rdigc001.qgps_alt ? "altitude=GPS" : "altitude=baro";
    int status = s_info;
    error_message_qzk(status, loca_c.msg_tit, text, cmndta001.qline);
  }
  phase_trace("", {logical_text(quenth02.qbatch), logical_text(rdigc001.qgps_alt), text});
}

void recalibrate_altitudes(fix_history& ppsec, int ntot, const recorder_offset& offset) {
  phase_trace("RECALAGE : ", {logical_text(offset.qbase_st), logical_text(offset.qbase_fi), offset.z_recal});
  if (quenth00.qrecal_done || !shift_wanted(offset)) return;
  phase_trace("RECALAGE : ", {offset.z_recal});
  for (int n = 1; n <= ntot; ++n) ppsec(3, n) -= offset.z_recal;
  quenth00.qrecal_done = true;
  if (quenth02.qbatch) return;
  int status = s_info;
  error_message_qzk(status, loca_c.msg_tit, offset_notice(offset), cmndta001.qline);
}
