#pragma once
// Records of the task progress and of the per-fix flight computer: the
// optimised aim points, the turnpoint times and area scoring points, the
// task flags, the flap and zone-stepping flags, the start gate, the
// fix-history counters, the other-pilots search box and the fix history
// itself. The flight set-up fills them before the first fix.

#include "simulator/flight_plan_records.h"

#include <array>
#include <cstddef>
#include <new>
#include <vector>

struct my_task_t {
  // Optimised aim point of turnpoint n (1..nb_wp - 1), landscape metres;
  // entries 0..30 like the plan's turnpoint tables.
  std::array<float, tp_count> tpx_o{}, tpy_o{};
  // Scoring point of each area turnpoint of an area task, landscape metres;
  // entry 1 is the start's centre.
  std::array<float, tp_count> aatx{}, aaty{};
  std::array<float, tp_count> tptim{}; // s of the day at which turnpoint i counted; 0 until then
  bool qflap = false;    // the glider has flap data with at least one flap setting
  bool qcyclewx = false; // the user is stepping through the weather zones on the display
  bool initialized = false; // the flight computer has had its first fix
  bool condor_started = false; // a fix has been decoded; the task commands wait for it
  bool task_started = false, task_finished = false;
  bool qoffline = false;       // -offline: the other-pilots list from its stored file
  bool qauto = true;           // no flight-plan file named on the command line
  bool qdetasnear = true; // airspace proximity tests wanted
};
inline my_task_t my_task;

// The race start gate, from the telemetry's countdown.
struct lin000_t {
  float t_gate = 0.0f; // start-gate time, hours of the day; below 0.001: none known
};
inline lin000_t lin000;

// Fix-history counters of the flight computer.
struct loca02_t {
  int nvar = 4; // values kept per fix
  int ntot = 0; // index of the newest fix in the history, 0 while it is empty
  int ntot_dg = 0;
  int l_infile = 0;
  int nsch_int = -2;
  int npt_mx = 0;  // display trajectory capacity, points (report_dim)
  int ndeg_mx = 0; // display profile capacity, points (report_dim)
};
inline loca02_t loca02;

struct my_tsk2_t {
  long long t_start = 0; // wall seconds at start-up; a flight plan as new or newer is "ready"
};
inline my_tsk2_t my_tsk2;

// Search box for other pilots, degrees (north and east positive).
struct cunimb_t {
  float latmin_cnb = 0.0f, latmax_cnb = 0.0f;
  float lonmin_cnb = 0.0f, lonmax_cnb = 0.0f;
};
inline cunimb_t cunimb;

// The fix history: per fix j (1..fixes()), row 0 the time (s), rows 1 and 2
// the landscape x and y (m), row 3 the altitude (m MSL), row 4 a fifth value.
inline constexpr int fix_rows = 5;          // rows 0..4
inline constexpr int fix_history_size = 1816; // fixes the flight set-up makes room for
inline constexpr int maxtrj = 1800;           // fixes kept; the oldest goes first

class fix_history {
public:
  // Room for fixes 1..n, all values 0; false (and no history) when the
  // memory cannot be had.
  bool allocate(int n) noexcept {
    release();
    if (n < 1) return false;
    try {
      fix_.assign(static_cast<std::size_t>(n) + 1, std::array<float, fix_rows>{});
    } catch (const std::bad_alloc&) {
      release();
      return false;
    }
    return true;
  }
  void release() noexcept {
    fix_.clear();
    fix_.shrink_to_fit();
  }
  bool exists() const { return !fix_.empty(); }
  int fixes() const { return fix_.empty() ? 0 : static_cast<int>(fix_.size()) - 1; }

  // Row 0..4 of fix 1..fixes(); the caller keeps to those ranges.
  float& operator()(int row, int j) { return fix_[static_cast<std::size_t>(j)][static_cast<std::size_t>(row)]; }
  float operator()(int row, int j) const {
    return fix_[static_cast<std::size_t>(j)][static_cast<std::size_t>(row)];
  }

private:
  std::vector<std::array<float, fix_rows>> fix_; // entry 0 unused
};

namespace quenthaler_mod {
inline fix_history ppsec;
}
