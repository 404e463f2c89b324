#pragma once
// Clearance paths of the local-flight check: the point buffer of one path,
// the path records that the reports and the display read, the per-zone hit
// flags, and the track with the paths inserted. Plain data.
//
// Positions in landscape metres (x westward, y northward), altitudes in
// metres MSL; in the path records latitude and longitude in degrees.

#include "navigation/task_progress_records.h" // fix_history

#include <array>
#include <cassert>
#include <string>
#include <vector>

inline constexpr int ldegmax = 75;          // points of one path
inline constexpr int deg_name_length = 36;  // deg_nam, blank-padded
inline constexpr int apt_hit_capacity = 15000;

// Points 1..75 of a path, each x, y, altitude (c = 1, 2, 3).
struct path_buffer {
  std::array<std::array<float, 3>, ldegmax> v{};
  float& operator()(int c, int k) {
    assert(c >= 1 && c <= 3 && k >= 1 && k <= ldegmax);
    return v[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(c - 1)];
  }
  float operator()(int c, int k) const {
    assert(c >= 1 && c <= 3 && k >= 1 && k <= ldegmax);
    return v[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(c - 1)];
  }
  void clear() { v = {}; }
};

// Path classes handed to finish_deg (1 or more: reached high enough).
inline constexpr int path_class_ground = 0;
inline constexpr int path_class_low = -1;
inline constexpr int path_class_landing_zone = -99;
inline constexpr int path_class_recorded_before = -49; // only in the track with paths

// Kinds of path record.
inline constexpr int deg_kind_ok = 4;
inline constexpr int deg_kind_low = 3;
inline constexpr int deg_kind_ground = 2;
inline constexpr int deg_kind_landing_zone = 6;

// An array of records 1..n.
template <typename T>
class one_based {
public:
  void assign(int n, const T& value) { v_.assign(static_cast<std::size_t>(n < 0 ? 0 : n), value); }
  void clear() { v_.clear(); }
  int size() const { return static_cast<int>(v_.size()); }
  T& operator()(int n) {
    assert(n >= 1 && n <= size());
    return v_[static_cast<std::size_t>(n - 1)];
  }
  const T& operator()(int n) const {
    assert(n >= 1 && n <= size());
    return v_[static_cast<std::size_t>(n - 1)];
  }

private:
  std::vector<T> v_;
};

// deg_pos of one record: points 1..75, each latitude, longitude, altitude.
using deg_points = std::array<std::array<float, 3>, ldegmax>;
// deg_prm of one record: [0] landing-zone index, [1] 1 curved / 0 straight,
// [2] the moment's time in hundredths of a second.
using deg_params = std::array<int, 3>;

namespace quenthaler_mod {
// Path records 1..ndegmax (the local-flight check allocates them).
inline one_based<std::string> deg_nam;
inline one_based<deg_points> deg_pos;
inline one_based<int> deg_len; // path points, the marker not counted
inline one_based<deg_params> deg_prm;
inline one_based<int> deg_typ;
// Zones 1..15000 that already had a path recorded as reached high enough.
inline std::array<bool, apt_hit_capacity + 1> qapt_hit{};
// The track with the clearance paths inserted: the fix history's five rows
// per point; rows are added through append_dg_row (analysis/path_markers.h).
inline fix_history ppsec_dg;
} // namespace quenthaler_mod

// Allocates the path records for n paths, cleared (names blank, numbers 0).
inline void allocate_deg_records(int n) {
  using namespace quenthaler_mod;
  deg_nam.assign(n, std::string(deg_name_length, ' '));
  deg_pos.assign(n, deg_points{});
  deg_len.assign(n, 0);
  deg_prm.assign(n, deg_params{});
  deg_typ.assign(n, 0);
}
