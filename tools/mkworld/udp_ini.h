#pragma once
// The simulator's Settings/UDP.ini in the fixture world: where and how often
// the simulator sends its UDP telemetry. Tests write variants of it.

#include "tools/mkworld/world.h"

#include <filesystem>
#include <string>

struct udp_ini_content {
  int enabled = 1;            // [General] Enabled
  std::string host = "127.0.0.1"; // [Connection] Host
  int port = 55278;           // [Connection] Port; below 0: no Port line
  int send_interval_ms = 50;  // [Misc] SendIntervalMs
  int extended_data1 = 1;     // [Misc] ExtendedData1; below 0: no such line
};

// The file's text, with Windows line ends.
std::string udp_ini_text(const udp_ini_content& c);

// prefix/drive_c/Condor<v>/Settings/UDP.ini
std::filesystem::path udp_ini_file(const world_options& o, int version);

// Writes a version's UDP.ini; false with a reason when it cannot be written.
bool write_udp_ini(const world_options& o, int version, std::string* error, const udp_ini_content& c = {});

// The world's UDP.ini of a version, with the world's own port when it has one.
bool write_world_udp_ini(const world_options& o, int version, std::string* error);

// data/Brelvin.ini holding the world's own UDP port (and the settings'
// version, so the map takes the file as current); nothing when the world
// keeps the default port.
bool write_udp_settings(const world_options& o, std::string* error);
