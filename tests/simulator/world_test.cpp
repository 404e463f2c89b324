/*
 * Checks the temp_world fixture against the simulator's own readers. The fixture builds a
 * temporary installation tree with a demo landscape, airports, outlanding fields and a
 * Windows-style prefix, and removes it when it goes out of scope. Each test builds a world from
 * the default or small_world options and checks ok(). It then reads the fixture's files with the
 * terrain, airport, waypoint, install and controls readers, comparing their values with the places
 * and settings the world describes.
 */
#include "simulator/airports.h"
#include "simulator/condor_install.h"
#include "simulator/condor_state.h"
#include "simulator/landscapes.h"
#include "simulator/waypoints.h"
#include "terrain/terrain_headers.h"
#include "terrain/utm.h"

#include "tests/fixtures/world_fixture.h"
#include "tests/fixtures/message_capture.h"
#include "tools/mkworld/airspace_file.h"
#include "tools/mkworld/landscape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

TEST(FixtureWorld, ReadersAcceptItsAirportsAndFields) {
  fs::path root;
  {
    temp_world w;
    ASSERT_TRUE(w.ok()) << w.error();
    // root is kept past the block, so the check after it can see the fixture delete its tree on
    // destruction.
    root = w.root();
    waypoint_arrays wp(15000);
    int nb = 0, ios = -1;
    read_apt((landscape_dir(w.options(), 3) / "Demo.apt").string(), 15000, wp, nb, ios);
    EXPECT_EQ(ios, 0);
    ASSERT_EQ(nb, 5);
    EXPECT_EQ(wp.wp_name[1], "Demo Field");
    EXPECT_EQ(wp.rwd[1], 271.0f); // 270.5 in the writer's hundredths
    EXPECT_EQ(wp.sty[1], 5);
    EXPECT_EQ(wp.elev[1], 220);
    EXPECT_NEAR(wp.lat[1], 45.211696f, 1e-5f); // GeoConvert: 32n 417840 5007000
    EXPECT_NEAR(wp.lon[1], 7.953702f, 1e-5f);

    // nb becomes 13 rather than 5 + 13, so read_cup counts again from the start instead of adding
    // to the airports.
    read_cup((data_dir(w.options()) / "Outlanding.cup").string(), 15000, wp, nb, true, false, true, ios);
    EXPECT_EQ(ios, 0);
    EXPECT_EQ(nb, 13); // fifteen fields, two of them not landable
    // The default world has no second-version install folder, and c: in dosdevices is a symbolic
    // link.
    EXPECT_FALSE(fs::exists(prefix_dir(w.options()) / "drive_c" / "Condor2"));
    EXPECT_TRUE(fs::is_symlink(prefix_dir(w.options()) / "dosdevices" / "c:"));
  }
  EXPECT_FALSE(fs::exists(root));
}

