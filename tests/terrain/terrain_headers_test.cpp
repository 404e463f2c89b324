/*
 * Tests the header readers for .trn, .dem and .asc terrain files and get_trn_size, which reports a
 * grid's size for any of these kinds. Each test writes files into a scratch folder, with the
 * mkworld writers or as raw text, reads them back and compares values and status codes. Short,
 * missing and malformed files check that each reader returns its own failure status.
 */
#include "terrain/terrain_headers.h"

#include "tests/terrain/terrain_test_files.h"
#include "tools/mkworld/landscape.h"

#include <gtest/gtest.h>

TEST(TerrainHeaders, TrnHeaderReadsBackWithAbsoluteCellSizes) {
  scratch_folder f;
  // A negative cell size must still give positive extents: 3 * 90 = 270 and 2 * 90 = 180.
  for (float cell : {90.0f, -90.0f}) {
    landscape_options o;
    o.columns = 3;
    o.rows = 2;
    o.cell = cell;
    o.zone = 31;
    o.hemisphere = 'S';
    o.origin_easting = 612345.0;
    o.origin_northing = 6012345.0;
    std::string err, file = f / "t.trn";
    ASSERT_TRUE(write_trn(file, o, std::vector<std::int16_t>(6), err)) << err;
    float xmax, ymax, oe, on, ori;
    int zone;
    char zl;
    ASSERT_EQ(read_trn_hdr(file, xmax, ymax, oe, on, ori, zone, zl), hdr_ok);
    EXPECT_EQ(xmax, 270.0f) << "cell " << cell;
    EXPECT_EQ(ymax, 180.0f) << "cell " << cell;
    EXPECT_EQ(oe, 612345.0f);
    EXPECT_EQ(on, 6012345.0f);
    EXPECT_EQ(zone, 31);
    EXPECT_EQ(zl, 'S');
  }
  // 35 bytes, one short of the 36-byte header.
  write_text(f / "short.trn", std::string(35, '\0'));
  float a, b, c, d, e;
  int z;
  char h;
  EXPECT_EQ(read_trn_hdr(f / "short.trn", a, b, c, d, e, z, h), hdr_end_of_file);
  // A file that does not exist gives the open failure.
  EXPECT_EQ(read_trn_hdr(f / "none.trn", a, b, c, d, e, z, h), hdr_open_failed);
}

TEST(TerrainHeaders, DemZoneAndHemisphere) {
  scratch_folder f;
  struct {
    double lonmin, lonmax, latmin, latmax;
    int zone;
    char hemisphere;
  } cases[] = {
      {6.0, 9.0, 45.0, 46.0, 32, 'N'},   // middle 7.5
      {-1.0, 1.0, 45.0, 46.0, 31, 'N'},  // middle 0: the half rounds away from zero
      {6.0, 9.0, -1.0, 1.0, 32, 'S'},    // a middle latitude of 0 is south
      {-75.0, -72.0, -10.0, -9.0, 18, 'S'},
  };
  for (const auto& c : cases) {
    // Five columns and three rows of 0.5 degrees, with no heights; zone and hemisphere come from
    // the middle of the grid.
    lat_lon_grid g{c.lonmin, c.lonmax, c.latmin, c.latmax, 0.5, 5, 3, {}};
    std::string err, file = f / "g.dem";
    ASSERT_TRUE(write_dem(file, g, err)) << err;
    double latmin, latmax, lonmin, lonmax;
    int cols, rows, zone;
    char zl;
    ASSERT_EQ(read_dem_hdr(file, latmin, latmax, lonmin, lonmax, cols, rows, zone, zl), hdr_ok);
    EXPECT_EQ(zone, c.zone) << c.lonmin << ".." << c.lonmax;
    EXPECT_EQ(zl, c.hemisphere) << c.latmin << ".." << c.latmax;
    EXPECT_EQ(lonmin, c.lonmin);
    EXPECT_EQ(lonmax, c.lonmax);
    EXPECT_EQ(latmin, c.latmin);
    EXPECT_EQ(latmax, c.latmax);
    EXPECT_EQ(cols, 5);
    EXPECT_EQ(rows, 3);
  }
}

