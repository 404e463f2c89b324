// What a load leaves behind, bit for bit: checksums of the display store,
// the computing-side records, the log lines and the boxes after reads of the
// fixture world's file, a generated national-size file and a file of every
// accepted and refused form, taken once from the plain reader and kept here.

#include "airspace/airspace_mod.h"
#include "support/log.h"
#include "tests/airspace/airspace_test_env.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

// A 64-bit FNV-1a hash with its standard offset basis and prime, fed whole 32-bit words rather
// than bytes, so any change of a value or of the order changes the sum.
struct checksum {
  std::uint64_t h = 14695981039346656037ull;
  void word(std::uint32_t v) { h = (h ^ v) * 1099511628211ull; }
  void num(int v) { word(static_cast<std::uint32_t>(v)); }
  // Floats count by their bits, so -0 and +0, or two NaNs with different bits, give different
  // sums.
  void num(float v) { word(std::bit_cast<std::uint32_t>(v)); }
  void text(std::string_view s) {
    // The length goes first, so the same characters split differently between strings give another
    // sum. Characters go in as unsigned char, so bytes above 127 are not sign-extended.
    num(static_cast<int>(s.size()));
    for (unsigned char c : s) word(c);
  }
};

// Zone by zone, point by point: the store, the limits, the names, the
// computing side's copy.
std::uint64_t store_checksum() {
  checksum c;
  c.num(AS_Nbzon);
  for (int k = 0; k < AS_Nbzon; ++k) {
    for (int v : AS_Zon[k]) c.num(v);
    // AS_Zon[k][1] and AS_Zon[k][2] are the first and last index of the zone's points in AS_Pt,
    // both included.
    for (int i = AS_Zon[k][1]; i <= AS_Zon[k][2]; ++i) c.num(AS_Pt[i][0]), c.num(AS_Pt[i][1]);
    c.text(AS_Nam[k]);
    c.text(AS_ShortNam[k]);
    for (float v : as0001.as_lim[k]) c.num(v);
  }
  // AS_SP, AS_SB and both computing-side arrays are hashed whole, not only the entries the zones
  // refer to.
  for (const auto& p : AS_SP)
    for (int v : p) c.num(v);
  for (const auto& b : AS_SB)
    for (int v : b) c.num(v);
  for (float v : airspace_mod.as_pp) c.num(v);
  for (const std::string& n : airspace_mod.as_nm) c.text(n);
  return c.h;
}

// The scratch folder's name changes from run to run: it counts as "<folder>".
std::uint64_t text_checksum(std::string s) {
  // Both spellings of the path, as given and after keep_slashes, are replaced at every occurrence
  // before hashing, so the sums hold across runs.
  for (std::string folder : {std::string(airspace_env::folder().path()), keep_slashes(std::string(airspace_env::folder().path()))})
    for (std::size_t p; (p = s.find(folder)) != std::string::npos;) s.replace(p, folder.size(), "<folder>");
  checksum c;
  c.text(s);
  return c.h;
}

// A coordinate in decimal degrees, "45.12345N 8.98765E", lower case when asked.
std::string degrees_text(double x, double y, bool lower = false) {
  float lat = 0, lon = 0;
  // The result of xytolatlon is not checked, so without a projection both values stay 0. The text
  // depends on the projection set when the case table is built.
  xytolatlon(static_cast<float>(x), static_cast<float>(y), lat, lon);
  char buf[64];
  std::snprintf(buf, sizeof buf, lower ? "%.5fn %.5fe" : "%.5fN %.5fE", lat, lon);
  return buf;
}

std::string corners(double x, double y, double h) {
  // The four corners of a square of half-side h around (x, y); the outline does not repeat its
  // first point.
  return at("DP ", x - h, y - h) + at("DP ", x + h, y - h) + at("DP ", x + h, y + h) + at("DP ", x - h, y + h);
}

