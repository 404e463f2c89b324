/*
 * Writes the checked flight as a GeoJSON FeatureCollection through a report_file. geojson_writer
 * emits each Feature's frame: head opens the geometry, the caller adds coordinates with their own
 * separators, and end closes it with the escaped name and status. Its first_ flag is shared by
 * every feature, so the commas between features come out right. The track comes first as runs of
 * one status; then each path record gives up to three features: its line, a closed marker outline
 * and crossing diagonals.
 */
#include "analysis/geojson_report.h"

#include "analysis/check_work_arrays.h"
#include "analysis/report_file.h"
#include "platform/fs/cp1252.h"
#include "support/fortran_format.h"
#include "support/text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

std::string rounded_metres(float v) { return std::to_string(std::lround(v)); }

// write_f at width 10 with 5 decimals; trim_left drops the padding.
std::string degrees(float v) { return std::string(trim_left(write_f(v, 10, 5))); }

class geojson_writer {
public:
  explicit geojson_writer(report_file& out) : out_(out) {}

  void head(std::string_view geometry) {
    out_.line(first_ ? "{" : ",{");
    first_ = false;
    out_.line("\"type\": \"Feature\",");
    out_.line("\"geometry\": {");
    out_.line(std::string("\"type\": \"") + std::string(geometry) + "\",");
    // A MultiLineString opens its first inner list here; the caller closes it and opens the
    // second.
    out_.line(geometry == "MultiLineString" ? "\"coordinates\": [[" : "\"coordinates\": [");
  }
  void end(std::string_view name, std::string_view status) {
    out_.line("]");
    out_.line("}");
    out_.line(",\"properties\": {");
    out_.line("\"name\": \"" + json_string_content(trim_right(name)) + "\",");
    out_.line("\"status\": \"" + json_string_content(trim_right(status)) + "\"");
    out_.line("}");
    out_.line("}");
  }
  void point(const std::string& text, std::string_view after = "") { out_.line(text + std::string(after)); }

private:
  report_file& out_;
  bool first_ = true;
};

const char* kind_status(int kind) {
  switch (kind) {
  case deg_kind_ok: return "OK";
  case deg_kind_low: return "LOW";
  case deg_kind_ground: return "CRASH";
  default: return "LNDAREA";
  }
}

bool known_position(const std::array<float, 3>& p) {
  return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]) && std::fabs(p[0]) <= 90.0f &&
         std::fabs(p[1]) <= 180.0f;
}

} // namespace

std::string geojson_point(float lat, float lon, float alt) {
  // GeoJSON order puts longitude before latitude, the reverse of the arguments.
  std::string p = "[";
  p += degrees(lon);
  p += ',';
  p += degrees(lat);
  p += ',';
  p += rounded_metres(alt);
  p += ']';
  return p;
}

std::string json_string_content(std::string_view text) {
  const std::string utf8 = platform::cp1252_to_utf8(text);
  std::string out;
  for (char c : utf8) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      char esc[8];
      std::snprintf(esc, sizeof esc, "\\u%04x", u);
      out += esc;
    } else {
      out += c;
    }
  }
  return out;
}

