/*
 * Writes the simulator's UDP.ini for each installed version, and the world's own settings file
 * that holds its UDP port. udp_ini_text builds the INI text from a udp_ini_content. write_udp_ini
 * puts that text at udp_ini_file's path. write_world_udp_ini fills the content from the world
 * options before handing it to write_udp_ini.
 */
#include "tools/mkworld/udp_ini.h"

#include "settings/settings_defaults.h"
#include "settings/settings_file.h"

#include <fstream>
#include <system_error>

std::string udp_ini_text(const udp_ini_content& c) {
  // Enabled, Host, SendIntervalMs and ExtendedData=1 are always written; only the Port and
  // ExtendedData1 lines drop out, when their value is negative.
  std::string t = "[General]\r\nEnabled=" + std::to_string(c.enabled) + "\r\n\r\n[Connection]\r\nHost=" + c.host + "\r\n";
  if (c.port >= 0) t += "Port=" + std::to_string(c.port) + "\r\n";
  t += "\r\n[Misc]\r\nSendIntervalMs=" + std::to_string(c.send_interval_ms) + "\r\nExtendedData=1\r\n";
  if (c.extended_data1 >= 0) t += "ExtendedData1=" + std::to_string(c.extended_data1) + "\r\n";
  return t;
}

std::filesystem::path udp_ini_file(const world_options& o, int version) {
  return install_dir(o, version) / "Settings" / "UDP.ini";
}

bool write_world_udp_ini(const world_options& o, int version, std::string* error) {
  udp_ini_content c;
  // A udp_port of 0 or below keeps the content's default port instead of writing that value.
  if (o.udp_port > 0) c.port = o.udp_port;
  return write_udp_ini(o, version, error, c);
}

bool write_udp_settings(const world_options& o, std::string* error) {
  // A world without its own port gets no settings file at all, and that counts as success.
  if (o.udp_port <= 0) return true;
  const std::filesystem::path file = data_dir(o) / settings_file_name;
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << "# The fixture world's own UDP port\nVersion_Number=" << main_program_version << "\nPort=" << o.udp_port
      << "\n";
  out.close();
  // A failed directory creation fails the call even when the stream itself wrote.
  if (!ec && out) return true;
  if (error) *error = file.string() + ": cannot be written";
  return false;
}

bool write_udp_ini(const world_options& o, int version, std::string* error, const udp_ini_content& c) {
  const std::filesystem::path file = udp_ini_file(o, version);
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << udp_ini_text(c);
  out.close();
  if (!ec && out) return true;
  if (error) *error = file.string() + ": cannot be written";
  return false;
}