TEST(TerrainHeaders, AscHeaderLines) {
  scratch_folder f;
  // The six header lines in their usual order, then a data line.
  const std::string usual =
      "ncols 200\nnrows 100\nxllcorner 6.0\nyllcorner 45.0\ncellsize 0.015\nNODATA_value -9999\n1 2\n";
  struct {
    const char* name;
    std::string text;
    int status;
  } cases[] = {
      {"usual order", usual, hdr_ok},
      {"shuffled", "cellsize   0.015\nNODATA_value -9999\nyllcorner 45.0\nnrows 100\nxllcorner 6.0\nncols\t200\r\n", hdr_ok},
      {"cellsize twice", "ncols 200\nnrows 100\nxllcorner 6.0\nyllcorner 45.0\ncellsize 0.015\ncellsize 0.015\n", hdr_asc_keys},
      {"cellsize twice, yllcorner missing", "ncols 200\nnrows 100\nxllcorner 6.0\ncellsize 0.015\ncellsize 0.015\nNODATA_value -9999\n", hdr_asc_keys},
      {"capitals", "NCOLS 200\nNROWS 100\nXLLCORNER 6.0\nYLLCORNER 45.0\nCELLSIZE 0.015\nNODATA_value -9999\n", hdr_asc_keys},
      {"only five lines", "ncols 200\nnrows 100\nxllcorner 6.0\nyllcorner 45.0\ncellsize 0.015\n", hdr_end_of_file},
      {"a value that is no number", "ncols 200\nnrows 1x0\nxllcorner 6.0\nyllcorner 45.0\ncellsize 0.015\nNODATA_value -9999\n", hdr_asc_keys},
  };
  for (const auto& c : cases) {
    std::string file = f / "g.asc";
    write_text(file, c.text);
    double latmin = 0, latmax = 0, lonmin = 0, lonmax = 0;
    int cols = 0, rows = 0, zone = 0;
    char zl = ' ';
    EXPECT_EQ(read_ascdem_hdr(file, latmin, latmax, lonmin, lonmax, cols, rows, zone, zl), c.status)
        << c.name;
    // Only headers that read without failure have their values checked.
    if (c.status != hdr_ok) continue;
    EXPECT_EQ(cols, 200) << c.name;
    EXPECT_EQ(rows, 100) << c.name;
    EXPECT_EQ(lonmin, 6.0) << c.name;
    EXPECT_EQ(latmin, 45.0) << c.name;
    // lonmax = 6.0 + 200 * 0.015 = 9.0 and latmax = 45.0 + 100 * 0.015 = 46.5; 0.015 is not exact
    // in binary, so the comparison allows rounding.
    EXPECT_DOUBLE_EQ(lonmax, 9.0) << c.name;
    EXPECT_DOUBLE_EQ(latmax, 46.5) << c.name;
    // A middle longitude of 7.5 gives zone 32, and a middle latitude of 45.75 gives north.
    EXPECT_EQ(zone, 32) << c.name;
    EXPECT_EQ(zl, 'N') << c.name;
  }
}

TEST(TerrainHeaders, GridSizeOfEachKind) {
  scratch_folder f;
  std::string err;
  landscape_options o;
  o.columns = 20;
  o.rows = 15;
  ASSERT_TRUE(write_landscape_trn(f / "l.trn", o, err)) << err;
  // A .dem of 4 x 3 cells.
  ASSERT_TRUE(write_dem(f / "g.dem", {6.0, 7.0, 45.0, 46.0, 0.25, 4, 3, {}}, err)) << err;
  write_text(f / "g.asc", "ncols 7\nnrows 5\nxllcorner 6\nyllcorner 45\ncellsize 1\nNODATA_value 0\n");
  // A header without nrows still reads, with nj set to 0.
  write_text(f / "no_rows.asc", "ncols 7\nxllcorner 6\nyllcorner 45\ncellsize 1\nNODATA_value 0\nx\n");
  // Two lines only: the read fails, though the sizes read so far, 7 and 5, are still given back.
  write_text(f / "short.asc", "ncols 7\nnrows 5\n");
  // Four bytes are too few for any .trn header.
  write_text(f / "four_bytes.trn", "abcd");
  struct {
    std::string file;
    int status, ni, nj;
  } cases[] = {
      {f / "l.trn", trn_size_ok, 20, 15},
      {f / "g.dem", trn_size_ok, 4, 3},
      {f / "g.asc", trn_size_ok, 7, 5},
      {f / "no_rows.asc", trn_size_ok, 7, 0},
      {f / "short.asc", trn_size_read_failed, 7, 5},
      {f / "four_bytes.trn", trn_size_read_failed, 0, 0},
      {f / "missing.trn", trn_size_no_file, 0, 0},
  };
  for (const auto& c : cases) {
    // Both start at -1, so each case shows what get_trn_size writes, including 0 and 0 on failure.
    int ni = -1, nj = -1;
    EXPECT_EQ(get_trn_size(c.file, ni, nj), c.status) << c.file;
    EXPECT_EQ(ni, c.ni) << c.file;
    EXPECT_EQ(nj, c.nj) << c.file;
  }
}
