/*
 * Turns the flight plan's turnpoint table into task geometry. def_wp_n copies the positions into
 * the display frame, measures the legs, and writes each zone's outline point by point into
 * tp_sec_pp through the outline helper: sectors and cylinders are oriented by task_zone_axis,
 * windows by their azimuth. The zone tests, opt_branch and task_minmax take their arrays as spans
 * and check each index through fits, so they touch no display table. compute_dist writes leg
 * lengths back into rd_fpl_1 and rd_fpl_4.
 */
#include "simulator/task_geometry.h"

#include "simulator/flight_plan_records.h"
#include "state/task_tables.h"
#include "support/geometry.h"
#include "support/text.h"
#include "terrain/terrain_records.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

static_assert(task_tp_count == tp_count, "the display's task tables hold every turnpoint of a plan");

namespace {

constexpr float deg_per_rad = static_cast<float>(180.0 / std::numbers::pi);
constexpr float rad_per_deg = static_cast<float>(std::numbers::pi / 180.0);
constexpr float arc_step_deg = 5.0f; // outline arcs are drawn in 5-degree steps
constexpr float min_radial_step = 150.0f, max_radial_step = 750.0f; // m, the straight edges' point spacing

float direction(float x0, float y0, float x1, float y1) { return std::atan2(y1 - y0, x1 - x0) * deg_per_rad; }

// Nearest whole number, halves away from zero.
int nint(float v) { return static_cast<int>(std::lround(v)); }

// Turnpoint n and the count nwp fit every array handed in.
template <typename... Spans>
bool fits(int n, int nwp, const Spans&... arrays) {
  // The smallest array bounds both values: n must index an entry, while nwp, being a count, may
  // equal the size.
  const std::size_t size = std::min({arrays.size()...});
  return n >= 0 && nwp >= 0 && static_cast<std::size_t>(n) < size && static_cast<std::size_t>(nwp) <= size;
}

// ----- outlines in the display frame ----------------------------------------

struct outline {
  // Column of tp_sec_pp that this outline fills; n is both the row of the next point and, at the
  // end, the count stored in tp_sec_num.
  int i;      // turnpoint
  int n = 0;  // points written
  void add(float X, float Y) {
    const auto k = static_cast<std::size_t>(i);
    tp_sec_pp[0][static_cast<std::size_t>(n)][k] = X;
    tp_sec_pp[1][static_cast<std::size_t>(n)][k] = Y;
    ++n;
  }
};

void window_outline(int i, float X, float Y) {
  const auto k = static_cast<std::size_t>(i);
  // The height band is tpalt -+ tphei / 2.
  const float half_height = rd_fpl_1.tphei[k] / 2.0f;
  tp_min_alt[0][k] = rd_fpl_1.tpalt[k] - half_height;
  tp_max_alt[k] = rd_fpl_1.tpalt[k] + half_height;
  const float theta = (180.0f + rd_fpl_1.tpazi[k]) * rad_per_deg;
  float hw = rd_fpl_1.tpwid[k] / 2.0f, depth = hw / 4.0f;
  if (hw <= 1000.0f) { // narrow windows are drawn at a readable size
    hw = 1000.0f;
    depth = 250.0f;
  }
  // u and v are perpendicular unit vectors turned by tpazi + 180. The outline is a bar of half
  // width hw along u, with a tick of length depth along v at each end. Example: tpwid 4000 gives
  // hw 2000 and depth 500, while tpwid 1500 gives hw 750, which is drawn as 1000 and 250.
  const float ux = std::cos(theta), uy = -std::sin(theta), vx = std::sin(theta), vy = std::cos(theta);
  outline o{i};
  o.add(X + hw * ux + depth * vx, Y + hw * uy + depth * vy);
  o.add(X + hw * ux, Y + hw * uy);
  o.add(X - hw * ux, Y - hw * uy);
  o.add(X - hw * ux + depth * vx, Y - hw * uy + depth * vy);
  tp_sec_num[k] = o.n;
}

// A sector is its two radial edges and the arc between; a cylinder is the arc
// alone, closed on its first point. The arc keeps its 5-degree step; the
// radial spacing widens where the outline would not fit its table.
void sector_outline(int i, int nwp, float X, float Y) {
  const auto k = static_cast<std::size_t>(i);
  // The floor is tpwid when positive, else the turnpoint's own altitude tpz.
  tp_min_alt[0][k] = rd_fpl_1.tpwid[k] > 0.0f ? rd_fpl_1.tpwid[k] : rd_fpl_1.tpz[k];
  tp_max_alt[k] = std::min(rd_fpl_1.tphei[k], no_ceiling_altitude);
  const int angle = rd_fpl_1.tpang[k];
  const float r = static_cast<float>(rd_fpl_1.tprad[k]);
  const float axis = task_zone_axis(i, nwp, tp_pp[0], tp_pp[1]);
  const float al1 = axis - static_cast<float>(angle) / 2.0f;
  // Example: an angle of 90 gives 18 steps and 19 arc points; 360 or more gives 72 steps.
  const int k_arc = nint(static_cast<float>(std::min(angle, 360)) / arc_step_deg);
  const int arc_points = std::max(k_arc + 1, 0);
  auto rim = [&](int j) {
    const float a = (al1 + arc_step_deg * static_cast<float>(j)) * rad_per_deg;
    return std::pair{X + r * std::cos(a), Y + r * std::sin(a)};
  };
  outline o{i};
  if (angle >= 360) {
    // A cylinder writes 72 rim points and then repeats the first, 73 points in all.
    for (int j = 0; j < k_arc; ++j) {
      auto [px, py] = rim(j);
      o.add(px, py);
    }
    o.add(tp_sec_pp[0][0][k], tp_sec_pp[1][0][k]);
  } else {
    // The step is about the arc length of one 5-degree step. Example: r 3000 gives step 261.8, m
    // 11 and spacing e 272.7, while r 20000 gives step 750 and m 27. The whole outline has 1 + 2m
    // + arc_points points, so holding m to fit keeps it within tp_outline_capacity.
    const float step = std::clamp(2.0f * std::numbers::pi_v<float> * r / 72.0f, min_radial_step, max_radial_step);
    const int fit = (tp_outline_capacity - 1 - arc_points) / 2;
    const int m = std::clamp(nint(r / step), 0, fit);
    const float e = m > 0 ? r / static_cast<float>(m) : 0.0f;
    const float a1 = al1 * rad_per_deg;
    const float a2 = (al1 + arc_step_deg * static_cast<float>(k_arc)) * rad_per_deg;
    o.add(X, Y);
    // Runs outward along the first edge; at j = m it reaches the rim at al1, the same place as the
    // arc's first point.
    for (int j = 1; j <= m; ++j) o.add(X + e * j * std::cos(a1), Y + e * j * std::sin(a1));
    for (int j = 0; j <= k_arc; ++j) {
      auto [px, py] = rim(j);
      o.add(px, py);
    }
    // Runs back along an edge at the arc's last angle, so the edge meets the arc, and ends at the
    // centre (j = 0), which closes the outline.
    for (int j = m - 1; j >= 0; --j) o.add(X + e * j * std::cos(a2), Y + e * j * std::sin(a2));
  }
  tp_sec_num[k] = o.n;
  std::printf("def_wp_n %d axis %g points %d\n", i, axis, o.n);
}

} // namespace