void write_geojson(std::string_view fnam, std::string_view tnam, std::span<const std::array<float, 3>> trk_pos,
                   std::span<const int> trk_col, int n_deg, const one_based<int>& deg_len,
                   const one_based<int>& deg_typ, const one_based<deg_points>& deg_pos,
                   const one_based<std::string>& deg_nam) {
  report_file out;
  if (!out.open(fnam, "Fichier GeoJSON", "GeoJSON file")) return;
  geojson_writer w(out);
  out.line("{");
  out.line("\"type\": \"FeatureCollection\",");
  out.line("\"features\": [");

  // The track in segments of one status, each next one starting at the last
  // fix of the one before; a segment needs two positions, and a fix whose
  // position did not convert is left out.
  const std::size_t ntot = std::min(trk_pos.size(), trk_col.size());
  std::vector<std::size_t> kept;
  for (std::size_t n = 0; n < ntot; ++n)
    if (known_position(trk_pos[n])) kept.push_back(n);
  auto fix_point = [&](std::size_t n) { return geojson_point(trk_pos[n][0], trk_pos[n][1], trk_pos[n][2]); };
  auto fix_status = [&](std::size_t n) {
    return trk_col[n] == fix_ok ? "OK" : trk_col[n] == fix_not_ok ? "NOT OK" : "NOT CHECKED";
  };
  std::size_t first = 0; // index into kept where the open segment starts
  // A segment closes at kept fix i when the next kept fix has another status or i is the last, and
  // it takes i's status. Example: statuses OK, OK, NOT OK, NOT OK give fixes 0..1 as OK, then 1..3
  // as NOT OK. Fewer than two kept fixes write no track feature.
  for (std::size_t i = 1; i < kept.size(); ++i) {
    const bool last = i + 1 == kept.size();
    if (!last && trk_col[kept[i + 1]] == trk_col[kept[i]]) continue;
    w.head("LineString");
    for (std::size_t k = first; k <= i; ++k) w.point(fix_point(kept[k]), k < i ? "," : "");
    w.end(tnam, fix_status(kept[i]));
    first = i;
  }

  const int records = std::min({n_deg, deg_len.size(), deg_typ.size(), deg_pos.size(), deg_nam.size()});
  for (int nd = 1; nd <= records; ++nd) {
    const int kind = deg_typ(nd);
    const int len = deg_len(nd);
    const deg_points& p = deg_pos(nd);
    // Marker corners follow the path's len points: 3 for a low path, 4 for a ground path or a
    // landing zone. The ldegmax test keeps at(len + markers) inside the record.
    const int markers = kind == deg_kind_low ? 3 : (kind == deg_kind_ground || kind == deg_kind_landing_zone) ? 4 : 0;
    if (len < 1 || len + markers > ldegmax) continue; // not a record the check makes
    auto at = [&p](int k) {
      const auto& q = p[static_cast<std::size_t>(k - 1)];
      return geojson_point(q[0], q[1], q[2]);
    };
    std::string status = kind_status(kind);
    if (kind == deg_kind_landing_zone) {
      status += ": " + rounded_metres(p[static_cast<std::size_t>(len - 1)][2]) + "m";
    } else {
      // The arrival height uses the last landing-zone record of the same name: the path's last
      // altitude minus that zone's first point altitude.
      for (int e = records; e >= 1; --e) {
        if (deg_typ(e) != deg_kind_landing_zone || !same_text(deg_nam(e), deg_nam(nd))) continue;
        const float arrival = p[static_cast<std::size_t>(len - 1)][2] - deg_pos(e)[0][2];
        status += ": " + rounded_metres(arrival) + "m AGL";
        break;
      }
    }
    const std::string& name = deg_nam(nd);
    if (len > 1) {
      w.head("LineString");
      for (int k = 1; k <= len; ++k) w.point(at(k), k < len ? "," : "");
      w.end(name, status);
    }
    if (kind == deg_kind_low || kind == deg_kind_landing_zone) {
      w.head("LineString");
      // Returning to the first corner closes the outline, a triangle for a low path and a square
      // for a landing zone.
      for (int k = 1; k <= markers; ++k) w.point(at(len + k), ",");
      w.point(at(len + 1));
      w.end(name, status);
    }
    if (kind == deg_kind_ground || kind == deg_kind_landing_zone) {
      w.head("MultiLineString");
      // Two lines, corner 1 to corner 3 and corner 2 to corner 4: the diagonals.
      w.point(at(len + 1), ",");
      w.point(at(len + 3), "],");
      std::string second = "[";
      second += at(len + 2);
      w.point(second, ",");
      w.point(at(len + 4), "]");
      w.end(name, status);
    }
  }
  out.line("]");
  out.line("}");
  out.close();
}
