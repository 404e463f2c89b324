/*
 * Tests `get_lz`, which builds the landing-zone table `lz0000` from an airport file and numbered
 * waypoint files over a loaded terrain. The fixture writes a 256 × 256 cell terrain, three
 * airports and two waypoint files, and points the shared settings records at them. The table is
 * read back by name after each build. The tests cover ordering, duplicate removal, classes taken
 * from style and description tags, and terrain heights. They also cover coverage rectangles,
 * selection by a list file, how a rebuild keeps or resets selections, unreadable files, and the
 * table's capacity.
 */
#include "terrain/landing_zone_builder.h"

#include "terrain/geogra.h"
#include "terrain/landing_list.h"
#include "terrain/ground_height.h"
#include "terrain/utm.h"
#include "tests/terrain/terrain_load_files.h"
#include "tools/mkworld/apt_writer.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// A landscape of 256 x 256 cells whose height is 100 m + the column number,
// loaded whole, with an airport file of three airports (one east of the
// landscape) and two waypoint files.
class LandingZones : public ::testing::Test {
protected:
  void SetUp() override {
    plain_settings();
    // Height is 100 m plus the column number, so each zone's height shows which column it fell in.
    write_grid_trn(f / "Flat.trn", 256, 256, [](int i, int) { return 100 + i; });
    trn00c.trnfile = f / "Flat.trn";
    ASSERT_EQ(geogra(), terrain_loaded);

    // "Outside" lies at negative x, off the landscape, and must not be listed.
    write_apt_file(f / "Flat.apt", {apt("Alpha", 5000, 5000, 1), apt("Bravo", 15000, 15000, 0),
                                    apt("Outside", -3000, 5000, 0)});
    // Points are placed in metres and converted to latitude and longitude. "Near" and "Alpha twin"
    // sit close to Alpha; "East" and "North" sit just past 1500 m on one axis; "Hill" has style 1.
    cup(f / "a.cup", {{"Alpha twin", 5100, 5100, 2, ""},
                      {"Near", 5000 + 1499, 5000 + 1499, 3, ""},
                      {"East", 5000 + 1500.3, 5000, 3, ""},
                      {"North", 5000, 5000 + 1500.5, 3, ""},
                      {"Out3", 10000, 3000, 3, ""},
                      {"Out3E", 12000, 3000, 3, "short field {E}"},
                      {"Glide4", 14000, 3000, 4, "{TD}"},
                      {"Grass2", 16000, 3000, 2, ""},
                      {"Paved5", 18000, 3000, 5, "{D}"},
                      {"Hill", 20000, 3000, 1, ""}});
    cup(f / "b.cup", {{"Out3 again", 10000, 3000, 3, ""}, {"Hidden", 20000, 20000, 3, ""}});
    quenth01.aptfile = f / "Flat.apt";
    quenth01.cupfile[1] = f / "a.cup";
    quenth01.cupfile[2] = f / "b.cup";
    loca00.nbcup = 2;
  }

  // Positions are given in landscape metres and turned into latitude and longitude for the record.
  static apt_record apt(const char* name, float x, float y, int asph) {
    float lat, lon;
    xytolatlon(x, y, lat, lon);
    return apt_airfield(name, lat, lon, 0.0f, 90.0f, 800, 30, asph, 123.5f);
  }

  struct field {
    const char* name;
    float x, y;
    int style;
    const char* desc;
  };
  // Writes a waypoint file with CRLF lines. Latitude is written with 2 degree digits and longitude
  // with 3, each with its hemisphere letter; elevation is a fixed 100m.
  static void cup(const std::string& file, const std::vector<field>& fields) {
    std::ostringstream out;
    out << "name,code,country,lat,lon,elev,style,rwdir,rwlen,freq,desc\r\n";
    for (const field& w : fields) {
      float lat, lon;
      xytolatlon(w.x, w.y, lat, lon);
      out << '"' << w.name << "\",,," << cup_angle(lat, 2, 'N', 'S') << ',' << cup_angle(lon, 3, 'E', 'W')
          << ",100m," << w.style << ",,,," << '"' << w.desc << "\"\r\n";
    }
    write_text(file, out.str());
  }

  // Table entries are numbered 1..nb_lnd.
  static airport* zone(std::string_view name) {
    for (int i = 1; i <= lz0000.nb_lnd; ++i)
      if (lz0000.apt[i].nam == name) return &lz0000.apt[i];
    return nullptr;
  }
  static std::string names() {
    std::string s;
    for (int i = 1; i <= lz0000.nb_lnd; ++i) s += lz0000.apt[i].nam + (i < lz0000.nb_lnd ? "," : "");
    return s;
  }
  static std::string selected() {
    std::string s;
    for (int i = 1; i <= lz0000.nb_lnd; ++i)
      if (lz0000.apt[i].sel) s += lz0000.apt[i].nam + ",";
    return s;
  }

