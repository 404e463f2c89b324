/*
 * Tests the UTM projection that utm_init keeps as global state, read from a landscape or grid file
 * header. The tests cover the series constants, round trips between landscape metres and
 * latitude/longitude, zones across the antimeridian, agreement with GeographicLib's GeoConvert,
 * sizes of lat/lon grids, the size cache and refused files. The landscape frame has x = origin
 * easting - easting and y = northing - origin northing, so x grows westward. Each test sets a
 * projection first, because latlontoxy and xytolatlon use the one from the last successful
 * utm_init.
 */
#include "terrain/utm.h"

#include "tests/terrain/terrain_test_files.h"
#include "tools/mkworld/landscape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>
#include <random>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

// Passed to posix_spawnp so the child inherits this process's environment, PATH included.
extern char** environ;

namespace {

constexpr double metres_per_degree = 111320.0; // along a meridian, near enough for a 1 m check

// A .trn of 2 x 2 cells whose header sets the projection.
void set_projection(const scratch_folder& f, int zone, char hemisphere, double orig_e, double orig_n) {
  // Only the header matters here: the four zero heights are filler, and the width and height that
  // utm_init returns go unused.
  landscape_options o;
  o.columns = o.rows = 2;
  o.zone = zone;
  o.hemisphere = hemisphere;
  o.origin_easting = orig_e;
  o.origin_northing = orig_n;
  std::string err;
  char name[16];
  // One file per zone and hemisphere, such as "z60S.trn", which fits the 16-byte buffer; a
  // repeated pair overwrites the same file.
  std::snprintf(name, sizeof name, "z%d%c.trn", zone, hemisphere);
  std::string file = f / name;
  ASSERT_TRUE(write_trn(file, o, std::vector<std::int16_t>(4), err)) << err;
  float w, h;
  ASSERT_EQ(utm_init(file, w, h), 1);
}

} // namespace

