// Reading a settings file: the lines in file order, one at a time, then the
// steps that depend on the whole file.
#include "settings/settings_file.h"

#include "airspace/airspace_records.h"
#include "navigation/communication_records.h"
#include "settings/define_commands.h"
#include "settings/settings_bindings.h"
#include "settings/settings_read_context.h"
#include "settings/settings_records.h"
#include "settings/settings_values.h"
#include "settings/thread_count.h"
#include "support/bounded_line.h"
#include "support/log.h"
#include "support/messages.h"
#include "support/program_state.h"
#include "support/text.h"
#include "terrain/terrain_records.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr std::size_t line_length = 256; // characters of a line that count

std::string_view without_trailing_blanks(std::string_view s) {
  const std::size_t end = s.find_last_not_of(" \t\r");
  return end == std::string_view::npos ? std::string_view() : s.substr(0, end + 1);
}

// The lines of the file until its end, a line that cannot be read or a bad
// value; false for the latter two.
bool read_lines(std::ifstream& in, settings_read_context& ctx, std::string& last_line, int& line_no) {
  std::string raw;
  line_no = 0;
  while (read_bounded_line(in, raw, line_length)) {
    ++line_no;
    const std::string_view line = without_trailing_blanks(raw);
    last_line = std::string(line);
    if (line.empty() || line[0] == '#') continue;
    std::string key, value;
    extract_key_val(line, key, value);
    if (quendbg00.qdbg_l_0)
      std::printf("%s\n%s -> %s\n", escape_controls(last_line).c_str(), escape_controls(key).c_str(),
                  escape_controls(value).c_str());
    read_settings_key(ctx, key, value);
    if (ctx.bad_value) return false;
  }
  return !in.bad();
}

// Whether two binding lines share a code other than 0; stops at the first
// repeat, so that a file of any length is checked in one pass.
bool has_duplicate_binding(const std::vector<int>& codes) { return repeated_binding(codes).has_value(); }

// The bindings in force after the read: the file's lines and, for the keys
// it leaves out, the values it was read over (the defaults at the start). A
// file that moves one key onto another's default must not pass, or the next
// save writes both.
bool bindings_repeat(const settings_read_context& ctx) {
  return has_duplicate_binding(ctx.binding_codes) || has_duplicate_binding(binding_codes_in_force());
}

// The colours whose companions are derived: a file without the colour keeps
// the colour it was read over, and its companion must follow that colour too.
void derive_companion_colours() {
  quenth00.colwnd2 = companion_colour(quenth00.colwnd1, companion::inverted_value);
  quenth00.colrnginv = companion_colour(quenth00.colrng, companion::opposite_hue);
}

// The coarsest reach-grid step, from both grid keys once the whole file is
// read: the file reads the same in any order of its lines, and the same
// again after a save (which writes "Grid_size" first).
void derive_grid_steps(const settings_read_context& ctx) {
  if (!ctx.grid_sizes_read) return;
  quenth00.k_mxgri = std::max(std::max(quenth00.k_gri, 0), quenth00.k_mxgri);
  quenth00.max_gri = 1 << quenth00.k_mxgri;
  std::printf("Grid steps %d %d %d\n", quenth00.k_mxgri, quenth00.min_gri, quenth00.max_gri);
}

std::string read_failure; // where the last read stopped, for messages

void check_next_tp_distances() {
  if (quenth00.nexttp_max_dist > 0.0f && quenth00.nexttp_min_dist > 0.0f &&
      quenth00.nexttp_min_dist > quenth00.nexttp_max_dist) {
    int status = s_error;
    error_message_qzk(status, cmndta000.app_name, "NextTP_max_dist < NextTP_min_dist",
                      cmndta001.qline);
  }
}

void log_after_read(bool complete, int result, const std::string& last_line) {
  std::printf("rd_local_ini %d %d %s\n", complete ? 0 : 1, result, escape_controls(last_line).c_str());
  std::printf("qcheckAS_trj %d\n", int(as0003.qcheckas_trj));
  std::printf("UDP %d %d %s\n", communic_0.udp_port, communic_0.fwd_port, escape_controls(communic_c.fwd_addr).c_str());
  std::printf("Centered_View_Size %g\n", quenth00.centered_view_size);
  std::printf("TRN_F %s\nMAP_F %s\n", escape_controls(quenth01.trnf_00).c_str(),
              escape_controls(quenth01.mapf_00).c_str());
  std::printf("qdis_wrn %d\n", int(quendbg00.qdis_wrn));
  std::printf("Map suffixes %d", mapmap01.nb_suff);
  for (int i = 1; i <= mapmap01.nb_suff; ++i) std::printf(" %s", escape_controls(mapmap00.mapsuffix[i]).c_str());
  std::printf("\n");
}

} // namespace

const std::string& settings_read_failure() { return read_failure; }

int rd_local_ini(std::string_view file) {
  wnd000.wnd = 0.0f;
  settings_read_context ctx;
  ctx.path = std::string(without_trailing_blanks(file));
  std::printf("rd_local_ini %s\n", escape_controls(ctx.path).c_str());

  bool complete = true;
  std::string last_line;
  int line_no = 0;
  read_failure.clear();
  std::error_code ec;
  if (std::filesystem::exists(ctx.path, ec)) {
    std::ifstream in(ctx.path, std::ios::binary);
    complete = in.is_open() && read_lines(in, ctx, last_line, line_no);
    if (!in.is_open()) read_failure = "cannot be opened";
    else if (ctx.bad_value) read_failure = "line " + std::to_string(line_no) + ": " + keep_slashes(last_line);
    else if (!complete) read_failure = "line " + std::to_string(line_no + 1) + " cannot be read";
    if (!read_failure.empty()) log_plain_f(keep_slashes(ctx.path) + ": reading ends at " + read_failure);
  }

  std::printf("DegOpa %d\nqWXZ %d\nCUP: %d\n", quenth00.degopa, int(quenth00.qwxz), loca00.nbcup);
  settle_web_files();
  check_next_tp_distances();
  quenth00.start_armed = !quenth00.qarmstart;
  if (quenth00.toolbar >= 1) define_commands();
  derive_companion_colours();
  derive_grid_steps(ctx);
  const bool duplicates = bindings_repeat(ctx);
  as0003.qcheckas_trj = as0003.qcheckas;
  as0003.qshow_unreach_as = trn002.qshow_unreach;
  init_mp();

  const int result = !complete        ? settings_read_failed
                     : duplicates     ? settings_read_duplicates
                                      : settings_read_complete;
  log_after_read(complete, result, last_line);
  return result;
}
