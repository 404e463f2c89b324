/*
 * Plans the grid in two steps. Points along the bottom and top of the visible window are converted
 * to a latitude-longitude box, and the spacings are chosen from that box. Each parallel and
 * meridian is then projected as 26 points, and its crossing of the left or top edge is kept as a
 * label position. Map X is mapx minus landscape x, which turns the westward axis eastward.
 */
#include "analysis/latlon_grid.h"

#include "terrain/utm.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float lim_start = 500.0f; // degrees: beyond any latitude or longitude
constexpr int edge_samples = 10;    // intervals along the bottom and top edges
constexpr float line_step = 0.04f;  // of the span between two line points

// The first line at or above vmin on a spacing d, and the index of the last at or below vmax.
void first_and_last(float vmin, float vmax, float d, float& first, int& last) {
  // Rounds |vmin| down to a multiple of d and restores the sign, then steps up once if below vmin.
  // With d 0.25, vmin -0.3 gives -0.25, and vmin 0.3 gives 0.25 and then 0.5.
  first = std::trunc(std::fabs(vmin / d)) * d;
  if (vmin < 0.0f) first = -first;
  if (first < vmin) first += d;
  const float n = std::trunc((vmax - first) / d);
  // A non-finite count gives -1, meaning no lines. Otherwise the count is held so that at most
  // grid_max_lines lines are planned.
  last = std::isfinite(n) ? static_cast<int>(std::clamp(n, -1.0f, static_cast<float>(grid_max_lines - 1))) : -1;
}

int pixel(float metres, float origin, float resol) {
  // Pixels count from 1. With origin 0 and resol 10, 26 m gives trunc(3.1) + 1 = 4.
  return static_cast<int>(std::trunc((metres - origin) / resol + 0.5f)) + 1;
}

void clear_labels(int (&ip)[grid_label_slots][2]) {
  for (auto& p : ip) p[0] = p[1] = grid_no_label;
}

} // namespace

grid_projection terrain_projection() {
  return {[](float x, float y, float& lat, float& lon) { return xytolatlon(x, y, lat, lon) == 1; },
          [](float lat, float lon, float& x, float& y) { return latlontoxy(lat, lon, x, y) == 1; }};
}

float grid_spacing(float span_deg, float fact) {
  if (span_deg < 0.5f * fact) return 1.0f / 12.0f;
  if (span_deg < 1.0f * fact) return 1.0f / 6.0f;
  if (span_deg < 1.5f * fact) return 0.25f;
  if (span_deg < 4.0f * fact) return 0.5f;
  return 1.0f;
}

void widen_latlon_lim(float xx, float yy, float mapx, float mapy, const grid_projection& p, float& latmin,
                      float& latmax, float& lonmin, float& lonmax) {
  // The map X is turned back into landscape x, and both values are held inside the landscape
  // before conversion. A failed conversion leaves the box as it was.
  const float x = std::clamp(mapx - xx, 0.0f, std::max(mapx, 0.0f));
  const float y = std::clamp(yy, 0.0f, std::max(mapy, 0.0f));
  float lat = 0.0f, lon = 0.0f;
  if (!p.to_latlon(x, y, lat, lon)) return;
  latmin = std::min(latmin, lat);
  latmax = std::max(latmax, lat);
  lonmin = std::min(lonmin, lon);
  lonmax = std::max(lonmax, lon);
}

