#include "analysis/right_turns.h"

#include "analysis/fix_segments.h"
#include "analysis/phase_trace.h"
#include "platform/fs/file_replacement.h"
#include "platform/fs/host_path.h"
#include "support/file_stem.h"
#include "support/fortran_format.h"
#include "support/log.h"
#include "support/program_state.h"
#include "support/text.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr float degrees_per_radian = 57.295776f;
constexpr int history_size = 10; // turn steps kept to find where an episode ended
constexpr const char* right_turn_format =
    "(A,' ',I3,' ',A,' ',A,' ',A,F8.1,'\xB0 ',3(A,F8.2,'\xB0 (',F5.1,'%) '))";

// Course of the segment, degrees clockwise from north, 0..360 (x grows westward).
float course_of(const segment_velocity& v) {
  float cap = std::atan2(-v.vx, v.vy) * degrees_per_radian;
  if (cap < 0.0f) cap += 360.0f;
  if (cap > 360.0f) cap -= 360.0f;
  return cap;
}

// A heading change brought into -270..270: a step across north is small.
float turn_step(float dcap) {
  if (dcap > 270.0f) return dcap - 360.0f;
  if (dcap < -270.0f) return dcap + 360.0f;
  return dcap;
}

// One episode of turning right: its total and the shares in the start
// sector, before the gate, and both.
struct episode {
  bool open = false;
  float t_start = 0.0f;
  float total = 0.0f, sect = 0.0f, gate = 0.0f, sect_gate = 0.0f;

  void add(float dcap, bool in_sector, bool before_gate) {
    total += dcap;
    if (in_sector) sect += dcap;
    if (before_gate) gate += dcap;
    if (in_sector && before_gate) sect_gate += dcap;
  }
};

// The fix where the turn stopped: the oldest of the last ten steps that
// turned left, n itself when none did.
int episode_end(const std::array<float, history_size>& history, int n) {
  for (int k = history_size; k >= 1; --k) {
    if (history[static_cast<std::size_t>(k - 1)] < 0.0f) return n - k + 1;
  }
  return n;
}

std::string right_turn_line(const episode& e, float t_end) {
  const double share_sect = e.sect / e.total, share_gate = e.gate / e.total, share_both = e.sect_gate / e.total;
  return fmt_text(right_turn_format,
                  {"Right turn", lin000.nb_rturn, time_text_12(e.t_start), time_text_12(t_end), " Total:", e.total,
                   "In Sector:", e.sect, share_sect * 100.0, "Before Gate:", e.gate, share_gate * 100.0,
                   "In Sector, before Gate:", e.sect_gate, share_both * 100.0});
}

// Counts a closed episode when it turned far enough, and classifies it.
void close_episode(const fix_history& pp, const episode& e, int n, int te, std::vector<std::string>& lines) {
  const bool counted = e.total >= lin000.mxrtrn;
  if (counted) {
    ++lin000.nb_rturn;
    const float dcs = e.sect / e.total, dco = e.gate / e.total;
    phase_trace("", {dcs, dco, lin000.pcrtrn, 1.0f - lin000.pcrtrn, e.sect_gate, lin000.mxrtrn});
    if (dcs >= lin000.pcrtrn && dco >= lin000.pcrtrn) ++lin000.nb_rturn_100;
    else if (e.sect_gate >= lin000.mxrtrn) ++lin000.nb_rturn_100;
    else if (dcs >= 1.0f - lin000.pcrtrn) ++lin000.nb_rturn_chk;
    lines.push_back(right_turn_line(e, pp(0, te)));
  }
  phase_trace("Right turn", {lin000.nb_rturn, n, pp(0, te), time_text(pp(0, counted ? te : n)), e.total, e.sect,
                             e.gate, e.sect_gate});
}

} // namespace

std::vector<std::string> count_right_turns(const fix_history& pp, const right_turn_window& w) {
  std::vector<std::string> lines;
  const int nmax = std::min(w.ntot - 1, std::max(w.n_line - 1, w.n_gate));
  std::array<float, history_size> history{};
  float dcap_moy = 0.0f, cap_1 = 0.0f, cap_2 = 0.0f; // filtered turn; courses one and two fixes back
  int courses = 0;                                   // courses known so far
  episode e;
  for (int n = std::max(2, w.n_rturn - history_size); n <= nmax; ++n) {
    const float cap = course_of(velocity_between(pp, n - 1, n + 1));
    const float dcap = courses >= 1 ? turn_step(cap - cap_1) : 0.0f;
    const float dcap2 = courses >= 2 ? turn_step(cap - cap_2) : 0.0f;
    std::copy_backward(history.begin(), history.end() - 1, history.end());
    history[0] = dcap;
    dcap_moy = (1.0f - w.urf_cap) * dcap_moy + w.urf_cap * dcap;
    cap_2 = cap_1;
    cap_1 = cap;
    ++courses;
    if (n < w.n_rturn) continue;
    phase_trace("", {n, nmax, pp(0, n), time_text_12(pp(0, n)), cap, dcap, dcap2, dcap_moy});
    const bool in_sector = side_sign(w.a * pp(1, n) + w.b * pp(2, n) + w.c) != w.sp2 &&
                           distance_to(pp, n, w.x1, w.y1) <= w.rad;
    const bool before_gate = n < w.n_gate;
    if (e.open && (dcap_moy <= 0.0f || n == nmax)) {
      close_episode(pp, e, n, episode_end(history, n), lines);
      e.open = false;
    } else if (dcap > 0.0f) {
      if (!e.open) e = {true, pp(0, n - 1)};
      e.add(dcap, in_sector, before_gate);
      phase_trace("", {dcap, e.sect, e.gate, e.sect_gate});
    }
  }
  return lines;
}

void write_right_turn_file(const std::vector<std::string>& lines) {
  const std::string_view flight = trim_right(loca_c.infile);
  if (flight.empty()) return;
  const std::string name = std::string(file_stem(flight)) + "_RTURN.txt";
  std::string content;
  for (const std::string& l : lines) content += l + "\r\n";
  std::string error;
  if (!platform::replace_file_content(platform::host_path(name), content, &error))
    log_message_f("Cannot write " + name + " : " + error);
}
