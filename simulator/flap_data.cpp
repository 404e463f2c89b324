/*
 * Reads a glider data file for the entry named glider and fills shared glider values and the flap
 * table in flaps_0 and flaps_c. read_data tracks the current section header. It hands a line to
 * read_glider_line when the line is not skipped, its key matches glider, and its section is the
 * active version (version 3 also accepts section 2). read_glider_line parses comma-separated
 * fields in a fixed order: VNE, balmax, rmass, mmass, then flap speed and name pairs until the
 * fields run out. Any field that fails to read stops the whole file.
 */
#include "simulator/flap_data.h"

#include "simulator/condor_install.h"
#include "simulator/glider_file_lines.h"
#include "simulator/polar.h"
#include "support/fortran_format.h"
#include "support/log.h"
#include "support/text.h"

#include <cstdio>
#include <fstream>
#include <string>

flaps_0_t flaps_0;
flaps_c_t flaps_c;

namespace {

constexpr int no_section = 0; // before the first section, and "[Version]"

// Section number of a section line, or -1 for any other line.
int section_of(std::string_view line) {
  line = trim_right(line);
  if (line == "[Version]") return no_section;
  if (line == "[Condor 1]") return 1;
  if (line == "[Condor 2]") return 2;
  if (line == "[Condor 3]") return 3;
  return -1;
}

enum class line_end { read, stop_file };

// Reads a number field; false (after logging `error` with the line) when it
// is not a number.
bool number_field(const std::string& item, float& v, const char* error, const std::string& line) {
  if (read_free(item, v) == io_ok) return true;
  log_message_f(std::string(error) + " " + keep_slashes(line));
  return false;
}

// The fields of an applying glider line. stop_file: the reading of the file ends.
line_end read_glider_line(std::string val, const std::string& line) {
  std::string item;
  float v = 0.0f;
  extract_comma(val, item);
  log_message_f(log_text(item));
  if (!number_field(item, v, "*** VNE : ERROR ***", line)) return line_end::stop_file;
  // Speeds are converted with kmh_per_ms before they are stored.
  ggg002.vne = v / kmh_per_ms;

  extract_comma(val, item);
  // An empty ballast field keeps the earlier balmax; a field that is not a number stops the file.
  if (!trim_right(item).empty()) {
    if (!number_field(item, v, "*** balmax : ERROR ***", line)) return line_end::stop_file;
    gggmas.balmax = v;
  }
  extract_comma(val, item);
  // The reference mass is required: an empty field ends the file before any flap is read.
  if (trim_right(item).empty()) return line_end::stop_file;
  if (!number_field(item, v, "*** RMASS : ERROR ***", line)) return line_end::stop_file;
  if (v > 0.0f) gggmas.rmass = v;
  else log_message_f("Glider data: reference mass " + keep_slashes(item) + " not above 0, the polar's kept");

  extract_comma(val, item);
  if (!trim_right(item).empty()) {
    if (!number_field(item, v, "*** MMASS : ERROR ***", line)) return line_end::stop_file;
    gggmas.mmass = v;
  }

  std::printf("*** FLAPS ***\n");
  int k = 0;
  // The loop runs at least once and k is raised before use, so slots 1..maxflap fill and slot 0
  // stays unused.
  do {
    if (k == maxflap) {
      log_message_f("Glider data: more than " + std::to_string(maxflap) + " flap settings, the rest ignored");
      break;
    }
    ++k;
    extract_comma(val, item);
    if (!number_field(item, v, "*** VFLAP : ERROR ***", line)) return line_end::stop_file;
    flaps_0.vflap100[k] = v / kmh_per_ms;
    std::string name;
    extract_comma(val, name);
    name = std::string(trim_right(trim_left(name)));
    flaps_c.cflap[k] = fit_field(name, flap_name_length);
    const int len = static_cast<int>(name.size());
    // The strict comparison keeps the first of equally long names: for "-5", "0", "Landing",
    // nflmax is 3 and lflmax 7. The length is taken from the trimmed name before fit_field.
    if (len > flaps_0.lflmax) {
      flaps_0.nflmax = k;
      flaps_0.lflmax = len;
    }
    std::printf("%d %d %d %d %s\n", k, len, flaps_0.nflmax, flaps_0.lflmax, escape_controls(flaps_c.cflap[k]).c_str());
  } while (!trim_right(val).empty());
  // nflap is set even when the loop stopped at maxflap.
  flaps_0.nflap = k;
  return line_end::read;
}

} // namespace

void read_data(std::string_view file, std::string_view glider) {
  // The counters are reset before the open, so a missing file leaves nflap at 0.
  flaps_0.nflap = 0;
  flaps_0.nflmax = 0;
  flaps_0.lflmax = 0;
  std::ifstream in{std::string(file), std::ios::binary};
  if (!in) return;

  const int active = condor_version;
  int section = no_section;
  std::string line;
  while (next_glider_line(in, line)) {
    const int s = section_of(line);
    if (s >= 0) {
      section = s;
      continue;
    }
    // Lines before any section, and lines under "[Version]", are ignored.
    if (section == no_section || glider_line_skipped(line)) continue;
    std::string key, val;
    extract_key_val(line, key, val);
    key = fit_field(key, glider_key_len);
    std::printf("%s | %s | %d %d\n", escape_controls(trim_right(glider)).c_str(), escape_controls(key).c_str(), section,
                active);
    // Example: active 3 reads matching lines under sections 3 and 2, while active 2 reads only
    // section 2.
    const bool applies = same_text(key, glider) && (section == active || (active == 3 && section == 2));
    if (!applies) continue;
    log_message_f(log_text(line));
    // After a line reads in full, the scan goes on, so a later matching line overwrites the values
    // it sets.
    if (read_glider_line(fit_field(val, glider_key_len), line) == line_end::stop_file) return;
  }
}
