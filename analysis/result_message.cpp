/*
 * Builds the one-line result of a check from the report values and from settings held in shared
 * records, then hands it on. result_message_text appends each part with after_blank, adds the
 * near-slope and airspace parts only when those checks are on and their times are above zero, and
 * cuts the text at 256 characters. report_result_message builds the text once and sends the same
 * message to the console, to the display unless the run is in batch, to the log and to
 * close_summary.
 */
#include "analysis/result_message.h"

#include "airspace/airspace_records.h"
#include "analysis/check_summary.h"
#include "settings/settings_records.h"
#include "settings/wind.h"
#include "state/display_hooks.h"
#include "support/fortran_format.h"
#include "support/log.h"
#include "support/program_folder.h"
#include "support/program_state.h"
#include "support/text.h"
#include "support/units.h"
#include "terrain/terrain_records.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr std::size_t message_length = 256;
constexpr std::size_t duration_field = 12;

std::string number(long v) { return std::to_string(v); }

// Both trims are needed because the duration is written into a 12-character field with blanks
// around it.
std::string time_text(float sec) { return std::string(trim_left(trim_right(to_hms(sec, duration_field)))); }

// A flight time of zero gives 0.0%. For example, dt 900 and dt_fly 3600 give 25.0, written with
// one decimal and trimmed to "25.0%".
std::string percent(float dt, float dt_fly) {
  const float p = dt_fly > 0.0f ? dt * 100.0f / dt_fly : 0.0f;
  return std::string(trim_left(write_f(p, 5, 1))) + "%";
}

std::string in_parentheses(std::string_view text) {
  std::string out = "(";
  out += text;
  out += ')';
  return out;
}

// Places text two positions after the last non-blank character.
void after_blank(std::string& msg, std::string_view text) {
  // One blank separates the parts, so text starts two positions after the last non-blank
  // character.
  msg = std::string(trim_right(msg)) + " " + std::string(text);
}

std::string parameters(bool fr) {
  const float fcvalt = units.fcvalt;
  std::string p = fr ? "(F=" : "(GR=";
  p += write_i(std::lround(loca00.fcalc), 2);
  // The wind part appears only when wind is on: the speed is converted with units.fcvv and
  // followed by its unit, then the direction is rounded.
  if (quenth00.qwind) {
    float speed = 0.0f, direction = 0.0f;
    get_wind(speed, direction);
    p += ";W=";
    p += number(std::lround(speed * units.fcvv));
    p += trim_right(unitc.cunitv);
    p += '-';
    p += number(std::lround(direction));
  }
  p += ";DH=";
  // Both safety heights are converted to the altitude unit with fcvalt and rounded.
  p += number(std::lround(loca00.sfty_h * fcvalt));
  p += '/';
  p += number(std::lround(loca00.sfty_g * fcvalt));
  p += ' ';
  p += trim_right(unitc.cunitalt);
  if (quenth00.qtez) p += ";TE";
  p += ')';
  return p;
}

} // namespace

std::string result_message_text(const check_report_values& v, std::string_view inname) {
  const bool fr = cmndta001.qfr;
  std::string msg = std::string(trim_right(inname)) + " : ";
  after_blank(msg, time_text(v.dt_noloc) + (fr ? " hors local" : " outside gliding range"));
  after_blank(msg, parameters(fr));
  after_blank(msg, (fr ? "sur " : "out of ") + time_text(v.dt_fly));
  after_blank(msg, in_parentheses(percent(v.dt_noloc, v.dt_fly)));
  if (loca00.sfty_f > 0.0f && v.dt_flat > 0.0f) {
    msg = std::string(trim_right(msg)) + " -- " + time_text(v.dt_flat);
    // The leading blank of this text, plus the blank that after_blank adds, leaves two blanks
    // before "below".
    after_blank(msg, fr ? " en dessous de" : " below");
    msg += ' ';
    msg += trim_left(write_i(std::lround(loca00.sfty_f * units.fcvalt), 3));
    msg += ' ';
    msg += trim_right(unitc.cunitalt);
    msg += " AGL";
    msg += ' ';
    msg += in_parentheses(percent(v.dt_flat, v.dt_fly));
  }
  if (as0003.qcheckas && v.as_dt_tot > 0.0f) {
    msg = std::string(trim_right(msg)) + " -- " + time_text(v.as_dt_tot);
    after_blank(msg, fr ? " EA" : " AS");
    msg += ' ';
    msg += in_parentheses(percent(v.as_dt_tot, v.dt_fly));
  }
  // The cut to 256 characters can drop the end of the airspace part; the trailing blanks left by
  // the cut are then removed.
  if (msg.size() > message_length) msg.resize(message_length);
  return std::string(trim_right(msg));
}

std::string report_result_message(const check_report_values& v, std::string_view inname) {
  const std::string msg = result_message_text(v, inname);
  std::printf("%s\n", escape_controls(msg).c_str());
  if (!quenth02.qbatch) {
    std::string folder, name;
    // Only the folder of the terrain file is passed to the display; the name is not used.
    extract_path_name(trn00c.trnfile, folder, name);
    add_c_msg(msg, trim_right(loca_c.infile), folder);
  }
  const std::size_t colon = msg.find(" : ");
  // The log gets the text after the first " : ", which normally leaves out the flight name; it
  // gets the whole message when there is no " : ".
  log_plain_f(keep_slashes(colon == std::string::npos ? msg : msg.substr(colon + 3)));
  // The summary file is closed with the full message, after the console, the display and the log
  // have received it.
  close_summary(msg);
  return msg;
}
