// The cell index, bit for bit: checksums of the whole index (every entry,
// spare ones included, and every zone's offset and counts) that builds of
// the fixture world's file and of a national-size file give, taken once from
// the plain cell-by-cell build and kept here. A faster build, and a build
// after another one, must give the same entries.

#include "airspace/airspace_grid.h"
#include "airspace/airspace_mod.h"
#include "settings/settings_records.h"
#include "tests/airspace/airspace_test_env.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

std::uint64_t index_checksum() {
  std::uint64_t h = 14695981039346656037ull;
  auto mix = [&h](std::int32_t v) { h = (h ^ static_cast<std::uint32_t>(v)) * 1099511628211ull; };
  mix(static_cast<std::int32_t>(airspace_mod.as_gr.size()));
  for (const auto& d : airspace_mod.as_gr_dim)
    for (int v : d) mix(v);
  for (const auto& cell : airspace_mod.as_gr) mix(cell.corner()), mix(cell.edge());
  return h;
}

} // namespace

TEST(AirspaceGridBits, IndexesOfThePlainBuild) {
  reset_airspace_world();
  quendbg00.qdis_wrn = true;
  national_airspace_options national;
  national.zones = 3000;
  national.inside_every = 1;
  national_airspace_options coarse = national; // a small budget: cells of more than 100 m
  const struct {
    std::string text;
    int budget_mb;
    int threads;
    std::uint64_t sum;
  } cases[] = {
      {demo_airspace_text(), 64, 1, 0x84f21ce219bba93dull},
      {national_airspace_text(national), 64, 2, 0x0da87246f5822afdull},
      {demo_airspace_text(), 64, 3, 0x84f21ce219bba93dull},     // smaller, after a larger one
      {national_airspace_text(coarse), 4, 1, 0x1dbe7040b7bdbdc0ull},
  };
  for (const auto& c : cases) {
    as0003.as_maxmeg = c.budget_mb;
    quenth00.num_threads = c.threads;
    ASSERT_TRUE(load_airspace_text(c.text));
    EXPECT_EQ(index_checksum(), c.sum) << "budget " << c.budget_mb << " MB, " << as0001.nb_zon << " zones";
  }
  quenth00.num_threads = 1;
  as0003 = as0003_t{};
  release_airspace_mod();
}
