/*
 * Checks geogra, which loads the terrain file named in trn00c.trnfile (.trn grids, and .DEM and
 * .asc latitude/longitude grids) into a window of heights in altitude::zp around the task in
 * rd_fpl, setting the window offsets and sizes in trn001 and the top height in trn002.altmax.
 * Lookups go through rechxy with z_ground or get_alt, which answer outside values when no window
 * is held. Global operator new and delete are replaced to record the largest single request, and
 * oversized files are loaded in a forked child, so refusal before allocation and peak memory can
 * both be measured.
 */
#include "terrain/geogra.h"

#include "terrain/altitude.h"
#include "terrain/ground_height.h"
#include "terrain/progress.h"
#include "terrain/reach_guard.h"
#include "terrain/terrain_headers.h"
#include "terrain/utm.h"
#include "tests/terrain/terrain_load_files.h"

#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <cstdlib>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <limits>
#include <new>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// The largest single request to operator new since the last reset: a grid
// refused before any allocation never asks for its cells. Every plain form of
// new and delete is replaced, so each pair stays malloc and free.
std::atomic<std::size_t> largest_new_request{0};

namespace {

// Raises largest_new_request to size without a lock: on failure compare_exchange_weak reloads
// seen, and the loop ends once size is not larger or the store succeeds. Size 0 asks malloc for
// one byte, so a null result means failure.
void* counted_new(std::size_t size) noexcept {
  std::size_t seen = largest_new_request.load(std::memory_order_relaxed);
  while (size > seen && !largest_new_request.compare_exchange_weak(seen, size, std::memory_order_relaxed)) {
  }
  return std::malloc(size ? size : 1);
}

void* counted_new_or_throw(std::size_t size) {
  // The plain forms must throw bad_alloc rather than return null.
  if (void* p = counted_new(size)) return p;
  throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size) { return counted_new_or_throw(size); }
void* operator new[](std::size_t size) { return counted_new_or_throw(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return counted_new(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return counted_new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

// geogra returns terrain_loaded on success; the failure cases expect a value of at most 0.
int load(const std::string& file) {
  trn00c.trnfile = file;
  return geogra();
}

// Height of global cell (I, J) through the lookups, at its centre.
float looked_up(int I, int J) {
  int ii, jj;
  float x = 90.0f * static_cast<float>(I) - 45.0f, y = 90.0f * static_cast<float>(J) - 45.0f;
  // rechxy sets the window indices and returns false for a point outside the window.
  if (!rechxy(x, y, ii, jj)) return z_outside_window;
  return z_ground(x, y, ii, jj, altitude::zp);
}

} // namespace

TEST(TerrainLoad, WindowOfALargeLandscapeAroundItsTask) {
  scratch_folder f;
  plain_settings();
  auto h = [](int i, int j) { return (i * 7 + j * 13) % 2000; };
  // 2000 x 1500 cells of 90 m make the 180 x 135 km landscape.
  write_grid_trn(f / "Big.trn", 2000, 1500, h);
  // A task near the west and north sides of 180 x 135 km.
  rd_fpl_0.nb_wp = 2;
  rd_fpl_1.tpx[0] = 160000, rd_fpl_1.tpy[0] = 120000, rd_fpl_1.tprad[0] = 500;
  rd_fpl_1.tpx[1] = 165000, rd_fpl_1.tpy[1] = 125000, rd_fpl_1.tprad[1] = 500;
  ASSERT_EQ(load(f / "Big.trn"), terrain_loaded);

  const trn001_t& t = trn001;
  EXPECT_GT(t.i_00, 1);
  EXPECT_GT(t.j_00, 1);
  // Window sizes come in multiples of 64 cells.
  EXPECT_EQ(t.ni_00 % 64, 0);
  EXPECT_EQ(t.nj_00 % 64, 0);
  EXPECT_EQ(t.ni_trn, 2000);
  EXPECT_EQ(t.ni_scn, t.ni_trn);
  EXPECT_EQ(t.nj_scn, 1500);
  ASSERT_EQ(altitude::zp.ni, t.ni_00);
  ASSERT_EQ(altitude::zp.nj, t.nj_00);
  // zp is indexed from 1, so zp(1, 1) holds global cell (i_00, j_00) and zp(ni_00, nj_00) the
  // opposite corner.
  EXPECT_EQ(altitude::zp(1, 1), h(t.i_00, t.j_00));
  EXPECT_EQ(altitude::zp(t.ni_00, t.nj_00), h(t.i_00 + t.ni_00 - 1, t.j_00 + t.nj_00 - 1));
  EXPECT_EQ(altitude::zp(t.ni_00, 1), h(t.i_00 + t.ni_00 - 1, t.j_00));

  int top = 0, wrong = 0;
  for (int I = t.i_00; I < t.i_00 + t.ni_00; ++I)
    for (int J = t.j_00; J < t.j_00 + t.nj_00; ++J) {
      top = std::max(top, h(I, J));
      wrong += looked_up(I, J) != static_cast<float>(h(I, J));
    }
  EXPECT_EQ(wrong, 0) << "the lookups answer the file's heights over the whole window";
  EXPECT_EQ(trn002.altmax, top);
  EXPECT_EQ(looked_up(t.i_00 - 1, t.j_00), z_outside_window);
  // xmin_r is the west edge of cell i_00: 90 m times the cells before it.
  EXPECT_EQ(t.xmin_r, 90.0f * (t.i_00 - 1));
}

TEST(TerrainLoad, LandscapeBelowSeaLevelHasAltmaxZero) {
  scratch_folder f;
  plain_settings();
  write_grid_trn(f / "Low.trn", 128, 128, [](int i, int j) { return -5 - (i + j) % 50; });
  ASSERT_EQ(load(f / "Low.trn"), terrain_loaded);
  // Every height is negative, yet altmax stays 0; the first window cell holds h(1, 1) = -5 - 2 %
  // 50 = -7.
  EXPECT_EQ(trn002.altmax, 0.0f);
  EXPECT_EQ(altitude::zp(1, 1), -7.0f);
}

TEST(TerrainLoad, ReloadsOfTheSameSizeReuseTheWindow) {
  scratch_folder f;
  plain_settings();
  write_grid_trn(f / "A.trn", 192, 128, [](int i, int j) { return i + j; });
  write_grid_trn(f / "B.trn", 192, 128, [](int i, int j) { return 2 * i + j; });
  write_grid_trn(f / "Big.trn", 256, 192, [](int i, int j) { return i * j % 700; });
  // Starting from an empty window makes the allocation count reach 1 with the first load.
  altitude::zp = height_window{}; // no storage left by an earlier load
  ASSERT_EQ(load(f / "A.trn"), terrain_loaded);
  ASSERT_EQ(altitude::zp.allocations, 1);
  struct {
    const char* file;
    long long new_windows;
    int h_5_7;
  } cases[] = {
      {"A.trn", 0, 12},   // the same landscape again
      {"B.trn", 0, 17},   // another of the same size
      {"Big.trn", 1, 35}, // larger: taken anew
      {"A.trn", 0, 12},   // smaller: fits in the larger one
  };
  long long before = 1;
  for (const auto& c : cases) {
    ASSERT_EQ(load(f / c.file), terrain_loaded) << c.file;
    EXPECT_EQ(altitude::zp.allocations - before, c.new_windows) << c.file;
    // Cell (5, 7) shows the new heights: 5 + 7 = 12, 2 * 5 + 7 = 17, 5 * 7 % 700 = 35.
    EXPECT_EQ(looked_up(5, 7), c.h_5_7) << c.file << ": the reused window holds the new heights";
    before = altitude::zp.allocations;
  }
}

TEST(TerrainLoad, FailedLoadsHoldNoWindow) {
  scratch_folder f;
  plain_settings();
  auto h = [](int i, int j) { return i + j; };
  write_grid_trn(f / "Good.trn", 128, 128, h);
  write_text(f / "Good.xyz", "not a terrain");
  // A header asking for 100000 x 100000 cells.
  std::string huge(36, '\0');
  auto put32 = [&](int at, std::uint32_t v) {
    for (int k = 0; k < 4; ++k) huge[at + k] = static_cast<char>(v >> (8 * k));
  };
  put32(0, 100000), put32(4, 100000);
  put32(12, 0x42b40000), put32(16, 0x42b40000); // 90.0
  put32(20, 0x48f42400), put32(24, 0x4a989680); // 500000, 5000000
  huge[28] = 32, huge[32] = 'N';
  write_text(f / "Huge.trn", huge);

  struct {
    const char* name;
    std::string file;
    int boxes;
  } cases[] = {
      {"missing file", f / "Missing.trn", 1},
      {"unknown kind", f / "Good.xyz", 0},
      {"file gone after its projection was set", f / "Gone.trn", 1},
      {"header beyond any landscape", f / "Huge.trn", 0},
  };
  for (const auto& c : cases) {
    // A window is held; the gone file is loaded once, so its projection is known by name.
    bool gone = c.file == f / "Gone.trn";
    if (gone) write_grid_trn(c.file, 128, 128, h);
    // Each case first holds a good window, so the checks show that a failed load drops it: ni_00
    // back to 0 and both lookups answering outside values.
    ASSERT_EQ(load(gone ? c.file : f / "Good.trn"), terrain_loaded) << c.name;
    if (gone) std::filesystem::remove(c.file);
    // An empty dialog script; the box count per case shows which failures show a message.
    terrain_program_folder::script({});
    EXPECT_LE(load(c.file), 0) << c.name;
    EXPECT_EQ(trn001.ni_00, 0) << c.name;
    EXPECT_EQ(looked_up(5, 5), z_outside_window) << c.name;
    int ii, jj;
    EXPECT_EQ(get_alt(500.0f, 500.0f, ii, jj), alt_outside_window) << c.name;
    EXPECT_EQ(terrain_program_folder::boxes().size(), static_cast<std::size_t>(c.boxes)) << c.name;
  }
}

TEST(TerrainLoad, WaitsUntilNoReachRunIsActive) {
  scratch_folder f;
  plain_settings();
  write_grid_trn(f / "Wait.trn", 128, 128, [](int, int) { return 1; });
  std::promise<void> started;
  std::atomic<bool> run_ended{false};
  std::thread reach([&] {
    // The scope counts as an active reach run for its life; the promise makes sure it has begun
    // before the load, which must wait for it to end.
    reach_run_scope run;
    started.set_value();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    run_ended = true;
  });
  started.get_future().wait();
  EXPECT_EQ(reach_runs_active(), 1);
  EXPECT_EQ(load(f / "Wait.trn"), terrain_loaded);
  EXPECT_TRUE(run_ended.load()) << "the window was replaced while a reach run read it";
  reach.join();
  EXPECT_EQ(reach_runs_active(), 0);
}

// ---------------------------------------------------------------------------
// Latitude/longitude grids

namespace {

std::vector<int> progress_calls;
// Collects each percentage geogra sends to the progress hook.
void record_progress(int pct) { progress_calls.push_back(pct); }

// A grid over 45.0..45.5 N, 8.5..9.5 E in cells of 30", its heights the
// plane 100 + 2 k + 3 m at column k from the west, row m from the south
// (both from 0): integers at the samples.
constexpr double plane_cell = 1.0 / 120.0;
lat_lon_grid plane_grid() {
  lat_lon_grid g;
  g.lonmin = 8.5, g.lonmax = 9.5, g.latmin = 45.0, g.latmax = 45.5, g.cell = plane_cell;
  g.columns = 120, g.rows = 60;
  // Rows are stored from the north, so row r holds m = rows - 1 - r: the first sample pushed is
  // 100 + 3 * 59 = 277.
  for (int r = 0; r < g.rows; ++r) // from the north
    for (int k = 0; k < g.columns; ++k)
      g.heights.push_back(static_cast<std::int16_t>(100 + 2 * k + 3 * (g.rows - 1 - r)));
  return g;
}

// The plane at the centre of window cell (i, j), or -1 where the four
// samples around it do not all exist.
float plane_at_cell(int i, int j) {
  const trn001_t& t = trn001;
  float lat, lon;
  xytolatlon(t.xmin_r + (i - 0.5f) * 90.0f, t.ymin_r + (j - 0.5f) * 90.0f, lat, lon);
  // fi and fj are the fractional column and row from the grid's south-west sample; the plane is
  // linear, so a resampling between the samples around the point must give 100 + 2 fi + 3 fj.
  double fi = (lon - 8.5f) / static_cast<float>(plane_cell), fj = (lat - 45.0f) / static_cast<float>(plane_cell);
  // A point needs sample column floor(fi) + 1 and row floor(fj) + 1 within the 120 x 60 grid;
  // otherwise -1 marks no data.
  if (fi < 0 || fj < 0 || std::floor(fi) + 2 > 120 || std::floor(fj) + 2 > 60) return -1.0f;
  return static_cast<float>(100 + 2 * fi + 3 * fj);
}

} // namespace

TEST(TerrainLoad, LatLonGridIsResampledAtCellCentres) {
  scratch_folder f;
  plain_settings();
  std::string err;
  ASSERT_TRUE(write_dem(f / "Plane.DEM", plane_grid(), err)) << err;
  ASSERT_TRUE(write_asc(f / "Plane.asc", plane_grid(), err)) << err;

  progress_calls.clear();
  set_prg_bar_hook(record_progress);
  ASSERT_EQ(load(f / "Plane.DEM"), terrain_loaded);
  set_prg_bar_hook(nullptr);
  ASSERT_FALSE(progress_calls.empty());
  // Progress starts with -2, then at most 21 percentages that never fall, ending at 100.
  EXPECT_EQ(progress_calls.front(), -2);
  EXPECT_LE(progress_calls.size() - 1, 21u);
  EXPECT_TRUE(std::is_sorted(progress_calls.begin() + 1, progress_calls.end()));
  EXPECT_EQ(progress_calls.back(), 100);

  const height_window dem = altitude::zp;
  int covered = 0, uncovered = 0, wrong = 0;
  float top = 0;
  for (int i = 1; i <= dem.ni; ++i)
    for (int j = 1; j <= dem.nj; ++j) {
      float want = plane_at_cell(i, j);
      (want < 0 ? uncovered : covered)++;
      wrong += std::fabs(dem(i, j) - want) > 0.01f;
      top = std::max(top, want);
    }
  EXPECT_EQ(wrong, 0);
  EXPECT_GT(covered, 100 * uncovered) << "nearly all of the landscape lies inside the grid";
  EXPECT_GT(uncovered, 0) << "the strip past the last samples has no data";
  EXPECT_NEAR(trn002.altmax, top, 0.01f);
  EXPECT_EQ(trn001.ni_trn, 120);
  // qasc tells which of the two grid kinds was loaded last.
  EXPECT_FALSE(quenth00.qasc);

  ASSERT_EQ(load(f / "Plane.asc"), terrain_loaded);
  EXPECT_TRUE(quenth00.qasc);
  EXPECT_TRUE(altitude::zp.z == dem.z) << "the text grid gives the same window";
}

TEST(TerrainLoad, ResampledGridExportsAsTrnAndDeletesTheAsc) {
  scratch_folder f;
  plain_settings();
  std::string err;
  ASSERT_TRUE(write_asc(f / "Plane.asc", plane_grid(), err)) << err;
  // qgentrn writes the resampled window to new_trnfile and qdelasc then removes the .asc, while
  // trnfile keeps the .asc name.
  quenth02.qgentrn = true;
  quenth02.qdelasc = true;
  quenth01.new_trnfile = f / "Plane.trn";
  progress_calls.clear();
  set_prg_bar_hook(record_progress);
  ASSERT_EQ(load(f / "Plane.asc"), terrain_loaded);
  set_prg_bar_hook(nullptr);
  EXPECT_TRUE(progress_calls.empty()) << "an export run reports on standard output only";
  EXPECT_FALSE(std::filesystem::exists(f / "Plane.asc"));
  EXPECT_EQ(trn00c.trnfile, f / "Plane.asc");
  const height_window resampled = altitude::zp;
  // The exported window covers the whole grid, starting at cell 1 in both directions.
  EXPECT_EQ(trn001.i_00, 1);
  EXPECT_EQ(trn001.j_00, 1);

  plain_settings();
  ASSERT_EQ(load(f / "Plane.trn"), terrain_loaded);
  ASSERT_EQ(altitude::zp.ni, resampled.ni);
  ASSERT_EQ(altitude::zp.nj, resampled.nj);
  int wrong = 0;
  for (int i = 1; i <= resampled.ni; ++i)
    for (int j = 1; j <= resampled.nj; ++j)
      wrong += altitude::zp(i, j) != std::max(0.0f, std::round(resampled(i, j)));
  EXPECT_EQ(wrong, 0) << "heights rounded, no data as 0";
}

TEST(TerrainLoad, FailedExportOpenStopsTheExport) {
  scratch_folder f;
  plain_settings();
  std::string err;
  ASSERT_TRUE(write_dem(f / "Plane.DEM", plane_grid(), err)) << err;
  quenth02.qgentrn = true;
  quenth01.new_trnfile = f / "no such folder/Plane.trn";
  terrain_program_folder::script({});
  // The failed open stops only the export: the load still succeeds, one box says "open error", and
  // no folder is made.
  EXPECT_EQ(load(f / "Plane.DEM"), terrain_loaded);
  auto boxes = terrain_program_folder::boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("open error"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(f / "no such folder"));
}

// ---------------------------------------------------------------------------
// Files that cannot hold what their headers claim

namespace {

// Bytes of a .trn header: columns x rows cells of `cell` m in zone 32 N.
std::string trn_header(std::uint32_t columns, std::uint32_t rows, float cell) {
  // The layout as written here: columns at byte 0, rows at 4, the cell size twice at 12 and 16,
  // two more floats at 20 and 24, the zone at 28 and the hemisphere letter at 32, each 32-bit
  // value little-endian.
  std::string h(36, '\0');
  auto put32 = [&](int at, std::uint32_t v) {
    for (int k = 0; k < 4; ++k) h[at + k] = static_cast<char>(v >> (8 * k));
  };
  put32(0, columns), put32(4, rows);
  put32(12, std::bit_cast<std::uint32_t>(cell)), put32(16, std::bit_cast<std::uint32_t>(cell));
  put32(20, std::bit_cast<std::uint32_t>(500000.0f)), put32(24, std::bit_cast<std::uint32_t>(5000000.0f));
  h[28] = 32, h[32] = 'N';
  return h;
}

// Sent through the pipe as raw bytes, so it must stay trivially copyable.
struct load_cost {
  int result;
  long grown_kb;                   // growth of the peak resident memory
  std::size_t largest_request = 0; // bytes, the largest single operator new
};

// Loads a file in a child process, so that the memory it takes shows in the
// child's own peak, whatever the tests before took.
load_cost load_alone(const std::string& file) {
  int fd[2];
  // 99 when no pipe could be made, 98 when the child's reply is not a whole load_cost.
  if (pipe(fd) != 0) return {99, 0};
  const pid_t pid = fork();
  if (pid == 0) {
    close(fd[0]);
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    // Reset in the child so that only this load's requests count.
    largest_new_request = 0;
    load_cost c{load(file), 0};
    c.largest_request = largest_new_request.load();
    getrusage(RUSAGE_SELF, &after);
    // ru_maxrss is a peak, so the difference is how far this load raised it, in kilobytes on
    // Linux.
    c.grown_kb = after.ru_maxrss - before.ru_maxrss;
    [[maybe_unused]] auto n = write(fd[1], &c, sizeof c);
    // _exit skips exit handlers and the test framework's teardown in the forked copy.
    _exit(0);
  }
  close(fd[1]);
  load_cost c{99, 0};
  if (read(fd[0], &c, sizeof c) != static_cast<ssize_t>(sizeof c)) c.result = 98;
  close(fd[0]);
  int status = 0;
  // Reaping the child leaves no zombie behind.
  waitpid(pid, &status, 0);
  return c;
}

} // namespace

TEST(TerrainLoad, GridsTheirFilesCannotHoldAreRefusedBeforeAnyAllocation) {
  scratch_folder f;
  plain_settings();
  write_grid_trn(f / "Short.trn", 128, 128, [](int, int) { return 77; });
  // One byte short of the 36-byte header plus 2 bytes per cell for 128 x 128 cells.
  std::filesystem::resize_file(f / "Short.trn", 36 + 2 * 128 * 128 - 1);
  // 23170 x 23170 = 536,848,900 cells, over 1 GB at 2 bytes each, with no body at all.
  write_text(f / "HeaderOnly.trn", trn_header(23170, 23170, 90.0f));
  std::string body(2 * 128 * 128, '\0');
  // Cell sizes of 0.5 m, 20000 m and NaN, each over a full body.
  write_text(f / "HalfMetre.trn", trn_header(128, 128, 0.5f) + body);
  write_text(f / "Wide.trn", trn_header(128, 128, 20000.0f) + body);
  write_text(f / "NotANumber.trn", trn_header(128, 128, std::numeric_limits<float>::quiet_NaN()) + body);
  std::string err;
  ASSERT_TRUE(write_dem(f / "Short.dem", plane_grid(), err)) << err;
  std::filesystem::resize_file(f / "Short.dem", std::filesystem::file_size(f / "Short.dem") - 2);
  // 150 bytes or so, claiming a box far beyond one zone, or more heights than they hold.
  write_text(f / "HugeBox.asc", "ncols 4\nnrows 4\nxllcorner 0\nyllcorner 10\ncellsize 10\nNODATA_value -9999\n"
                                "1 2 3 4\n1 2 3 4\n1 2 3 4\n1 2 3 4\n");
  write_text(f / "ManyCells.asc", "ncols 20000\nnrows 20000\nxllcorner 8\nyllcorner 45\ncellsize 0.0001\n"
                                  "NODATA_value -9999\n1 2 3 4\n");

  struct Case {
    const char* file;
    int boxes;
  } cases[] = {
      {"Short.trn", 0},  {"HeaderOnly.trn", 0}, {"HalfMetre.trn", 0}, {"Wide.trn", 0},
      {"NotANumber.trn", 0}, {"Short.dem", 0}, {"HugeBox.asc", 1}, {"ManyCells.asc", 0},
  };
  for (const Case& c : cases) {
    terrain_program_folder::script({});
    const load_cost cost = load_alone(f / c.file);
    // Every case is refused, the child's peak grows by less than 10 MB and no single request
    // reaches 1 MiB, so no grid was allocated.
    EXPECT_EQ(cost.result, terrain_not_loaded) << c.file;
    EXPECT_LT(cost.grown_kb, 10 * 1024) << c.file;
    EXPECT_LT(cost.largest_request, std::size_t{1} << 20) << c.file;
    EXPECT_EQ(terrain_program_folder::boxes().size(), static_cast<std::size_t>(c.boxes)) << c.file;
  }
  EXPECT_NE(terrain_program_folder::run_log().find("Short.trn is shorter than its header says"), std::string::npos);
}

TEST(TerrainLoad, TextGridThatEndsEarlySaysSoInABox) {
  scratch_folder f;
  plain_settings();
  std::string err;
  ASSERT_TRUE(write_asc(f / "Plane.asc", plane_grid(), err)) << err;
  std::ifstream in(f / "Plane.asc", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The third height of the second row does not read; the file holds room for all.
  std::size_t at = 0;
  for (int line = 0; line < 7; ++line) at = text.find('\n', at) + 1;
  for (int k = 0; k < 2; ++k) at = text.find(' ', at) + 1;
  // After seven line ends and two spaces the third height of the second row becomes "x", so
  // reading stops after the 120 heights of the first row and 2 more: 122 of 120 * 60 = 7200.
  text[at] = 'x';
  write_text(f / "Bad.asc", text);
  terrain_program_folder::script({});
  // The load still succeeds with what was read, and a warning box names the file and the count.
  ASSERT_EQ(load(f / "Bad.asc"), terrain_loaded);
  const auto boxes = terrain_program_folder::boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("Bad.asc"), std::string::npos) << boxes[0].text;
  EXPECT_NE(boxes[0].text.find("122 of 7200 heights read"), std::string::npos) << boxes[0].text;
  EXPECT_EQ(boxes[0].icon, "warning");
}