  scratch_folder f;
};

} // namespace

TEST_F(LandingZones, AirportsAndLandableWaypointsInTheWindow) {
  get_lz(false);
  // Style-1 "Hill", "Alpha twin" (100 m from Alpha) and the second "Out3" are missing from the
  // expected list.
  EXPECT_EQ(names(), "Alpha,Bravo,East,North,Out3,Out3E,Glide4,Grass2,Paved5,Hidden")
      << "airports first and never dropped; the later copy of a duplicate dropped; "
         "1499 m off on both axes is a duplicate, 1500 m on one is not";
  struct {
    const char* name;
    int stl, dif;
  } cases[] = {{"Alpha", 5, 0}, {"Bravo", 2, 0},  {"Out3", 3, 2},   {"Out3E", 3, 1},
               {"Glide4", 4, 4}, {"Grass2", 2, 0}, {"Paved5", 5, 3}, {"Hidden", 3, 2}};
  for (const auto& c : cases) {
    const airport* a = zone(c.name);
    ASSERT_NE(a, nullptr) << c.name;
    EXPECT_EQ(a->stl, c.stl) << c.name;
    EXPECT_EQ(a->dif, c.dif) << c.name;
    EXPECT_TRUE(a->sel) << c.name;
    // Recomputes the column from x to check the height came from the terrain, not from the file's
    // 100m.
    const int column = static_cast<int>(a->x * dxy_c_inv) + 1;
    EXPECT_EQ(a->z, 100.0f + static_cast<float>(column)) << "from the terrain: " << c.name;
  }
  EXPECT_TRUE(quenth00.qseldif);
  // The separations the conversions left: within a metre of what was asked.
  EXPECT_NEAR(zone("East")->x - zone("Alpha")->x, 1500.3f, 0.2f);
  // The lat/lon round trip must not shrink the gap below 1500 m, or East would count as a
  // duplicate of Alpha.
  EXPECT_GE(std::fabs(zone("East")->x - zone("Alpha")->x), 1500.0f);
  EXPECT_GE(std::fabs(zone("North")->y - zone("Alpha")->y), 1500.0f);
}

TEST_F(LandingZones, CoverageDecidesUnlessUnreachableAreasAreShown) {
  // Finds the 1-based coverage rectangle of each point by the same metres → lat/lon → metres path
  // the builder's input takes.
  auto cell = [](const char* name, int& ix, int& iy) {
    float lat, lon, x, y;
    const float at[2][2] = {{15000, 15000}, {20000, 20000}};
    int k = std::string_view(name) == "Bravo" ? 0 : 1;
    xytolatlon(at[k][0], at[k][1], lat, lon);
    latlontoxy(lat, lon, x, y);
    ix = static_cast<int>((x - trn001.xmin_r) / trn002.dx_rect) + 1;
    iy = static_cast<int>((y - trn001.ymin_r) / trn002.dy_rect) + 1;
  };
  int bx, by, hx, hy;
  cell("Bravo", bx, by);
  cell("Hidden", hx, hy);
  trn002.qrect[bx][by] = false;
  trn002.qrect[hx][hy] = false;
  for (bool show : {false, true}) {
    trn002.qshow_unreach = show;
    get_lz(false);
    // An airport in an uncovered rectangle is dropped even when unreachable areas are shown; a
    // waypoint is dropped only when they are not shown.
    EXPECT_EQ(zone("Bravo"), nullptr) << "an airport needs its rectangle";
    EXPECT_EQ(zone("Hidden") != nullptr, show);
  }
  // Restores the shared coverage flags.
  trn002.qrect[bx][by] = trn002.qrect[hx][hy] = true;
  trn002.qshow_unreach = false;
}

