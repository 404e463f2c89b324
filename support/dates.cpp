#include "support/dates.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

// Integer day-number formulas; every division truncates toward zero. The
// products are formed in 64 bits: a task date read from a file may be any
// day number, and the formulas must not overflow on it.
int jd(int year, int month, int day) {
  const long long y = year, m = month, d = day;
  const long long k = (m - 14) / 12;
  return static_cast<int>(d - 32075 + 1461 * (y + 4800 + k) / 4 + 367 * (m - 2 - 12 * k) / 12 -
                          3 * ((y + 4900 + k) / 100) / 4);
}

void gdate(int jd, int& year, int& month, int& day) {
  long long l = static_cast<long long>(jd) + 68569;
  const long long n = 4 * l / 146097;
  l = l - (146097 * n + 3) / 4;
  const long long i = 4000 * (l + 1) / 1461001;
  l = l - 1461 * i / 4 + 31;
  const long long j = 80 * l / 2447;
  day = static_cast<int>(l - 2447 * j / 80);
  l = j / 11;
  month = static_cast<int>(j + 2 - 12 * l);
  year = static_cast<int>(100 * (n - 49) + i + l);
}

void sun_pos(int annee, int mois, int jour, float heure, float cur_lat, float (&sol)[3], float (&sol2)[2]) {
  constexpr float deg = 0.017453292f;
  const int nj = jd(annee, mois, jour);
  const bool north = cur_lat > 0;
  const int n_sol = north ? jd(annee, 1, 1) - 10 : jd(annee, 6, 21);  // winter or summer solstice
  const float phi = std::fabs(cur_lat) * deg;
  const int nds = nj - n_sol;

  const float delta = -0.40903538f * std::cos(6.2831855f * static_cast<float>(nds) / 365.0f);
  const float hour_angle = (heure - 12.0f) * 0.2617994f;  // 15 degrees an hour
  // Rounding can take the sine a hair past 1 with the sun overhead.
  const float sin_h = std::clamp(std::cos(hour_angle) * std::cos(phi) * std::cos(delta) +
                                     std::sin(phi) * std::sin(delta),
                                 -1.0f, 1.0f);
  const float h = std::asin(sin_h);
  const float cos_h = std::cos(h);
  float cos_a = cos_h != 0 ? (std::sin(phi) * std::cos(delta) * std::cos(hour_angle) -
                              std::sin(delta) * std::cos(phi)) / cos_h
                           : 1.0f;
  float a;
  if (cos_a >= 1) {
    cos_a = 1;
    a = 0;
  } else if (cos_a <= -1) {
    cos_a = -1;
    a = 3.1415927f;
  } else {
    a = std::acos(cos_a);
  }
  const float azimuth = std::copysign(a, hour_angle);  // negative before noon

  sol[0] = -std::sin(azimuth);
  sol[1] = north ? -cos_a : cos_a;
  sol[2] = sin_h;
  const float l2 = std::sqrt(sol[0] * sol[0] + sol[1] * sol[1]);
  sol2[0] = sol[0] / l2;
  sol2[1] = sol[1] / l2;
  const float l3 = std::sqrt(sol[0] * sol[0] + sol[1] * sol[1] + sol[2] * sol[2]);
  for (float& s : sol) s /= l3;

  std::printf(" %d %d %d\n", annee, mois, jour);
  std::printf(" Date %d %d %d\n", nj, n_sol, nds);
  std::printf(" delta, lat %g %g %g %g %g\n", delta / deg, cur_lat, phi, heure, hour_angle / deg);
  std::printf(" sin_h %g\n cos_a %g\n", sin_h, cos_a);
  std::printf(" AH,a,h %g %g %g\n", hour_angle, azimuth / deg, h / deg);
}