// The landscape's files read back through the terrain, airport and waypoint
// readers: the named places where the world's description puts them.
TEST(FixtureWorld, LandscapeHoldsItsNamedPlaces) {
  temp_world w;
  ASSERT_TRUE(w.ok()) << w.error();
  const fs::path dir = landscape_dir(w.options(), 3);
  const std::string trn = (dir / "Demo.trn").string();

  float xmax = 0, ymax = 0, orig_e = 0, orig_n = 0, orien = 0;
  int zone = 0, ni = 0, nj = 0;
  char hemisphere = ' ';
  ASSERT_EQ(read_trn_hdr(trn, xmax, ymax, orig_e, orig_n, orien, zone, hemisphere), hdr_ok);
  // 92160 / 1024 and 69120 / 768 both give cells of 90 m, the scale used for the lake pixel below.
  EXPECT_EQ(xmax, 92160.0f);
  EXPECT_EQ(ymax, 69120.0f);
  EXPECT_EQ(orig_e, 500000.0f);
  EXPECT_EQ(orig_n, 5000000.0f);
  EXPECT_EQ(zone, 32);
  EXPECT_EQ(hemisphere, 'N');
  ASSERT_EQ(get_trn_size(trn, ni, nj), trn_size_ok);
  EXPECT_EQ(ni, 1024);
  EXPECT_EQ(nj, 768);

  // The map image: 24-bit, the terrain's size, rows from the south; the lake blue.
  std::ifstream bmp_in(dir / "Demo.bmp", std::ios::binary);
  const std::string bmp((std::istreambuf_iterator<char>(bmp_in)), std::istreambuf_iterator<char>());
  ASSERT_GT(bmp.size(), 54u);
  const auto* b = reinterpret_cast<const unsigned char*>(bmp.data());
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  EXPECT_EQ(le_int32(b + 18), 1024);
  EXPECT_EQ(le_int32(b + 22), 768); // positive: bottom-up
  EXPECT_EQ(b[28], 24);
  // 1024 pixels at 3 bytes make 3072 bytes per row, a multiple of 4, so rows carry no padding. The
  // file is therefore the pixel offset plus 3072 * 768 bytes.
  const std::size_t pixels = le_uint32(b + 10), row_bytes = 1024 * 3;
  ASSERT_EQ(bmp.size(), pixels + row_bytes * 768);
  const landscape_place lake = landscape_places_of(w.options().landscape).lake;
  // Columns are mirrored in x, so the lake's x maps to 1024 - x/90 - 1. Rows count from the bottom
  // because the height is positive, so y/90 is the row.
  const std::size_t px = 1024 - std::size_t(lake.x / 90.0) - 1, py = std::size_t(lake.y / 90.0);
  const unsigned char* lake_pixel = b + pixels + py * row_bytes + px * 3; // blue, green, red
  EXPECT_GT(lake_pixel[0], lake_pixel[1]);
  EXPECT_GT(lake_pixel[0], lake_pixel[2]);

  float rxm = 0, rym = 0;
  // utm_init is run on the .trn before latlontoxy turns each airport's latitude and longitude into
  // landscape x and y.
  ASSERT_EQ(utm_init(trn, rxm, rym), 1);
  waypoint_arrays wp(15000);
  int nb = 0, ios = -1;
  read_apt((dir / "Demo.apt").string(), 15000, wp, nb, ios);
  ASSERT_EQ(ios, 0);
  ASSERT_EQ(nb, 5);
  struct place {
    float x, y;
    int elev;
  };
  std::map<std::string, place> fields;
  for (int i = 1; i <= nb; ++i) {
    place p{0, 0, wp.elev[i]};
    ASSERT_EQ(latlontoxy(wp.lat[i], wp.lon[i], p.x, p.y), 1);
    fields[wp.wp_name[i]] = p;
  }
  for (const char* name : {"Demo Field", "Valley Strip", "Lake Field", "Ridge Top"}) {
    ASSERT_TRUE(fields.count(name)) << name;
    EXPECT_TRUE(fields[name].x > 0 && fields[name].x < xmax && fields[name].y > 0 && fields[name].y < ymax)
        << name;
  }
  EXPECT_EQ(fields["Demo Field"].elev, 220);
  EXPECT_EQ(fields["Ridge Top"].elev, 1800);
  EXPECT_LT(fields["Valley Strip"].elev, 600);
  ASSERT_TRUE(fields.count("Far Away"));
  EXPECT_TRUE(fields["Far Away"].x < 0 || fields["Far Away"].x > xmax); // beyond every task's window

  // Outlanding fields: several styles and difficulty codes, one next to the home field.
  const std::string cup = (data_dir(w.options()) / "Outlanding.cup").string();
  // The file is read once with every field and once in landing mode; the gap of 2 is the
  // non-landable ones. The second read's nb bounds the loop.
  read_cup(cup, 15000, wp, nb, false, false, true, ios);
  ASSERT_EQ(ios, 0);
  const int all = nb;
  read_cup(cup, 15000, wp, nb, true, false, true, ios);
  ASSERT_EQ(ios, 0);
  EXPECT_EQ(all - nb, 2); // not landable
  EXPECT_GE(nb, 12);
  std::set<int> styles, difficulties;
  int near_home = 0;
  for (int i = 1; i <= nb; ++i) {
    // sty holds the style below 1000 and the difficulty in the thousands, so % and / split them.
    styles.insert(wp.sty[i] % 1000);
    difficulties.insert(wp.sty[i] / 1000);
    float x = 0, y = 0;
    ASSERT_EQ(latlontoxy(wp.lat[i], wp.lon[i], x, y), 1);
    // A field counts as near home when it lies within 1500 m of Demo Field.
    if (std::hypot(x - fields["Demo Field"].x, y - fields["Demo Field"].y) < 1500.0f) ++near_home;
  }
  EXPECT_EQ(styles, (std::set<int>{2, 3, 4, 5}));
  EXPECT_GE(difficulties.size(), 4u);
  EXPECT_EQ(near_home, 1); // within the default duplicate distance
}

// missing lists paths, relative to the fixture's root, that are left unwritten. One that climbs
// out of the root makes the world refuse to build.
TEST(FixtureWorld, OptionsLeaveFilesOut) {
  world_options o = small_world();
  o.condor2 = true;
  o.missing = {"prefix/drive_c/Condor2/Condor.exe"};
  temp_world w(o);
  ASSERT_TRUE(w.ok()) << w.error();
  EXPECT_FALSE(fs::exists(install_dir(w.options(), 2) / "Condor.exe"));
  EXPECT_TRUE(fs::exists(install_dir(w.options(), 3) / "Condor.exe"));

  world_options outside = small_world();
  outside.missing = {"../elsewhere"};
  temp_world refused(outside);
  EXPECT_FALSE(refused.ok());
}

// With USERPROFILE unset and the prefix in use, the install check answers 3, and the fixture's log
// line gives condor_running 1. The controls, landscape list and airspace readers then read the
// fixture's files without raising any box.
TEST(FixtureWorld, SimulatorReadersFindTheInstallation) {
  world_options o = small_world();
  o.log_lines = {"12:00:00 ENTERED SIMULATION AT 12:00:00"};
  temp_world w(o);
  ASSERT_TRUE(w.ok()) << w.error();
  unsetenv("USERPROFILE");
  w.use_prefix();
  message_capture messages;
  inst00 = {};
  ASSERT_EQ(check_condor_install(" "), 3);
  EXPECT_EQ(condor_running(), 1);

  keydef_cndr = {};
  EXPECT_EQ(read_controls_ini(inst00.cndrpilpath + "\\controls.ini", inst00.qc3, false, "Not mapped:", " "), 0);
  EXPECT_EQ(keydef_cndr.scnchato, 20);
  EXPECT_EQ(keydef_cndr.scnnxtp, 201);

  int n = 0;
  std::vector<std::string> defs(513), defl(513);
  // read_dir fills defs from index 1, and the demo landscape is the only one found.
  read_dir(inst00.cndrinstpath + "\\Landscapes", n, defs, defl);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(defs[1], "C:\\Condor3\\Landscapes\\Demo\\Demo.trn");
  EXPECT_EQ(get_airspace_size("C:\\Condor3\\Landscapes\\Demo\\Demo.air"), demo_airspace_zones);
  EXPECT_TRUE(messages.boxes().empty());
}

} // namespace