// EXPECT_DOUBLE_EQ allows 4 ULPs, so any change to the eccentricity or the series shows here. The
// two radii are in kilometres, e.g. 6378.137 x m1 ≈ 6367.449.
TEST(Utm, SeriesCoefficientsFollowFromTheRoundedEccentricity) {
  struct {
    const char* name;
    double value, expected;
  } cases[] = {
      {"e'^2", eee, 0.006739498261041437},
      {"m1", utm_series.m1, 0.9983242980772261},
      {"m2", utm_series.m2, 0.0025146076243454745},
      {"m3", utm_series.m3, 2.6390477787598745e-6},
      {"m4", utm_series.m4, 3.4180483819265186e-9},
      {"a m1", utm_series.arc_radius, 6367.4491435653845},
      {"a (1 - e^2)", utm_series.meridian_radius, 6335.43931773519},
      {"e1", utm_series.e1, 0.0016792207635320776},
      {"f2", utm_series.f2, 0.002518827150110556},
      {"f4", utm_series.f4, 3.7009506980609384e-6},
      {"f6", utm_series.f6, 7.44781878578177e-9},
      {"f8", utm_series.f8, 1.703600854355413e-11},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(c.value, c.expected) << c.name;
}

TEST(Utm, LandscapePointsRoundTripWithinOneMetre) {
  scratch_folder f;
  struct {
    int zone;
    char hemisphere;
    double orig_e, orig_n;
  } projections[] = {{32, 'N', 500000.0, 5000000.0},
                     {31, 'N', 700000.0, 5400000.0},
                     {31, 'S', 600000.0, 6000000.0},
                     {32, 'S', 500000.0, 8000000.0}};
  // Points reach 235 km east and west of the origin, 100 km north and 50 km south, and each goes
  // both ways within 1 m.
  const float xs[] = {0.0f, 50000.0f, 235000.0f, -235000.0f, -1.0f};
  const float ys[] = {0.0f, 100000.0f, -50000.0f};
  for (const auto& p : projections) {
    set_projection(f, p.zone, p.hemisphere, p.orig_e, p.orig_n);
    float oe, on;
    char zl;
    std::int8_t zone;
    utm_get_ori(oe, on, zl, zone);
    EXPECT_EQ(oe, float(p.orig_e));
    EXPECT_EQ(on, float(p.orig_n));
    EXPECT_EQ(zl, p.hemisphere);
    EXPECT_EQ(zone, p.zone);
    for (float x : xs)
      for (float y : ys) {
        float lat, lon, x2, y2;
        ASSERT_EQ(xytolatlon(x, y, lat, lon), 1);
        ASSERT_EQ(latlontoxy(lat, lon, x2, y2), 1);
        EXPECT_NEAR(x2, x, 1.0) << p.zone << p.hemisphere << " at " << x << ", " << y;
        EXPECT_NEAR(y2, y, 1.0) << p.zone << p.hemisphere << " at " << x << ", " << y;
      }
  }
}

TEST(Utm, CentralMeridianAndSouthernEquator) {
  scratch_folder f;
  set_projection(f, 32, 'N', 500000.0, 5000000.0);
  for (float lat : {0.0f, 45.1f, 60.0f}) {
    float x, y;
    // Zone 32's central meridian is 9 E, where the easting is 500000, so x = 500000 - 500000 = 0
    // at every latitude tried.
    latlontoxy(lat, 9.0f, x, y);
    EXPECT_EQ(x, 0.0f) << "easting 500 km on the central meridian at " << lat;
  }
  set_projection(f, 31, 'S', 600000.0, 9000000.0);
  float x, y;
  // In the south the equator has northing 10000000, so y = 10000000 - 9000000 even at 2 E, off
  // zone 31's central meridian of 3 E.
  latlontoxy(0.0f, 2.0f, x, y);
  EXPECT_EQ(y, 10000000.0f - 9000000.0f);
}

TEST(Utm, LandscapeAcrossTheAntimeridian) {
  scratch_folder f;
  set_projection(f, 60, 'S', 700000.0, 5500000.0); // central meridian 177 E
  struct Case {
    float lon, same_as; // two writings of one meridian
  } cases[] = {{-179.0f, 181.0f}, {179.5f, -180.5f}, {-177.5f, 182.5f}};
  for (const Case& c : cases) {
    float x1, y1, x2, y2, lat, lon;
    ASSERT_EQ(latlontoxy(-40.0f, c.lon, x1, y1), 1);
    latlontoxy(-40.0f, c.same_as, x2, y2);
    EXPECT_NEAR(x1, x2, 0.5f) << c.lon;
    EXPECT_NEAR(y1, y2, 0.5f) << c.lon;
    // Each case lies east of 177 E, where the easting exceeds 500000, so x = 700000 - easting
    // falls below 200000.
    EXPECT_LT(x1, 700000.0f - 500000.0f) << c.lon << ": east of the central meridian lies east of the origin's x";
    xytolatlon(x1, y1, lat, lon);
    EXPECT_NEAR(lat, -40.0f, 1e-4f) << c.lon;
    EXPECT_NEAR(lon, c.lon, 1e-4f) << c.lon << ": longitudes come back within -180..180";
  }
}

// Runs a program by argument vector; its standard output, or nothing when it
// cannot run or fails.
std::optional<std::string> run_program(const std::vector<std::string>& argv) {
  // The child duplicates the pipe's write end onto descriptor 1 and closes both originals. The
  // parent closes its write end right after spawning, so read sees end of file once the child
  // exits. All output is read before waitpid, so a child that fills the pipe cannot block. If
  // spawning fails, no child exists, so the function returns nullopt without waiting.
  int out[2];
  if (pipe(out) != 0) return std::nullopt;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, out[1], 1);
  posix_spawn_file_actions_addclose(&fa, out[0]);
  posix_spawn_file_actions_addclose(&fa, out[1]);
  std::vector<char*> args;
  // posix_spawnp takes non-const char pointers; the strings in argv stay alive for the whole call.
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid;
  int rc = posix_spawnp(&pid, args[0], &fa, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  close(out[1]);
  std::string text;
  if (rc == 0) {
    char buf[4096];
    ssize_t n;
    while ((n = read(out[0], buf, sizeof buf)) > 0) text.append(buf, std::size_t(n));
  }
  close(out[0]);
  if (rc != 0) return std::nullopt;
  int status = 0;
  waitpid(pid, &status, 0);
  // A signal or a nonzero exit status counts as failure, and any output read is dropped.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return text;
}

bool on_path(const std::string& program) {
  const char* path = std::getenv("PATH");
  // An unset PATH reads as empty and yields false; empty entries are skipped, and a match needs
  // execute permission.
  std::stringstream dirs(path ? path : "");
  for (std::string d; std::getline(dirs, d, ':');)
    if (!d.empty() && access((std::filesystem::path(d) / program).c_str(), X_OK) == 0) return true;
  return false;
}

// Reference values from GeographicLib's GeoConvert (exact Transverse Mercator
// on WGS84), over points of the fixture landscape.
TEST(Utm, AgreesWithGeoConvertOverTheFixtureLandscape) {
  if (!on_path("GeoConvert")) GTEST_SKIP() << "GeoConvert (Debian geographiclib-tools) is not installed";
  scratch_folder f;
  landscape_options demo;
  set_projection(f, demo.zone, demo.hemisphere, demo.origin_easting, demo.origin_northing);
  const double width = demo.columns * 90.0, height = demo.rows * 90.0;

  // The fixed seed gives the same 300 points on every run.
  std::mt19937 gen(11);
  std::uniform_real_distribution<float> ux(0.0f, float(width)), uy(0.0f, float(height));
  struct point {
    float x, y, lat, lon;
  };
  std::vector<point> pts(300);
  std::string geographic, utm;
  char line[128];
  for (auto& p : pts) {
    p.x = ux(gen);
    p.y = uy(gen);
    ASSERT_EQ(xytolatlon(p.x, p.y, p.lat, p.lon), 1);
    std::snprintf(line, sizeof line, "%.9f %.9f\n", double(p.lat), double(p.lon));
    geographic += line;
    // The reference line names zone 32n, with the easting rebuilt as origin_easting - x and the
    // northing as origin_northing + y.
    std::snprintf(line, sizeof line, "32n %.4f %.4f\n", demo.origin_easting - p.x,
                  demo.origin_northing + p.y);
    utm += line;
  }
  write_text(f / "geographic.txt", geographic);
  write_text(f / "utm.txt", utm);
  // The forward run uses -u -z 32n for UTM output in zone 32n with 4 decimals, and the inverse run
  // uses -g for latitude and longitude with 9. Output lines follow the input lines in order.
  auto forward = run_program({"GeoConvert", "-u", "-z", "32n", "-p", "4", "--input-file", f / "geographic.txt"});
  auto inverse = run_program({"GeoConvert", "-g", "-p", "9", "--input-file", f / "utm.txt"});
  ASSERT_TRUE(forward && inverse) << "GeoConvert failed";

  std::istringstream fw(*forward), iv(*inverse);
  for (const auto& p : pts) {
    std::string zone;
    double e, n, lat, lon;
    ASSERT_TRUE(fw >> zone >> e >> n);
    ASSERT_TRUE(iv >> lat >> lon);
    float x, y;
    latlontoxy(p.lat, p.lon, x, y);
    EXPECT_NEAR(x, demo.origin_easting - e, 1.0) << "easting at " << p.lat << ", " << p.lon;
    EXPECT_NEAR(y, n - demo.origin_northing, 1.0) << "northing at " << p.lat << ", " << p.lon;
    // Angle differences become metres at 111320 m per degree, with longitude scaled by cos(lat)
    // along the parallel, so each check holds to 1 m.
    EXPECT_NEAR((p.lat - lat) * metres_per_degree, 0.0, 1.0) << "latitude at " << p.x << ", " << p.y;
    EXPECT_NEAR((p.lon - lon) * metres_per_degree * std::cos(lat * std::numbers::pi / 180.0), 0.0, 1.0)
        << "longitude at " << p.x << ", " << p.y;
  }
}

TEST(Utm, LatLonGridGivesWholeCellsInsideItsBox) {
  scratch_folder f;
  struct {
    const char* file;
    lat_lon_grid g;
  } cases[] = {
      {"alps.dem", {7.0, 9.5, 45.0, 46.0, 0.01, 250, 100, {}}},
      {"south.dem", {20.0, 22.0, -30.0, -29.0, 0.01, 200, 100, {}}},
      {"alps.asc", {7.0, 9.5, 45.0, 46.0, 0.01, 250, 100, {}}},
  };
  for (auto& c : cases) {
    std::string err, file = f / c.file;
    bool asc = std::string(c.file).ends_with(".asc");
    ASSERT_TRUE(asc ? write_asc(file, c.g, err) : write_dem(file, c.g, err)) << err;
    float w, h;
    ASSERT_EQ(utm_init(file, w, h), 1) << c.file;
    EXPECT_GT(w, 100000.0f) << c.file;
    EXPECT_GT(h, 80000.0f) << c.file;
    EXPECT_EQ(std::fmod(w, 90.0f), 0.0f) << c.file;
    EXPECT_EQ(std::fmod(h, 90.0f), 0.0f) << c.file;
    constexpr double slack = 1.0e-5; // degrees, about 1 m
    for (auto [x, y] : {std::pair{0.0f, 0.0f}, {w, 0.0f}, {0.0f, h}, {w, h}}) {
      float lat, lon;
      xytolatlon(x, y, lat, lon);
      EXPECT_GE(lat, c.g.latmin - slack) << c.file << " corner " << x << ", " << y;
      EXPECT_LE(lat, c.g.latmax + slack) << c.file << " corner " << x << ", " << y;
      EXPECT_GE(lon, c.g.lonmin - slack) << c.file << " corner " << x << ", " << y;
      EXPECT_LE(lon, c.g.lonmax + slack) << c.file << " corner " << x << ", " << y;
    }
  }
}

TEST(Utm, TrnSizesCacheAndNames) {
  scratch_folder f;
  landscape_options o;
  o.columns = 200;
  o.rows = 150;
  std::string err;
  for (const char* name : {"land.trn", "x.trn.bak"}) {
    std::string file = f / name;
    ASSERT_TRUE(write_landscape_trn(file, o, err)) << err;
    float w = 0, h = 0;
    ASSERT_EQ(utm_init(file, w, h), 1) << name;
    // 200 columns by 150 rows of 90 m give 18000 by 13500 m; the name "x.trn.bak" is expected to
    // be accepted like "land.trn".
    EXPECT_EQ(w, 18000.0f) << name;
    EXPECT_EQ(h, 13500.0f) << name;
    std::filesystem::remove(file);
    w = h = 0;
    EXPECT_EQ(utm_init(file, w, h), 1) << name << ": a second call answers from the cache";
    EXPECT_EQ(w, 18000.0f);
    EXPECT_EQ(h, 13500.0f);
  }
}

TEST(Utm, RefusedFilesLeaveNoProjection) {
  scratch_folder f;
  write_text(f / "short.trn", "abcd");
  write_text(f / "bad.asc", "ncols 0\nnrows 10\nxllcorner 7\nyllcorner 45\ncellsize 0.01\nNODATA_value -9999\n");
  // A valid projection is set before each file, so the checks show that a refused file clears it:
  // initialized turns false, and latlontoxy returns 0 without touching x and y. The cases are an
  // unknown extension, a missing file, a 4-byte .trn and an .asc with 0 columns.
  for (std::string name : {f / "map.bmp", f / "missing.trn", f / "short.trn", f / "bad.asc"}) {
    set_projection(f, 32, 'N', 500000.0, 5000000.0);
    float w = -1, h = -1;
    EXPECT_EQ(utm_init(name, w, h), 0) << name;
    EXPECT_FALSE(utm001.initialized) << name;
    float x = 7.0f, y = 8.0f;
    EXPECT_EQ(latlontoxy(45.0f, 9.0f, x, y), 0);
    EXPECT_EQ(x, 7.0f);
    EXPECT_EQ(y, 8.0f);
  }
  // The paths reach the log whole, not cut into lines at their slashes.
  const std::string log = terrain_program_folder::run_log();
  EXPECT_NE(log.find("UTM unrecognised file type " + f / "map.bmp"), std::string::npos);
  EXPECT_NE(log.find("UTM unable to read " + f / "missing.trn"), std::string::npos);
}
