#pragma once
// Telemetry ports and the other-pilot filters, set from the settings file.

#include <array>
#include <string>

struct communic_0_t {
  int udp_port = 55278; // UDP receive port
  int fwd_port = 0;     // forward port, 0: no forwarding
};
inline communic_0_t communic_0;

struct communic_c_t {
  std::string fwd_addr = "127.0.0.1"; // forward address, up to 33 characters
  std::string cmprt = "COM7";         // serial port name, up to 8 characters
};
inline communic_c_t communic_c;

inline constexpr int max_cnb_ids = 128;

struct cnb_00_t {
  int nb_xcl_cnb = 0; // 0..128
  int nb_fav_cnb = 0; // 0..128
};
inline cnb_00_t cnb_00;

struct cnb_c0_t {
  std::array<std::string, max_cnb_ids + 1> xcl_cnb; // entries 1..128, 3 characters each
  std::array<std::string, max_cnb_ids + 1> fav_cnb;
};
inline cnb_c0_t cnb_c0;