latlon_grid plan_latlon_grid(const grid_view& v, const grid_projection& p) {
  latlon_grid g;
  clear_labels(g.ip_Lat);
  clear_labels(g.ip_Lon);
  float latmin = lim_start, lonmin = lim_start, latmax = -lim_start, lonmax = -lim_start;
  // Eleven columns, at tenths of the window width, are each tried at the bottom and the top edge,
  // for 22 samples in all.
  for (int k = 0; k <= edge_samples; ++k) {
    const float x = v.xwMmin + static_cast<float>(k) * 0.1f * (v.xwMmax - v.xwMmin);
    for (float y : {v.ywMmin, v.ywMmax}) widen_latlon_lim(x, y, v.mapx, v.mapy, p, latmin, latmax, lonmin, lonmax);
  }
  // The lim_start values keep the box inverted until one conversion succeeds.
  if (latmax < latmin || lonmax < lonmin) return g; // nothing converted: no grid
  latmax += grid_margin_deg;
  latmin -= grid_margin_deg;
  const float dlat0 = latmax - latmin, dlon0 = lonmax - lonmin;
  // The cosine of the mid-latitude scales the longitude thresholds. At 60 degrees, fact is 0.5, so
  // a 1.2-degree span gets 1/2-degree spacing instead of 1/4.
  const float fact = std::cos((latmin + latmax) / 2.0f * std::numbers::pi_v<float> / 180.0f);
  g.latmin = latmin, g.latmax = latmax, g.lonmin = lonmin, g.lonmax = lonmax;
  g.Dlat = grid_spacing(dlat0, 1.0f);
  g.Dlon = grid_spacing(dlon0, fact);
  first_and_last(latmin, latmax, g.Dlat, g.Lat0, g.NbLat);
  first_and_last(lonmin, lonmax, g.Dlon, g.Lon0, g.NbLon);

  const float XL = std::max(v.xwMmin, 0.0f);
  for (int i = 0; i <= g.NbLat; ++i) {
    const float lat = g.Lat0 + static_cast<float>(i) * g.Dlat;
    grid_line line;
    int left = -1;
    for (int k = 0; k < grid_line_points; ++k) {
      float x = 0.0f, y = 0.0f;
      p.to_xy(lat, lonmin + static_cast<float>(k) * line_step * dlon0, x, y);
      auto& pt = line.pt[static_cast<std::size_t>(k)];
      pt = {v.mapx - x, y};
      // left holds the latest point west of XL. Each later point at or east of XL sets the label
      // by linear interpolation between that point and itself.
      if (pt[0] < XL) {
        left = k;
      } else if (left >= 0 && i < grid_label_slots) {
        const auto& l = line.pt[static_cast<std::size_t>(left)];
        const float yc = l[1] + (XL - l[0]) * (pt[1] - l[1]) / (pt[0] - l[0]);
        g.ip_Lat[i][0] = pixel(XL, v.xwMmin, v.resol);
        g.ip_Lat[i][1] = pixel(yc, v.ywMmin, v.resol);
      }
    }
    g.parallels.push_back(line);
  }

  const float YT = std::min(v.ywMmax, v.mapy);
  for (int j = 0; j <= g.NbLon; ++j) {
    const float lon = g.Lon0 + static_cast<float>(j) * g.Dlon;
    grid_line line;
    int above = -1;
    // Meridians are sampled from the top latitude down, so pt[0] is the northernmost point. above
    // plays the role that left plays for parallels, against the top edge YT.
    for (int k = grid_line_points - 1, n = 0; k >= 0; --k, ++n) {
      float x = 0.0f, y = 0.0f;
      p.to_xy(latmin + static_cast<float>(k) * line_step * dlat0, lon, x, y);
      auto& pt = line.pt[static_cast<std::size_t>(n)];
      pt = {v.mapx - x, y};
      if (pt[1] > YT) {
        above = n;
      } else if (above >= 0 && j < grid_label_slots) {
        const auto& a = line.pt[static_cast<std::size_t>(above)];
        const float xc = a[0] + (YT - a[1]) * (pt[0] - a[0]) / (pt[1] - a[1]);
        g.ip_Lon[j][0] = pixel(xc, v.xwMmin, v.resol);
        g.ip_Lon[j][1] = pixel(YT, v.ywMmin, v.resol);
      }
    }
    g.meridians.push_back(line);
  }
  return g;
}

float dist_line(float x0, float y0, float x1, float y1, float x2, float y2) {
  const float a = y2 - y1, b = x1 - x2;
  const float n = a * a + b * b;
  // Uses the line a·x + b·y + c = 0 through the two points. For the points (0,0) and (1,0) and x0,
  // y0 = (0,2): a = 0, b = -1, c = 0, and the distance is 2.
  if (n > 0.0f) return std::fabs(a * x0 + b * y0 + (y1 * x2 - x1 * y2)) / std::sqrt(n);
  return std::hypot(x0 - x1, y0 - y1);
}
