/*
 * Builds a fixture installation of the simulator under an output folder. It first writes a
 * Wine-style prefix with a registry, a drive link and a marker file. Then, for each version asked
 * for, it writes an empty executable, a log, the Demo landscape files, controls, a flight plan and
 * UDP.ini, followed by the shared data files. make_world calls these writers in order and stops at
 * the first failure, leaving the reason in *error when a pointer is given. Every location comes
 * from the path helpers over world_options, and finally the paths listed in missing are deleted.
 */
#include "tools/mkworld/world.h"

#include "tools/mkworld/airspace_file.h"
#include "tools/mkworld/apt_writer.h"
#include "tools/mkworld/demo_places.h"
#include "tools/mkworld/flight_plan.h"
#include "tools/mkworld/flight_track.h"
#include "tools/mkworld/igc_file.h"
#include "tools/mkworld/glider_data.h"
#include "tools/mkworld/map_image.h"
#include "tools/mkworld/udp_ini.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Sets the reason only when the caller passed a pointer, and always returns false, so callers can
// write return fail(...).
bool fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

bool make_parent(const fs::path& file, std::string* error) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  // Directories that already exist are no error; only a failure inside create_directories is
  // reported, with the system's message.
  return !ec || fail(error, file.parent_path().string() + ": " + ec.message());
}

bool write_text(const fs::path& file, const std::string& text, std::string* error,
                std::ios::openmode mode = std::ios::trunc) {
  // Callers get trunc to replace the file or app to add to it, as append_log_line does; binary
  // mode keeps the texts' \r\n line ends as given.
  if (!make_parent(file, error)) return false;
  std::ofstream out(file, std::ios::binary | std::ios::out | mode);
  out << text;
  out.close();
  return out ? true : fail(error, file.string() + ": cannot be written");
}

// A registry text in the format of Wine's user.reg: backslash and double
// quote escaped, other bytes outside printable ASCII as \xHHHH (Latin-1).
std::string reg_text(std::string_view s) {
  std::string r;
  for (unsigned char c : s) {
    if (c == '\\' || c == '"') {
      r += '\\';
      r += static_cast<char>(c);
    } else if (c < 0x20 || c >= 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%04x", c);
      r += buf;
    } else {
      r += static_cast<char>(c);
    }
  }
  return r;
}

std::string reg_value(std::string_view name, std::string_view value, bool expandable = false) {
  std::string r(1, '"');
  // With expandable the entry reads "name"=str(2):"value", the form the User Shell Folders entries
  // below use for their %USERPROFILE% paths; otherwise it reads "name"="value".
  r.append(reg_text(name)).append("\"=").append(expandable ? "str(2):\"" : "\"");
  return r.append(reg_text(value)).append("\"\n");
}

std::string reg_key(std::string_view key, int n) {
  char buf[64];
  // n shifts both numbers so each key gets its own; e.g. n 9 gives 1797082126 after the bracket
  // and a #time line ending in 61f0d.
  std::snprintf(buf, sizeof buf, "] %d\n#time=1dd8a3cb1c%05x\n", 1797082117 + n, 0x61f04 + n);
  return "\n[" + reg_text(key) + buf;
}

std::string windows_user_dir(const world_options& o) { return "C:\\users\\" + o.user; }

// The version 3 text adds a [General] Version line and a second section; version 2 has a single
// section.
std::string controls_v3() {
  return "[General]\r\nVersion=3\r\n"
         "[{6F1D2B60-D5A0-11CF-BFC7-444553540000}]\r\n3001=256\r\n3002=257\r\n"
         "[{6F1D2B61-D5A0-11CF-BFC7-444553540000}]\r\n"
         "3001=30\r\n3002=44\r\n3023=17\r\n3030=34\r\n3042=201\r\n3043=209\r\n3044=199\r\n3074=20\r\n";
}

std::string controls_v2() {
  return "[{6F1D2B61-D5A0-11CF-BFC7-444553540000}]\r\n"
         "3001=30\r\n3040=20\r\n3042=201\r\n3071=34\r\n";
}

} // namespace

