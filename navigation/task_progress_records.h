#pragma once
// Records of the task progress and of the per-fix flight computer: the
// optimised aim points, the turnpoint times and area scoring points, the
// task flags, the flap and zone-stepping flags, the start gate (in its own
// record header), the fix-history counters, the other-pilots search box and
// the fix history itself. The flight set-up fills them before the first fix.

#include "navigation/start_line_records.h"
#include "simulator/flight_plan_records.h"

#include <array>
#include <cstddef>
#include <new>
#include <string>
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

// Other pilots from the online service. Pilot i (0-based; pilot number i + 1)
// is known once its name came in a list; pilots are never removed.
inline constexpr int max_cnb_pilots = 256;

struct cunimb_t {
  std::array<int, max_cnb_pilots> t0_cnb{};  // time of the last accepted position, s of the day
                                             // (past 86399 once the pilot flew through midnight)
  std::array<std::array<float, 2>, max_cnb_pilots> pp0_cnb{}; // last position: map x, landscape y, m
  std::array<int, max_cnb_pilots> z0_cnb{};  // last altitude, m
  std::array<int, max_cnb_pilots> vi_cnb{};  // tens digit: listed; units digit: shown on the map
  std::array<float, max_cnb_pilots> vz_cnb{}; // climb, m/s; -1000.0 when not moving
  // Search box, degrees (north and east positive); the flight set-up fills it.
  float latmin_cnb = 0.0f, latmax_cnb = 0.0f;
  float lonmin_cnb = 0.0f, lonmax_cnb = 0.0f;
  int nb_cnb = 0; // pilots known, 0..256
  int k_cnb = 1;  // list mode, copied from the display side
};
inline cunimb_t cunimb;

inline constexpr std::size_t cnb_name_len = 32, cnb_id_len = 3;

struct cunim1_t {
  std::array<std::string, max_cnb_pilots> nam_cnb; // pilot name (the key), up to 32 characters
  std::array<std::string, max_cnb_pilots> cn_cnb;  // competition ID, up to 3 characters
};
inline cunim1_t cunim1;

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