TEST_F(LandingZones, ListFileDecidesTheSelection) {
  struct {
    const char* name;
    const char* list;
    const char* selected;
    std::array<bool, 5> quse;
  } cases[] = {
      {"names, one twice, one with leading blanks, one unknown",
       "Out3E\r\nOut3E\r\n Glide4\r\nAlpha   \r\nNobody\r\n", "Alpha,Out3E,", {true, true, false, false, false}},
      {"empty file", "", "", {false, false, false, false, false}},
  };
  for (const auto& c : cases) {
    write_text(f / "list.txt", c.list);
    quenth01.listfile = f / "list.txt";
    lz0000.quse.fill(true);
    // Rebuilding with or without `qrcmp` must give the same selection when a list file is set.
    for (bool qrcmp : {false, true}) {
      get_lz(qrcmp);
      EXPECT_EQ(selected(), c.selected) << c.name;
      EXPECT_EQ(lz0000.quse, c.quse) << c.name;
    }
  }
  // Covers a missing file and a folder given as the list.
  for (const std::string& unreadable : {f / "missing.txt", f.dir.string()}) {
    quenth01.listfile = unreadable;
    lz0000.quse.fill(true);
    get_lz(false);
    EXPECT_EQ(selected(), "Alpha,Bravo,East,North,Out3,Out3E,Glide4,Grass2,Paved5,Hidden,")
        << "an unreadable list (" << unreadable << ") leaves the class defaults, not the last table's flags";
    EXPECT_EQ(lz0000.quse, (std::array<bool, 5>{true, true, true, true, true})) << unreadable;
  }
}

TEST_F(LandingZones, ListFileKeepsToTheTableWhateverTheCount) {
  get_lz(false);
  write_text(f / "list.txt", "Alpha\r\n");
  quenth01.listfile = f / "list.txt";
  const int n = lz0000.nb_lnd;
  // A count past the table must not make the list reader go beyond it; the count is restored
  // before checking.
  lz0000.nb_lnd = max_landing_zones + 1000; // a count past the table's end
  EXPECT_TRUE(read_za_list_file(quenth01.listfile));
  lz0000.nb_lnd = n;
  EXPECT_EQ(selected(), "Alpha,");
}

TEST_F(LandingZones, RebuildKeepsTheUsersDeviations) {
  get_lz(false);
  airport* out3e = zone("Out3E");
  ASSERT_NE(out3e, nullptr);
  out3e->sel = false; // class 1 is in use, the pilot dropped this one
  // `get_lz(true)` keeps a selection the pilot changed, while `get_lz(false)` returns to the
  // defaults.
  get_lz(true);
  EXPECT_FALSE(zone("Out3E")->sel);
  EXPECT_TRUE(zone("Out3")->sel);
  get_lz(false);
  EXPECT_TRUE(zone("Out3E")->sel);
}

// A missing first waypoint file gives a single warning and the second file is still read. With no
// "Out3" before it, "Out3 again" now stays.
TEST_F(LandingZones, UnreadableWaypointFileWarnsAndTheNextIsRead) {
  quenth01.cupfile[1] = f / "missing.cup";
  quenth01.cupfile[2] = f / "b.cup";
  terrain_program_folder::script({});
  get_lz(false);
  auto boxes = terrain_program_folder::boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].icon, "warning");
  EXPECT_NE(boxes[0].text.find("missing.cup\nError"), std::string::npos) << boxes[0].text;
  EXPECT_EQ(names(), "Alpha,Bravo,Out3 again,Hidden");
}

// 46 × 46 = 2116 fields, more than the table takes.
TEST_F(LandingZones, TableHoldsAtMost2000Zones) {
  std::vector<field> many;
  std::vector<std::string> labels;
  for (int a = 0; a < 46; ++a)
    for (int b = 0; b < 46; ++b) {
      char label[16];
      std::snprintf(label, sizeof label, "F%d_%d", a, b);
      labels.push_back(label);
    }
  // All labels are made before any pointer into them is kept, so growing the vector cannot move
  // strings already referenced.
  std::size_t k = 0;
  for (int a = 0; a < 46; ++a)
    for (int b = 0; b < 46; ++b)
      many.push_back({labels[k++].c_str(), 2000.0f + 400.0f * a, 2000.0f + 400.0f * b, 3, ""});
  cup(f / "many.cup", many);
  // No airports, so the table holds only waypoints, in file order.
  quenth01.aptfile.clear();
  quenth01.cupfile[1] = f / "many.cup";
  loca00.nbcup = 1;
  rd_fpl_4.tp_septhr = 100.0f;
  terrain_program_folder::script({});
  get_lz(false);
  EXPECT_EQ(lz0000.nb_lnd, maxlnd);
  // Table slot `maxlnd` holds the `maxlnd`-th label, so the first `maxlnd` fields are the ones
  // kept.
  EXPECT_EQ(lz0000.apt[maxlnd].nam, labels[maxlnd - 1]);
  EXPECT_EQ(terrain_program_folder::boxes().size(), 1u) << "one warning for all that are left out";
}