float task_zone_axis(int n, int nwp, std::span<const float> x, std::span<const float> y) {
  // The takeoff, entries past the finish, and arrays too short for the call all get axis 0.
  if (!fits(n, nwp, x, y) || n < 1 || n > nwp - 1) return 0.0f;
  const auto k = static_cast<std::size_t>(n);
  if (n == 1 && nwp >= 3) return direction(x[2], y[2], x[1], y[1]);
  if (n == nwp - 1) return direction(x[k - 1], y[k - 1], x[k], y[k]);
  const float alm = direction(x[k - 1], y[k - 1], x[k], y[k]);
  const float alp = direction(x[k], y[k], x[k + 1], y[k + 1]);
  const float da = alp - alm;
  // da is not folded into -180..180. Example of a right turn: incoming 0 and outgoing -90 give da
  // -90 and an axis of 45.
  return da > 0.0f ? alm - (180.0f - da) / 2.0f : alm + (180.0f + da) / 2.0f;
}

void def_wp_n() {
  // Cleared first so that turnpoints beyond the new plan keep no outline or height band from an
  // earlier one.
  tp_sec_num.fill(0);
  tp_max_alt.fill(0.0f);
  for (auto& row : tp_min_alt) row.fill(0.0f);
  const int nwp = std::clamp(rd_fpl_0.nb_wp, 0, task_tp_count);
  nb_tp = nwp;
  if (nwp == 0) return;

  for (int i = 0; i < nwp; ++i) {
    const auto k = static_cast<std::size_t>(i);
    // Leg lengths below are taken in the display frame; mirroring x leaves them unchanged.
    tp_pp[0][k] = mirror_x(rd_fpl_1.tpx[k]);
    tp_pp[1][k] = rd_fpl_1.tpy[k];
    tp_pp[2][k] = rd_fpl_1.tpz[k];
    if (i >= 1) {
      tp_dist[k] = std::hypot(tp_pp[0][k] - tp_pp[0][k - 1], tp_pp[1][k] - tp_pp[1][k - 1]);
      std::printf("def_wp_n leg %d %g\n", i, tp_dist[k]);
    }
  }

  // Outlines are drawn for turnpoints 1..nwp - 1, and only when the plan has at least three
  // entries. The takeoff never gets one.
  if (nwp >= 3) {
    for (int i = 1; i < nwp; ++i) {
      const auto k = static_cast<std::size_t>(i);
      // Every zone type other than tpsec_sector is drawn as a window.
      if (rd_fpl_1.tpsec[k] != tpsec_sector) window_outline(i, tp_pp[0][k], tp_pp[1][k]);
      else sector_outline(i, nwp, tp_pp[0][k], tp_pp[1][k]);
    }
    const auto fin = static_cast<std::size_t>(nwp - 1);
    rd_fpl_4.fimialt_eff = std::max(rd_fpl_4.finishminalt, rd_fpl_1.tpwid[fin]);
    // The finish's displayed floor takes finishminalt only when the finish has no tpwid floor of
    // its own.
    if (rd_fpl_4.finishminalt > 0.0f && rd_fpl_1.tpwid[fin] == 0.0f) tp_min_alt[0][fin] = rd_fpl_4.finishminalt;
    std::printf("FiMiAlt_Eff %g\n", rd_fpl_4.fimialt_eff);
  }

  for (int i = 0; i < nwp; ++i) update_wp_nam(i, fit_field(rd_fpl_2.tpnam[static_cast<std::size_t>(i)], wp_name_length));
}

