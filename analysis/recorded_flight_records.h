#pragma once
// What the recorded-flight readers share with the live map and the rest of
// the analysis mode: the identity of the recorded flight, its values, and the
// raw header and trailer bytes of the simulator's flight-track file.

#include <array>
#include <string>

struct rd_ftr_2_t {
  float start_rec = 0.0f; // start of the recording, hours (first fix time / 3600)
  float dtmin = 0.0f;     // smallest interval between fixes, s (1.0E30 when none)
  float dtmax = 0.0f;     // largest interval between fixes, s (-1.0E30 when none)
  int nwp = 0;            // turnpoints of the task, the takeoff included (0..31)
  int nndate = 0;         // day count of a version-2 header (day 2 = 1 January 1900)
  bool qdbg = false;      // recorded-flight debug echo (-d, -D)
  int ndeg_int = 0;       // read by the flight-information writer
  float d_fl = 0.0f;      // distance flown, m (trailer word 6)
  float av_s = 0.0f;      // average speed, m per hour (trailer word 7)
  bool qhdr = false;      // dump the raw header and trailer words on standard output
};
inline rd_ftr_2_t rd_ftr_2;

// Identity of the recorded flight, blank-padded texts kept without their
// trailing blanks.
struct rd_ftr_c_t {
  std::string pilot_name; // 32 characters: first name, one blank, second name
  std::string gliderid;   // 32, the glider's registration
  std::string compid;     // 32, competition number
  std::string compclass;  // 32, competition class
  std::string c_date;     // 6, the task date as DDMMYY
};
inline rd_ftr_c_t rd_ftr_c;

inline constexpr std::size_t ftr_hdr_bytes = 3000; // raw version-2 header kept
inline constexpr std::size_t ftr_trl_bytes = 8192; // raw trailer kept (2048 words)
inline constexpr int ftr_schem_first = -2;
inline constexpr int ftr_schem_last = 3;

// Raw texts of the file. Byte n of the file's header sits in hdr[n]; word w
// of the trailer in trl[4w .. 4w+3].
struct rd_ftr_h_t {
  std::array<char, ftr_hdr_bytes> hdr{};
  std::array<char, ftr_trl_bytes> trl{};
  std::array<std::string, ftr_schem_last - ftr_schem_first + 1> schem; // 30 characters each, -2..3

  // The interpolation-scheme text of index i (-2..3).
  std::string& schem_at(int i) { return schem[static_cast<std::size_t>(i - ftr_schem_first)]; }
};
inline rd_ftr_h_t rd_ftr_h;
