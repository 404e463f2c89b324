/*
 * Writes the flight plan and flight information of a recorded flight as IGC L lines, rebuilt from
 * kept byte blocks and records. Values of the header block (rd_ftr_h.hdr) and the trailer block
 * (trl) are read by byte offset as little-endian numbers. Other values come from the plan, glider
 * and trailer records. write_igc_fpl runs the sections in file order (task, penalty zones,
 * weather, plane and options, then flight information), and with qtrailonly writes only the last.
 */
#include "analysis/igc_flight_info.h"

#include "analysis/plan_value_texts.h"
#include "analysis/recorded_flight_records.h"
#include "simulator/flight_plan_records.h"
#include "simulator/glider_records.h"
#include "support/text.h"
#include "support/value_texts.h"
#include "terrain/terrain_headers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

// Texts of the player status stored in the trailer; index 0 is empty and 6..10 are unknown
// markers, which any value outside 1..10 also prints as.
const std::array<std::string, 11> playerstatus = {
    "", "Warmup", "Racing", "Landed", "Crashed", "Finished", "??????", "??????", "??????", "??????", "??????"};

namespace {

constexpr std::size_t name_len = 32;
constexpr std::size_t status_len = 20;
constexpr std::size_t schem_len = 30;

// Where the version-2 header keeps what the plan lines carry.
constexpr std::size_t off_version = 3;
constexpr std::size_t off_pz_count = 1111;
constexpr std::size_t off_pz = 1115;
constexpr std::size_t pz_bytes = 60;
// 8 zones of 60 bytes from 1115 end at 1595; a ninth would run to 1655, over the wind values.
constexpr int pz_held = 8; // zones that end before the weather at 1631
constexpr std::size_t off_cgbias = 1803;

// Little-endian values of a kept byte block; 0 past its end.
template <std::size_t N>
int i32_at(const std::array<char, N>& b, std::size_t off) {
  // The bound covers all 4 bytes, so a value straddling the block's end also reads as 0.
  return off + 4 <= N ? static_cast<int>(le_int32(reinterpret_cast<const unsigned char*>(b.data() + off))) : 0;
}
template <std::size_t N>
float f32_at(const std::array<char, N>& b, std::size_t off) {
  return off + 4 <= N ? le_real32(reinterpret_cast<const unsigned char*>(b.data() + off)) : 0.0f;
}
template <std::size_t N>
int i8_at(const std::array<char, N>& b, std::size_t off) {
  // One byte, sign-extended: a stored 0xFF reads as -1.
  return off < N ? static_cast<int>(static_cast<signed char>(b[off])) : 0;
}

std::string time_text(float hours) {
  std::string s;
  int lb = 0;
  // The length t2b reports is ignored; only the text is kept.
  t2b(hours, s, lb);
  return s;
}

// Each line ends in CR LF; plan lines start with LCONFPL, info lines with LCONFlightInfo, and raw
// lines carry their own prefix.
class l_lines {
public:
  explicit l_lines(std::ostream& out) : out_(out) {}
  void plan(std::string_view text) { out_ << "LCONFPL" << one_line(text) << "\r\n"; }
  void plan(std::string_view key, std::string_view value) {
    out_ << "LCONFPL" << one_line(key) << one_line(value) << "\r\n";
  }
  void info(std::string_view key, std::string_view value) {
    out_ << "LCONFlightInfo" << one_line(key) << one_line(value) << "\r\n";
  }
  void raw(std::string_view text) { out_ << one_line(text) << "\r\n"; }

private:
  std::ostream& out_;
};

// Turnpoints are written index by index, 12 keys each, with the index placed just before the = of
// each key.
void task(l_lines& l) {
  const auto& hdr = rd_ftr_h.hdr;
  l.plan("[Version]");
  l.plan("Condor version=", integer_text(i32_at(hdr, off_version)));
  l.plan("[Task]");
  l.plan("Landscape=", trim_right(rd_fpl_2.landscape));
  // The stored count is held to 0..tp_count so the loop stays within the turnpoint arrays.
  const int nwp = std::clamp(rd_ftr_2.nwp, 0, tp_count);
  l.plan("Count=", integer_text(nwp));
  const rd_fpl_1_t& t = rd_fpl_1;
  for (int n = 0; n < nwp; ++n) {
    const auto k = static_cast<std::size_t>(n);
    const std::string ix = integer_text(n) + "=";
    std::string name = fit_field(rd_fpl_2.tpnam[k], name_len);
    // resize pads shorter names with blanks and cuts longer ones, so every TPName value is 32
    // characters.
    name.resize(name_len, ' '); // all names the same length
    l.plan("TPName" + ix, name);
    l.plan("TPPosX" + ix, real_text(t.tpx[k]));
    l.plan("TPPosY" + ix, real_text(t.tpy[k]));
    l.plan("TPPosZ" + ix, nearest_text(t.tpz[k]));
    l.plan("TPAirport" + ix, integer_text(t.tpair[k]));
    l.plan("TPSectorType" + ix, integer_text(t.tpsec[k]));
    l.plan("TPRadius" + ix, integer_text(t.tprad[k]));
    l.plan("TPAngle" + ix, integer_text(t.tpang[k]));
    l.plan("TPAltitude" + ix, nearest_text(t.tpalt[k]));
    l.plan("TPWidth" + ix, nearest_text(t.tpwid[k]));
    l.plan("TPHeight" + ix, nearest_text(t.tphei[k]));
    l.plan("TPAzimuth" + ix, nearest_text(t.tpazi[k]));
  }
}

void penalty_zones(l_lines& l) {
  const auto& hdr = rd_ftr_h.hdr;
  const int stored = i32_at(hdr, off_pz_count);
  const int count = std::clamp(stored, 0, pz_held);
  // A stored count outside 0..8 is reported and written clamped, e.g. 12 gives PZCount=8.
  if (count != stored) std::printf("PZCount %d held to %d\n", stored, count);
  l.plan("PZCount=", integer_text(count));
  for (int n = 0; n < count; ++n) {
    // Each zone is 60 bytes: four corners 12 bytes apart with X at +0 and Y at +4, then base at
    // +48, top at +52 and the penalty time factor at +56.
    const std::size_t zone = off_pz + pz_bytes * static_cast<std::size_t>(n);
    const std::string zi = integer_text(n) + "=";
    for (int k = 0; k < 4; ++k) {
      const std::size_t corner = zone + 12 * static_cast<std::size_t>(k);
      const std::string ci = integer_text(k);
      l.plan("PZPos" + ci + "X" + zi, real_text(f32_at(hdr, corner)));
      l.plan("PZPos" + ci + "Y" + zi, real_text(f32_at(hdr, corner + 4)));
      if (rd_ftr_2.qdbg) std::printf("PZ %d %d %g %g\n", n, k, f32_at(hdr, corner), f32_at(hdr, corner + 4));
    }
    l.plan("PZBase" + zi, nearest_text(f32_at(hdr, zone + 48)));
    l.plan("PZTop" + zi, nearest_text(f32_at(hdr, zone + 52)));
    l.plan("PZPenaltyTimeFactor" + zi, nearest_text(f32_at(hdr, zone + 56)));
  }
}

void weather(l_lines& l) {
  const auto& hdr = rd_ftr_h.hdr;
  auto real = [&](const char* key, std::size_t off) { l.plan(key, real_text(f32_at(hdr, off))); };
  auto integer = [&](const char* key, std::size_t off) { l.plan(key, integer_text(i32_at(hdr, off))); };
  l.plan("[Weather]");
  real("WindDir=", 1631);
  real("WindSpeed=", 1635);
  real("WindUpperSpeed=", 1639);
  integer("WindDirVariation=", 1643);
  integer("WindSpeedVariation=", 1647);
  integer("WindTurbulence=", 1651);
  real("ThermalsTemp=", 1655);
  integer("ThermalsTempVariation=", 1659);
  real("ThermalsDew=", 1663);
  integer("ThermalsStrength=", 1667);
  integer("ThermalsStrengthVariation=", 1671);
  real("ThermalsInversionheight=", 1675);
  integer("ThermalsWidth=", 1679);
  integer("ThermalsWidthVariation=", 1683);
  integer("ThermalsActivity=", 1687);
  integer("ThermalsTurbulence=", 1691);
  integer("ThermalsFlatsActivity=", 1695);
  integer("ThermalsStreeting=", 1699);
  // Lines follow this call order, not offset order: HighCloudsCoverage at 1711 comes before the
  // waves at 1703 and 1707.
  integer("HighCloudsCoverage=", 1711);
  integer("WavesStability=", 1703);
  integer("WavesMoisture=", 1707);
  real("Pressure=", 1715);
  integer("WeatherPreset=", 1719);
  integer("RandomizeWeatherOnEachFlight=", 1723);
  if (rd_ftr_2.qdbg) std::printf("Wind %g %g\n", f32_at(hdr, 1631), f32_at(hdr, 1635));
}

void plane_and_options(l_lines& l) {
  const auto& hdr = rd_ftr_h.hdr;
  l.plan("[Plane]");
  l.plan("Class=", trim_right(rd_ftr_c.compclass));
  l.plan("Name=", trim_right(ggg001.glider));
  // Water and fixed mass come from gggmas, not from the header block.
  l.plan("Water=", nearest_text(gggmas.wmass));
  l.plan("FixedMass=", nearest_text(gggmas.fmass));
  l.plan("CGBias=", integer_text(i32_at(hdr, off_cgbias)));
  l.plan("[GameOptions]");
  l.plan("StartTime=", real_text(f32_at(hdr, 7)));
  l.plan("StartTimeWindow=", real_text(f32_at(hdr, 19)));
  l.plan("RaceStartDelay=", real_text(f32_at(hdr, 15)));
  l.plan("TaskDate=", integer_text(rd_ftr_2.nndate));
  const std::pair<const char*, std::size_t> ranges[] = {
      {"IconsVisibleRange=", 35}, {"ThermalHelpersRange=", 39}, {"TurnpointHelpersRange=", 43}};
  for (const auto& [k, off] : ranges) l.plan(k, integer_text(i32_at(hdr, off)));
  // The Allow flags are single bytes at 47..54, read with i8_at, while the settings that follow
  // from 55 on are 4-byte integers.
  const std::pair<const char*, std::size_t> flags[] = {
      {"AllowPDA=", 47},          {"AllowRealtimeScoring=", 48}, {"AllowExternalView=", 49},
      {"AllowPadlockView=", 50},  {"AllowSmoke=", 51},           {"AllowPlaneRecovery=", 52},
      {"AllowHeightRecovery=", 53}, {"AllowMidairCollisionRecovery=", 54}};
  for (const auto& [k, off] : flags) l.plan(k, integer_text(i8_at(hdr, off)));
  const std::pair<const char*, std::size_t> ints[] = {
      {"PenaltyCloudFlying=", 55},      {"PenaltyPlaneRecovery=", 59},      {"PenaltyHeightRecovery=", 63},
      {"PenaltyWrongWindowEnterance=", 67}, {"PenaltyWindowCollision=", 71}, {"PenaltyPenaltyZoneEnterance=", 75},
      {"PenaltyThermalHelpers=", 79},   {"RandSeed=", 83},                  {"StartType=", 87},
      {"StartHeight=", 91},             {"BreakProb=", 95}};
  for (const auto& [k, off] : ints) l.plan(k, integer_text(i32_at(hdr, off)));
  l.plan("RopeLength=", nearest_text(f32_at(hdr, 99)));
  l.plan("AcroFlight=", integer_text(i32_at(hdr, 119)));
}

void flight_information(l_lines& l) {
  const auto& trl = rd_ftr_h.trl;
  l.info("RaceID=", integer_text(i32_at(trl, 0)));
  l.info("StartTime=", time_text(f32_at(trl, 4)));
  l.info("FlightTime=", time_text(f32_at(trl, 8)));
  l.info("TaskStart=", time_text(f32_at(trl, 12)));
  l.info("TaskTime=", time_text(f32_at(trl, 16)));
  const int s = i32_at(trl, 20);
  const std::string& status = s >= 1 && s <= 10 ? playerstatus[static_cast<std::size_t>(s)] : playerstatus[6];
  l.info("PlayerStatus=", trim_right(fit_field(status, status_len)));
  // Divided by 1000 before printing with two decimals: a stored 152340 gives 152.34 km.
  l.info("DistanceFlown=", real_text(f32_at(trl, 24) / 1000.0f, "(F16.2)") + " km");
  l.info("AverageSpeed=", real_text(f32_at(trl, 28) / 1000.0f, "(F16.2)") + " km/h");
  l.info("PenaltyPoints=", real_text(f32_at(trl, 32), "(F16.1)"));
  l.info("GhostCount=", integer_text(i32_at(trl, 36)));
  std::string scheme;
  // The scheme text is taken only for ndeg_int within ftr_schem_first..ftr_schem_last, otherwise
  // 30 blanks are written; any text is padded or cut to 30 characters.
  if (rd_ftr_2.ndeg_int >= ftr_schem_first && rd_ftr_2.ndeg_int <= ftr_schem_last)
    scheme = fit_field(rd_ftr_h.schem_at(rd_ftr_2.ndeg_int), schem_len);
  scheme.resize(schem_len, ' ');
  l.raw("LCONFYOSTREL" + std::string("Interpolation=") + scheme);
}

} // namespace

void write_igc_fpl(std::ostream& out, bool qtrailonly) {
  l_lines l(out);
  if (!qtrailonly) {
    task(l);
    penalty_zones(l);
    weather(l);
    plane_and_options(l);
  }
  flight_information(l);
}