bool in_sector(float x, float y, float z, int n, int nwp, std::span<const float> tpx, std::span<const float> tpy,
               std::span<const int> tprad, std::span<const int> tpang, std::span<const float> tpwid,
               std::span<const float> tphei, float fimialt) {
  if (!fits(n, nwp, tpx, tpy, tprad, tpang, tpwid, tphei) || n < 1 || n > nwp - 1) return false;
  const auto k = static_cast<std::size_t>(n);
  float floor = tpwid[k], ceiling = tphei[k];
  // A negative fimialt does nothing at the finish, because max keeps tpwid there.
  if (n == nwp - 1) floor = std::max(tpwid[k], fimialt);
  else if (n == 1 && fimialt < 0.0f) ceiling = -fimialt;
  const float dx = x - tpx[k], dy = y - tpy[k];
  if (std::hypot(dx, dy) > static_cast<float>(tprad[k]) || z < floor || z > ceiling) return false;
  // A cylinder needs no direction test.
  if (tpang[k] == 360) return true;

  const float axis = task_zone_axis(n, nwp, tpx, tpy);
  const float half = static_cast<float>(tpang[k]) / 2.0f;
  float al1 = axis - half, al2 = axis + half;
  // Whole turns up until neither edge is negative: one turn is not always
  // enough for a wide sector behind a course heading near -180.
  const float lowest = std::min(al1, al2);
  // Example: axis -170 and angle 90 give edges -215 and -125; one turn moves them to 145 and 235,
  // and a point at 200 then passes.
  if (lowest < 0.0f) {
    const float turns = std::ceil(-lowest / 360.0f) * 360.0f;
    al1 += turns;
    al2 += turns;
  }
  const float a0 = modang(std::atan2(dy, dx) * deg_per_rad, 0.0f);
  const float amin = std::min(al1, al2), amax = std::max(al1, al2);
  // Testing a0 + 360 as well catches a band that runs past 360 after the shift.
  return (amin <= a0 && a0 <= amax) || (amin <= a0 + 360.0f && a0 + 360.0f <= amax);
}

int in_window(float x, float y, float z, int n, int /*nwp*/, std::span<const float> tpx, std::span<const float> tpy,
              std::span<const float> tpalt, std::span<const float> tpwid, std::span<const float> tphei,
              std::span<const float> tp_dx, std::span<const float> tp_dy) {
  // nwp is unused; a count of 0 makes fits check only n.
  if (!fits(n, 0, tpx, tpy, tpalt, tpwid, tphei, tp_dx, tp_dy)) return window_outside;
  const auto k = static_cast<std::size_t>(n);
  const float dx = tpx[k] - x, dy = tpy[k] - y;
  const float lo = tpalt[k] - tphei[k] / 2.0f, hi = tpalt[k] + tphei[k] / 2.0f;
  // The distance test is strict and the altitude test inclusive. Horizontally the window is tested
  // as a disc of radius tpwid / 2.
  const bool in_box = std::hypot(dx, dy) < tpwid[k] / 2.0f && lo <= z && z <= hi;
  std::printf("in_window %d %g %g %g %g %g %d\n", n, std::hypot(dx, dy), tpwid[k] / 2.0f, z, lo, hi, in_box ? 1 : 0);
  if (!in_box) return window_outside;
  // A dot product of exactly 0 counts as side 2.
  const int side = dx * tp_dx[k] + dy * tp_dy[k] > 0.0f ? window_side_1 : window_side_2;
  std::printf("in_window side %d\n", side);
  return side;
}