fs::path prefix_dir(const world_options& o) { return o.folder / "prefix"; }
fs::path drive_c_dir(const world_options& o) { return prefix_dir(o) / "drive_c"; }
fs::path install_dir(const world_options& o, int version) {
  // Any version other than 2 maps to the Condor3 folder.
  return drive_c_dir(o) / (version == 2 ? "Condor2" : "Condor3");
}
fs::path documents_dir(const world_options& o) { return drive_c_dir(o) / "users" / o.user / "Documents"; }
fs::path pilot_dir(const world_options& o, int version) {
  // Version 2's documents folder is named Condor, not Condor2.
  return documents_dir(o) / (version == 2 ? "Condor" : "Condor3") / "Pilots" / o.pilot;
}
fs::path log_file(const world_options& o, int version) { return install_dir(o, version) / "Logs" / "Logfile.txt"; }
fs::path landscape_dir(const world_options& o, int version) {
  return install_dir(o, version) / "Landscapes" / "Demo";
}
fs::path data_dir(const world_options& o) { return o.folder / "data"; }

bool write_user_reg(const world_options& o, std::string* error) {
  const std::string home = windows_user_dir(o);
  std::string t = "WINE REGISTRY Version 2\n;; All keys relative to REGISTRY\\\\User\\\\S-1-5-21-0-0-0-1000\n"
                  "\n#arch=win64\n";
  t += reg_key("Environment", 0) + reg_value("TEMP", home + "\\Temp") + reg_value("TMP", home + "\\Temp");
  // Each installed version gets its own key with the install path and the pilot as LastPlayer.
  if (o.condor2)
    t += reg_key("Software\\Condor2", 9) + reg_value("InstallDir", "C:\\Condor2") +
         reg_value("LastPlayer", o.pilot);
  if (o.condor3)
    t += reg_key("Software\\Condor3", 11) + reg_value("InstallDir", "C:\\Condor3") +
         reg_value("LastPlayer", o.pilot);
  t += reg_key("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders", 0) +
       reg_value("AppData", "%USERPROFILE%\\AppData\\Roaming", true) +
       reg_value("Desktop", "%USERPROFILE%\\Desktop", true) +
       reg_value("Local AppData", "%USERPROFILE%\\AppData\\Local", true) +
       reg_value("Personal", o.documents, true);
  t += reg_key("Volatile Environment", 4) + reg_value("APPDATA", home + "\\AppData\\Roaming") +
       reg_value("HOMEDRIVE", "C:") + reg_value("HOMEPATH", "\\users\\" + o.user) +
       reg_value("USERNAME", o.user) + reg_value("USERPROFILE", home);
  return write_text(prefix_dir(o) / "user.reg", t, error);
}

bool write_dosdevices(const world_options& o, std::string* error) {
  const fs::path link = prefix_dir(o) / "dosdevices" / "c:";
  if (!make_parent(link, error)) return false;
  std::error_code ec;
  // Removing a link that does not exist is no error; an old one must go, because creating a
  // symlink fails where the name already exists.
  fs::remove(link, ec);
  // The relative target makes the link resolve to drive_c beside it wherever the output folder
  // lies.
  fs::create_directory_symlink("../drive_c", link, ec);
  if (ec) return fail(error, link.string() + ": " + ec.message());
  fs::create_directories(drive_c_dir(o), ec);
  return !ec || fail(error, drive_c_dir(o).string() + ": " + ec.message());
}

bool write_condor_exe(const world_options& o, int version, std::string* error) {
  return write_text(install_dir(o, version) / "Condor.exe", "", error);
}

bool write_simulator_log(const world_options& o, int version, std::string* error) {
  static const char* filler[] = {"Condor log file", "-----------------------------------", "OS: Windows 10",
                                 "CPU cores: 8", "Memory: 16384 MB", "Graphics adapter: virtual"};
  std::ostringstream t;
  const int last = std::max(o.version_line, 8);
  for (int line = 1; line <= last; ++line) {
    if (line == o.version_line)
      t << "Condor version: " << (version == 2 ? condor2_version_number : condor3_version_number) << "\r\n";
    else if (line <= 6)
      t << filler[line - 1] << "\r\n";
    else
      t << "Loading module " << line << "\r\n";
  }
  // Extra lines such as the simulation markers follow the generated ones.
  for (const std::string& l : o.log_lines) t << l << "\r\n";
  return write_text(log_file(o, version), t.str(), error);
}

bool append_log_line(const world_options& o, int version, std::string_view line, std::string* error) {
  return write_text(log_file(o, version), std::string(line) + "\r\n", error, std::ios::app);
}