// Every record kind in the forms files hold, and some that do not read.
std::string every_form_text() {
  // Mixes CRLF and LF line ends and puts non-ASCII bytes into a zone name, so the reader's
  // handling of both goes into the sums.
  std::string t = "\xEF\xBB\xBF* forms\r\n";
  t += "SP 0,1,0,0,0\nAC D\r\nAN CTR ONE *AC R\nAL GND\nAH 3500FT AMSL\n" + at("V X=", 20000, 20000) + "DC 1.5\n";
  t += "AC C\nAN TMA \xE9T\xE8 \xE0\nAL FL65\nAH FL 95\nSP 1, 2 ,10,20,30\nSB 255,255,-1\n" + corners(30000, 30000, 2500);
  t += "AC R\nAN ARCS\nAL 1500M AMSL\nAH FL125\n" + at("V X=", 40000, 50000) + "V D=-\nDA 2.5 , 90,0\nDA +1,0,270\n" +
       "V D=+\nDA 2,180,90\n";
  t += "AC A\nAN AWY\nAL FL75\nAH FL195\nV W= 2.5\n" + at("DY ", 30000, 10000) + at("DY ", 60000, 12000);
  t += "AC E\nAN AGL\nAL 1000FT AGL\nAH FL100\nDP " + degrees_text(10000, 40000) + "\nDP " +
       degrees_text(14000, 40000, true) + "\nDP " + degrees_text(14000, 44000) + "\n";
  t += "AC GP\nSP 0,2,10,20,30\nAN GP\nAL GND\nAH 500M AGL\n" + corners(85000, 20000, 1000);
  t += "AC UNC\nAY TMZ\nAN TYPED\nAL SFC\nAH UNLIMITED\n" + corners(70000, 50000, 1000);
  t += "AC RMZ\nAN RMZ\nAL 1500 MSL\nAH 3000 ft\n" + corners(75000, 55000, 1000);
  // Radius texts with two numbers, a leading or trailing point, and E and D exponents.
  t += "AC Q\nAN CIRCLES\nAL 2000\nAH FL85\n" + at("V X=", 50000, 20000) + "DC 1 2\nDC .5\nDC 1.\nDC 1E0\nDC 1D0\n";
  // Each of these lines is malformed in some way: text for numbers, missing or empty fields, an
  // overflowing exponent, too few SP fields, a trailing comma.
  t += "AC P\nAN BAD NUMBERS\nAL NOTAM\nAH XYZ\n" + at("V X=", 60000, 40000) +
       "DC abc\nDC\nDA 1,2\nDA 1,,3\nDC 1e999\nV W=x\nSP 1,2\nSB a,b,c\nDC 2,\n";
  t += "AC D\nAN DOTS\nDP 45.20.00N 008.50.00E\nDP 45.21.00N 008.50.00E\nDP 45.21.00N 008.51.00E\n";
  t += "AC D\nAN BAD COORDS\nDP 45:xx:00 N 008:50:00 E\nDP 45:20:00 008:50:00 E\nDP 91:00:00 N 008:50:00 E\n" +
       corners(25000, 45000, 800) + "V X=nowhere\nDC 2\n";
  t += "AC R\nAN DB\n" + at("V X=", 60000, 30000) + "DB " + airspace_coord_text(63000, 30000) + ", " +
       airspace_coord_text(60000, 33000) + "\n";
  // A zone of a single point, then one with a class and a name but no points.
  t += "AC D\nAN SINGLE\n" + at("DP ", 70000, 60000) + "AC Q\nAN EMPTY\n";
  t += "AC C\nAN FAR\n" + corners(500000, 20000, 1000);
  // Tabs and trailing blanks in a name and a level, then a last AC with nothing after it.
  t += "AC D\nAN TAB\tNAME  \nAL\t GND\nAH FL50\n" + corners(45000, 62000, 900) + "AC D\n";
  return t;
}

} // namespace

TEST(AirspaceLoadBits, StoresLogLinesAndBoxesOfThePlainReader) {
  national_airspace_options national;
  national.zones = 700;
  national.side_km = 400.0;
  national.inside_every = 5;
  struct Case {
    const char* what;
    std::string text;
    bool french;
    std::uint64_t store, log, boxes;
  } cases[] = {
      {"fixture world", demo_airspace_text(), false, 0xffb258aaa9043bdd, 0x8b9bbe276895eb7f, 0xaf63bd4c8601b7df},
      {"national", national_airspace_text(national), false, 0xf995acdf71af4ec, 0xaf63bd4c8601b7df, 0xaf63bd4c8601b7df},
      {"every form", every_form_text(), false, 0xc8ea282f6ee9c2e2, 0xe93e1eec30687664, 0xeac15ed5f0d02263},
      {"every form, French", every_form_text(), true, 0xc8ea282f6ee9c2e2, 0xe93e1eec30687664, 0x9e9a48a68c67ce3b},
  };
  for (const Case& c : cases) {
    // Every case starts from a fresh world with the demo zone disabled, so no sum depends on the
    // order of the cases.
    reset_airspace_world();
    rd_fpl_5.qas_disa[demo_disabled_airspace] = true;
    // The French cases give the same store and log sums as the plain ones; only the box texts
    // differ.
    cmndta001.qfr = c.french;
    // The whole log is read before and after the load, and only the part appended by this load is
    // hashed, cut off by the earlier length.
    const std::string log_before = testkit::ScratchFolder::read(airspace_env::folder().at("Logs/Brelvin.log"));
    load_airspace_text(c.text, "bits.air");
    const std::string log_after = testkit::ScratchFolder::read(airspace_env::folder().at("Logs/Brelvin.log"));
    std::string boxes;
    // One line per box, icon and text joined by a bar, so both the box kind and its wording count.
    for (const auto& b : airspace_env::boxes()) boxes += b.icon + "|" + b.text + "\n";
    const std::uint64_t store = store_checksum(), log = text_checksum(log_after.substr(log_before.size())),
                        box = text_checksum(boxes);
    EXPECT_EQ(store, c.store) << c.what << ": store 0x" << std::hex << store << " (" << std::dec << AS_Nbzon
                              << " zones)";
    EXPECT_EQ(log, c.log) << c.what << ": log 0x" << std::hex << log;
    EXPECT_EQ(box, c.boxes) << c.what << ": boxes 0x" << std::hex << box;
  }
  // French is switched off again so the tests that follow see the default.
  cmndta001.qfr = false;
}
