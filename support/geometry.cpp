#include "support/geometry.h"

#include <cmath>
#include <utility>

namespace {

constexpr float degenerate_length = 1e-10f;  // a segment shorter than this is a point

} // namespace

// Whole turns are taken off in one step, in double precision: adding 360 a
// turn at a time would take for ever for a far-off value or bound.
float modang(float aa, float amin) {
  if (!std::isfinite(aa) || !std::isfinite(amin)) return aa;
  float a = aa;
  // Each value's own remainder is exact, and so is their difference: aa - amin
  // in double lost amin beside a far-off aa (1e20 against -180 gave 92, not -88).
  const double lo = amin;
  double r = std::fmod(std::fmod(static_cast<double>(aa), 360.0) - std::fmod(lo, 360.0), 360.0);
  if (r < 0.0) r += 360.0; // 0 <= r < 360: aa - amin modulo a turn
  if (a < amin) a = static_cast<float>(lo + r); // into [amin, amin + 360)
  else if (a > amin + 360.0f) a = static_cast<float>(lo + (r == 0.0 ? 360.0 : r)); // into (amin, amin + 360]
  // The rounding to single precision may land a hair outside the window.
  if (a < amin) a = amin;
  if (a > amin + 360.0f) a = amin + 360.0f;
  return a;
}

void droite_perp(float x1, float y1, float x2, float y2, float& a, float& b, float& c) {
  const double dx = static_cast<double>(x2) - x1, dy = static_cast<double>(y2) - y1;
  const double d = std::sqrt(dx * dx + dy * dy);
  if (d <= degenerate_length) {
    a = b = c = 1e10f;
    return;
  }
  a = static_cast<float>(dx / d);
  b = static_cast<float>(dy / d);
  c = -(a * x1 + b * y1);
}

float dist_segment(float x1, float y1, float x2, float y2, float xx, float yy, float& xn, float& yn) {
  const float dx = x2 - x1, dy = y2 - y1;
  const float d = std::sqrt(dx * dx + dy * dy);
  if (d <= degenerate_length) {
    xn = x1;
    yn = y1;
    return std::hypot(xx - x1, yy - y1);
  }
  // Unit normal (a, b) and the line a x + b y = c.
  const float a = dy / d, b = -dx / d;
  const float c = a * x1 + b * y1;
  const float off = a * xx + b * yy - c;
  float fx, fy;
  if (std::fabs(a) < 1e-8f) {  // the segment lies along x
    fx = xx;
    fy = y1;
  } else {
    fx = xx - off * a;
    fy = yy - off * b;
  }
  const float mx = 0.5f * (x1 + x2), my = 0.5f * (y1 + y2);
  if (std::hypot(fx - mx, fy - my) < 0.5f * d) {
    xn = fx;
    yn = fy;
    return std::fabs(off);
  }
  const float d1 = std::hypot(xx - x1, yy - y1), d2 = std::hypot(xx - x2, yy - y2);
  if (d2 < d1) {
    xn = x2;
    yn = y2;
    return d2;
  }
  xn = x1;
  yn = y1;
  return d1;
}

float dist_poly(const float pp[2], const float* pol, int np, float& xn, float& yn) {
  xn = 0;
  yn = 0;
  if (np < 2) return no_polyline_distance;
  float best = 0;
  for (int i = 2; i <= np; ++i) {
    const float* p = pol + 2 * (i - 2);  // point i - 1, then point i
    float x, y;
    const float dist = dist_segment(p[0], p[1], p[2], p[3], pp[0], pp[1], x, y);
    if (i == 2 || dist < best) {
      best = dist;
      xn = x;
      yn = y;
    }
  }
  return best;
}

int wn_poly(const float pp[2], const float* pol, int np) {
  if (np < 2) return 0;
  const double x = pp[0], y = pp[1];
  int wn = 0;
  for (int i = 1; i <= np - 1; ++i) {
    const double xi = pol[2 * (i - 1)], yi = pol[2 * (i - 1) + 1];
    const double xj = pol[2 * i], yj = pol[2 * i + 1];
    const double left = (xj - xi) * (y - yi) - (x - xi) * (yj - yi);
    if (yi <= y) {
      if (yj > y && left > 0) ++wn;
    } else if (yj <= y && left < 0) {
      --wn;
    }
  }
  return wn;
}

namespace {

// The bounding-box rejection and the parametric test; on a crossing, the
// parameter d / f along the first segment.
bool crossing(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4, double& d,
              double& f) {
  const double ax = x2 - x1, bx = x3 - x4;
  double lo = x1, hi = x2;
  if (ax < 0) std::swap(lo, hi);
  if (bx > 0) {
    if (hi < x4 || x3 < lo) return false;
  } else if (hi < x3 || x4 < lo) {
    return false;
  }
  const double ay = y2 - y1, by = y3 - y4;
  lo = y1;
  hi = y2;
  if (ay < 0) std::swap(lo, hi);
  if (by > 0) {
    if (hi < y4 || y3 < lo) return false;
  } else if (hi < y3 || y4 < lo) {
    return false;
  }
  f = ay * bx - ax * by;
  if (f == 0) return false;  // parallel or collinear
  const double cx = x1 - x3, cy = y1 - y3;
  d = by * cx - bx * cy;
  if (f > 0) {
    if (d < 0 || d > f) return false;
  } else if (d > 0 || d < f) {
    return false;
  }
  const double e = ax * cy - ay * cx;
  return f > 0 ? (e >= 0 && e <= f) : (e <= 0 && e >= f);
}

} // namespace

bool seg_intersect(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) {
  double d, f;
  return crossing(x1, y1, x2, y2, x3, y3, x4, y4, d, f);
}

int seg_intersect_c(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, float& x,
                    float& y) {
  double d, f;
  if (!crossing(x1, y1, x2, y2, x3, y3, x4, y4, d, f)) return 0;
  x = static_cast<float>(x1 + (static_cast<double>(x2) - x1) * d / f);
  y = static_cast<float>(y1 + (static_cast<double>(y2) - y1) * d / f);
  return 1;
}
