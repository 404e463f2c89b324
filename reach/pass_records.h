#pragma once
// The directions of the ridge and valley lines of the last cell the pass test
// examined. Plain data.

#include <array>
#include <cassert>

inline constexpr int pass_no_step = 0; // a step that was not found

struct sad001_t {
  // Direction 1..8 of step s (1 the first, 2 the second) of valley line r
  // (lo) or ridge line r (hi), s and r in 1..2; pass_no_step when not found.
  std::array<std::array<int, 2>, 2> lo{}, hi{};
  int& no_lo(int s, int r) { return at(lo, s, r); }
  int& no_hi(int s, int r) { return at(hi, s, r); }
  int no_lo(int s, int r) const { return lo[s - 1][r - 1]; }
  int no_hi(int s, int r) const { return hi[s - 1][r - 1]; }

private:
  static int& at(std::array<std::array<int, 2>, 2>& t, int s, int r) {
    assert(s >= 1 && s <= 2 && r >= 1 && r <= 2);
    return t[s - 1][r - 1];
  }
};
inline sad001_t sad001;
