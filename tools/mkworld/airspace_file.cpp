/*
 * Builds airspace text from landscape positions. dms formats an angle to tenths of a second,
 * airspace_coord_text maps a landscape point to latitude and longitude through demo_latlon, and
 * text_builder collects lines that end in CR LF. demo_airspace_text writes a fixed list of zones
 * around the demo airfields. national_airspace_text draws zone positions, radii and vertex jitter
 * from splitmix, so a given seed always yields the same text. write_demo_airspace saves the demo
 * text to a file.
 */
#include "tools/mkworld/airspace_file.h"

#include "tools/mkworld/demo_places.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <system_error>
#include <vector>

namespace {

// write_demo_airspace opens its file in binary mode, so these line ends are written unchanged on
// every platform.
constexpr const char* eol = "\r\n";

std::string dms(double deg, int deg_digits, char pos, char neg) {
  const double a = std::fabs(deg);
  // Rounding to tenths before the split carries into minutes and degrees: 44.999999 gives
  // 1619999.96, rounded to 1620000, printed as 45:00:00.0 rather than 44:59:60.0. The letter
  // follows the sign of deg, so a tiny negative value prints as zero with the negative letter.
  long tenths = std::lround(a * 36000.0); // tenths of a second
  const long d = tenths / 36000;
  tenths -= d * 36000;
  const long m = tenths / 600;
  tenths -= m * 600;
  char buf[96];
  // %0*ld pads the degrees to deg_digits: 8.883333 E gives 319800 tenths, that is 8 degrees and 53
  // minutes, printed as 008:53:00.0 E.
  std::snprintf(buf, sizeof buf, "%0*ld:%02ld:%02ld.%ld %c", deg_digits, d, m, tenths / 10, tenths % 10,
                deg < 0 ? neg : pos);
  return buf;
}

struct text_builder {
  const landscape_options& o;
  std::string t;
  text_builder& operator()(const std::string& line) {
    t += line;
    t += eol;
    return *this;
  }
  text_builder& point(const char* key, double x, double y) { return (*this)(key + airspace_coord_text(o, x, y)); }
};

demo_airfield airfield(const landscape_options& o, const std::string& name) {
  const std::vector<demo_airfield> fields = demo_airfields(o);
  for (const demo_airfield& a : fields)
    if (a.name == name) return a;
  // An unknown name falls back to the first airfield.
  return fields.front();
}

// Deterministic numbers for the generated file, the same on every platform.
struct splitmix {
  std::uint64_t s;
  double next() { // [0, 1)
    std::uint64_t z = (s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    // The top 53 bits scaled by 2^-53 give a double in [0, 1) computed with integer steps alone.
    return static_cast<double>((z ^ (z >> 31)) >> 11) * 0x1.0p-53;
  }
  double in(double lo, double hi) { return lo + (hi - lo) * next(); }
};

} // namespace

std::string airspace_coord_text(const landscape_options& o, double x, double y) {
  double lat = 0.0, lon = 0.0;
  demo_latlon(o, x, y, lat, lon);
  return dms(lat, 2, 'N', 'S') + " " + dms(lon, 3, 'E', 'W');
}

std::string airspace_coord_text(double x, double y) { return airspace_coord_text(landscape_options{}, x, y); }

// The order of the AC blocks sets the record numbers, so moving or adding a block renumbers all
// that follow.
std::string demo_airspace_text(const landscape_options& o) {
  const demo_airfield lake = airfield(o, "Lake Field");
  const demo_airfield valley = airfield(o, "Valley Strip");
  text_builder b{o, {}};
  b("* Airspace of the landscape Demo (fixture world)");
  b("AC D")("AN LAKE FIELD CTR")("AL GND")("AH 3500FT AMSL");
  b.point("V X=", lake.x, lake.y)("DC 3");
  b("AC C")("AN DEMO TMA")("AL FL65")("AH FL95");
  b.point("DP ", 80000, 30000).point("DP ", 55000, 30000).point("DP ", 55000, 5000).point("DP ", 80000, 5000);
  b("AC R")("AN R-12 RIDGE")("AL 1500M AMSL")("AH FL125");
  b.point("DP ", 50000, 40000).point("V X=", 45000, 40000)("DA 2.7,270,360");
  // V D=- makes the following DB arc run counterclockwise.
  b.point("DP ", 45000, 45000)("V D=-").point("V X=", 40000, 45000);
  b("DB " + airspace_coord_text(40000, 50000) + ", " + airspace_coord_text(35000, 45000));
  b.point("DP ", 40000, 35000);
  b("AC Q")("AN Q-5 RANGE")("AL GND")("AH FL80");
  b.point("DP ", 20000, 10000).point("DP ", 12000, 10000).point("DP ", 12000, 4000).point("DP ", 20000, 4000);
  b("AC A")("AN AWY A1")("AL FL75")("AH FL195")("V W=5");
  b.point("DY ", 88000, 60000).point("DY ", 6000, 8000);
  b("AC E")("AN VALLEY E")("AL 1000FT AGL")("AH FL100");
  b.point("DP ", valley.x + 8000, valley.y - 5000).point("DP ", valley.x - 8000, valley.y - 5000);
  b.point("DP ", valley.x - 8000, valley.y + 5000).point("DP ", valley.x + 8000, valley.y + 5000);
  b("AC P")("AN P-1 FAR PLAIN")("AL SFC")("AH 2000M");
  b.point("V X=", -250000, 30000)("DC 4");
  b("AC GP")("AN GP FIELD")("SP 1,2,255,0,255")("AL GND")("AH 500M AGL");
  b.point("DP ", 74000, 16000).point("DP ", 70000, 16000).point("DP ", 70000, 12000).point("DP ", 74000, 12000);
  b("AC UNC")("AY TMZ")("AN TMZ NORTH")("AL GND")("AH UNLIMITED");
  b.point("DP ", 30000, 68000).point("DP ", 10000, 68000).point("DP ", 10000, 60000).point("DP ", 30000, 60000);
  return b.t;
}

// A failing create_directories is ignored; failure shows only in the stream state after close, and
// error may be null.
bool write_demo_airspace(const std::filesystem::path& file, const landscape_options& o, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << demo_airspace_text(o);
  out.close();
  if (out) return true;
  if (error) *error = file.string() + ": cannot be written";
  return false;
}

std::string national_airspace_text(const national_airspace_options& o) {
  static const char* classes[] = {"A", "B", "C", "D", "E", "G", "P", "Q", "R", "W", "GP", "CTR"};
  static const char* floors[] = {"GND", "SFC", "FL65", "1500FT AMSL", "500M AGL", "2500FT AMSL"};
  static const char* ceilings[] = {"FL95", "FL195", "UNLIMITED", "4500FT AMSL", "3000M", "FL125"};
  splitmix rnd{o.seed};
  text_builder b{o.landscape, {}};
  b("* Generated national airspace");
  const double half = o.side_km * 500.0; // m
  const double width = o.landscape.columns * static_cast<double>(o.landscape.cell);
  const double height = o.landscape.rows * static_cast<double>(o.landscape.cell);
  const double cx = width / 2, cy = height / 2;
  for (int k = 0; k < o.zones; ++k) {
    // inside_every 0 places no zone over the landscape and avoids a modulo by zero; with 50, zones
    // 0, 50, 100 and so on lie over it.
    const bool inside = o.inside_every > 0 && k % o.inside_every == 0;
    // Draws come in a fixed order (x, y, r, then each polygon's radii), and r is drawn for circles
    // and sectors too. Changing any count therefore shifts every later zone.
    const double x = inside ? rnd.in(0, width) : cx + rnd.in(-half, half);
    const double y = inside ? rnd.in(0, height) : cy + rnd.in(-half, half);
    const double r = rnd.in(2000, 12000); // m
    b(std::string("AC ") + classes[k % std::size(classes)]);
    b("AN ZONE " + std::to_string(k));
    b(std::string("AL ") + floors[k % std::size(floors)])(std::string("AH ") + ceilings[k % std::size(ceilings)]);
    const int shape = k % 10;
    if (shape == 0) { // a circle of about points_per_zone points
      // This radius in NM makes the circumference points_per_zone kilometres: 25 gives 25000 / (2
      // pi 1852) ≈ 2.15.
      const double nm = o.points_per_zone * 1000.0 / (2 * std::numbers::pi * 1852.0);
      char dc[32];
      std::snprintf(dc, sizeof dc, "DC %.2f", nm);
      b.point("V X=", x, y)(dc);
    } else if (shape == 1) { // two arcs closing a sector
      b.point("V X=", x, y).point("DP ", x, y);
      char da[48];
      // Here the sector's half circle is points_per_zone kilometres long: 25 gives about 4.30 NM.
      const double nm = o.points_per_zone * 1000.0 / (std::numbers::pi * 1852.0);
      std::snprintf(da, sizeof da, "DA %.2f,0,180", nm);
      b(da);
    } else { // a jagged polygon
      // With 25 points this gives 24 vertices at even angles, each at 70 to 100 percent of r. When
      // n is below 1, no vertex is written, and the division by n is never reached.
      const int n = o.points_per_zone - 1;
      for (int i = 0; i < n; ++i) {
        const double t = 2 * std::numbers::pi * i / n;
        const double ri = r * rnd.in(0.7, 1.0);
        b.point("DP ", x + ri * std::cos(t), y + ri * std::sin(t));
      }
    }
  }
  return b.t;
}