bool write_landscape(const world_options& o, int version, std::string* error) {
  const fs::path dir = landscape_dir(o, version);
  const landscape_options& l = o.landscape;
  std::vector<apt_record> records;
  for (const demo_airfield& a : demo_airfields(l)) {
    double lat, lon;
    demo_latlon(l, a.x, a.y, lat, lon);
    records.push_back(apt_airfield(a.name, static_cast<float>(lat), static_cast<float>(lon),
                                   a.elev, a.rwd, a.length, a.width, a.asph, a.freq));
  }
  // One make_parent call serves all four landscape files, since they share the directory.
  if (!make_parent(dir / "Demo.apt", error)) return false;
  if (!write_apt_file(dir / "Demo.apt", records)) return fail(error, (dir / "Demo.apt").string() + ": cannot be written");
  const std::vector<std::int16_t> grid = landscape_grid(l);
  std::string trn_error;
  if (!write_trn(dir / "Demo.trn", l, grid, trn_error)) return fail(error, (dir / "Demo.trn").string() + ": " + trn_error);
  // The error string from the terrain file is reused for the map image; it is only read after a
  // failure.
  if (!write_map_bmp(dir / "Demo.bmp", l, grid, trn_error)) return fail(error, (dir / "Demo.bmp").string() + ": " + trn_error);
  return write_demo_airspace(dir / "Demo.air", l, error);
}

bool write_controls_ini(const world_options& o, int version, std::string* error) {
  return write_text(pilot_dir(o, version) / "controls.ini", version == 2 ? controls_v2() : controls_v3(), error);
}

bool write_outlanding_cup(const world_options& o, std::string* error) {
  std::string t = "name,code,country,lat,lon,elev,style,rwdir,rwlen,rwwidth,freq,desc\r\n";
  const landscape_options& l = o.landscape;
  for (const demo_field& f : demo_outlanding_fields(l)) {
    double lat, lon;
    demo_latlon(l, f.x, f.y, lat, lon);
    const float elev = demo_elevation(l, f.x, f.y);
    // Fields marked feet convert metres by 0.3048 and round, e.g. 300 m gives 984ft.
    const std::string elev_text = f.feet ? std::to_string(std::lround(elev / 0.3048f)) + "ft"
                                         : std::to_string(std::lround(elev)) + "m";
    // The runway width column stays empty between rwlen and freq.
    t += "\"" + f.name + "\"," + f.code + ",IT," + cup_lat_text(lat) + "," + cup_lon_text(lon) + "," + elev_text +
         "," + std::to_string(f.style) + "," + f.rwdir + "," + f.rwlen + ",," + f.freq + ",\"" + f.desc +
         "\"\r\n";
  }
  return write_text(data_dir(o) / "Outlanding.cup", t, error);
}

bool make_world(const world_options& o, std::string* error) {
  if (o.folder.empty()) return fail(error, "no output folder");
  if (!write_user_reg(o, error) || !write_dosdevices(o, error) ||
      !write_text(prefix_dir(o) / world_marker_name, "A fixture world written by mkworld.\n", error))
    return false;
  // Version 2 is written before version 3, and a version not asked for is skipped entirely.
  for (int version : {2, 3}) {
    if ((version == 2 && !o.condor2) || (version == 3 && !o.condor3)) continue;
    if (!write_condor_exe(o, version, error) || !write_simulator_log(o, version, error) ||
        !write_landscape(o, version, error) || !write_controls_ini(o, version, error) ||
        !write_flight_plan(o, version, error) || !write_world_udp_ini(o, version, error))
      return false;
  }
  // These data files are shared by both versions, so they are written once after the loop.
  if (!write_outlanding_cup(o, error) || !write_glider_data(o, error) || !write_udp_settings(o, error)) return false;
  if (o.flight_tracks && !write_flight_tracks(o, error)) return false;
  if (o.flight_tracks && !write_igc_files(o, error)) return false;
  for (const fs::path& p : o.missing) {
    // Only what the world holds may go.
    if (p.is_absolute() || p.empty() || std::find(p.begin(), p.end(), "..") != p.end())
      return fail(error, p.string() + ": not a path inside the world");
    std::error_code ec;
    // remove_all on a path that does not exist removes nothing without error, so listing an absent
    // path is no failure.
    fs::remove_all(o.folder / p, ec);
    if (ec) return fail(error, (o.folder / p).string() + ": " + ec.message());
  }
  return true;
}