void opt_branch(float x, float y, int n, int nwp, std::span<const float> tpx, std::span<const float> tpy,
                std::span<const int> tpang, std::span<const int> tprad, float& dx, float& dy) {
  dx = 0.0f;
  dy = 0.0f;
  // Zero offset is kept for any turnpoint that is not a cylinder, and for n at or past nwp.
  if (!fits(n, nwp, tpx, tpy, tpang, tprad) || n >= nwp || tpang[static_cast<std::size_t>(n)] != 360) return;
  const auto k = static_cast<std::size_t>(n);
  const float r = static_cast<float>(tprad[k]);
  auto unit = [](float ux, float uy) {
    const float len = std::hypot(ux, uy);
    return len > 0.0f ? std::pair{ux / len, uy / len} : std::pair{0.0f, 0.0f};
  };
  std::pair<float, float> d;
  if (n == 1 && nwp >= 3) {
    d = unit(tpx[k + 1] - tpx[k], tpy[k + 1] - tpy[k]);
  } else if (n == nwp - 1) {
    d = unit(x - tpx[k], y - tpy[k]);
  } else {
    const auto [nx, ny] = unit(tpx[k + 1] - tpx[k], tpy[k + 1] - tpy[k]);
    const auto [px, py] = unit(x - tpx[k], y - tpy[k]);
    // The aim bisects the directions to the next turnpoint and to the glider. Example: centre (0,
    // 0), next (10, 0), glider (0, 10) and r 500 give (354, 354). When the two directions cancel,
    // the offset is (0, 0).
    d = unit(nx + px, ny + py);
  }
  dx = r * d.first;
  dy = r * d.second;
}

void task_minmax(int nwp, std::span<const float> tpx, std::span<const float> tpy, std::span<const int> tprad,
                 float& xmin, float& xmax, float& ymin, float& ymax) {
  std::printf("xmi, xma, ymi, yma - before %g %g %g %g\n", xmin, xmax, ymin, ymax);
  // Only circles present in all three arrays widen the box that the caller passes in.
  const int count = std::clamp(nwp, 0, static_cast<int>(std::min({tpx.size(), tpy.size(), tprad.size()})));
  for (int i = 0; i < count; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const float r = static_cast<float>(tprad[k]);
    xmin = std::min(xmin, tpx[k] - r);
    xmax = std::max(xmax, tpx[k] + r);
    ymin = std::min(ymin, tpy[k] - r);
    ymax = std::max(ymax, tpy[k] + r);
  }
  // Holds each value within [margin, size - margin]. When the landscape is narrower than two
  // margins, every value ends at the margin. Example: width 100000 turns xmin -500 into 2880 and
  // xmax 99000 into 97120.
  auto inside = [](float v, float size) { return std::max(std::min(v, size - task_box_margin), task_box_margin); };
  xmin = inside(xmin, trn001.x_scn_mx);
  xmax = inside(xmax, trn001.x_scn_mx);
  ymin = inside(ymin, trn001.y_scn_mx);
  ymax = inside(ymax, trn001.y_scn_mx);
  std::printf("xmi, xma, ymi, yma - after   %g %g %g %g\n", xmin, xmax, ymin, ymax);
}

void compute_dist() {
  rd_fpl_4.dist_tot = 0.0f;
  // Works in the unmirrored flight-plan frame, straight from rd_fpl_1.
  const int nwp = std::clamp(rd_fpl_0.nb_wp, 0, tp_count);
  for (int i = 1; i < nwp; ++i) {
    const auto k = static_cast<std::size_t>(i);
    float d = std::hypot(rd_fpl_1.tpx[k] - rd_fpl_1.tpx[k - 1], rd_fpl_1.tpy[k] - rd_fpl_1.tpy[k - 1]);
    if (i == nwp - 1 && rd_fpl_1.tpang[k] == 360) d -= static_cast<float>(rd_fpl_1.tprad[k]);
    rd_fpl_1.tpdist[k] = d;
    // Example with four entries: tpdist(1) 5000 is stored but not counted, tpdist(2) is 30000, and
    // a finish leg of 20000 to a cylinder of radius 3000 becomes 17000, giving dist_tot 47000.
    if (i >= 2) rd_fpl_4.dist_tot += d;
    std::printf("tpdist %d %g\n", i, d);
  }
  std::printf("Tot dist %g\n", rd_fpl_4.dist_tot);
}

void cleanup_name(std::string& text, std::size_t len) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else out += c;
  }
  // Escaping comes before the cut, so len counts the escaped text.
  text = fit_field(out, len);
}
