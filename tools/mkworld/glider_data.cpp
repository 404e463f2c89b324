#include "tools/mkworld/glider_data.h"

#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool write_file(const fs::path& file, const std::string& text, std::string* error) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (out) return true;
  if (error) *error = file.string() + ": cannot be written";
  return false;
}

} // namespace

std::string polar_data_text() {
  // name = reference mass kg, a, b, c, d, switch speed, minimum speed, speed
  // of minimum sink; sink a V^2 + b V + c (m/s, V km/h).
  return "# Glider polars of the fixture world\r\n"
         "Demo 18m = 400, -0.00014468, 0.0231488, -1.4468, -0.00002, 160, 70, 80\r\n"
         "Demo 15m = 380, -0.0001615, 0.02584, -1.615, -0.00003, 150, 72, 80\r\n"
         "Demo Open = 650, -0.00012626, 0.021465, -1.392, -0.000015, 170, 75, 85\r\n"
         "Demo Club = 300, -0.0002572, 0.03858, -2.0833, 0, 0, 65, 75\r\n"
         "Demo Trainer = 600, -0.00027234, 0.043574, -2.4579, 0, 0, 68, 80\r\n";
}

std::string flap_data_text() {
  // name = never-exceed speed km/h, ballast kg, reference mass kg, maximum
  // mass kg, then flap speed limit km/h and flap name pairs.
  return "[Version]\r\nVersion=1\r\n"
         "[Condor 2]\r\n"
         "Demo 18m = 270, 180, 400, 600, 180, -2, 150, 0, 120, +2, 90, L\r\n"
         "[Condor 3]\r\n"
         "Demo 18m = 270, 180, 400, 600, 180, -2, 150, -1, 130, 0, 110, +1, 90, +2, 80, L\r\n";
}

bool write_glider_data(const world_options& o, std::string* error) {
  return write_file(data_dir(o) / "Polars_data.txt", polar_data_text(), error) &&
         write_file(data_dir(o) / "Murzol_data.txt", flap_data_text(), error);
}
