// Stands in for the desktop's document opener (named xdg-open) in the manual
// tests. It writes its arguments, one a line, to viewer.txt in the folder
// BRELVIN_FAKE_VIEWER_DIR names (whole, through a rename), then waits for a
// file "release" there (a minute at most, or until the folder is gone) and
// writes "viewer.ended" as it ends: a caller that returns before that file
// exists did not wait for it.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

int main(int argc, char** argv) {
  const char* dir = std::getenv("BRELVIN_FAKE_VIEWER_DIR");
  if (!dir || !*dir) return 2;
  const std::filesystem::path folder(dir);
  {
    std::ofstream out(folder / "viewer.tmp", std::ios::trunc);
    for (int i = 1; i < argc; ++i) out << argv[i] << '\n';
  }
  std::error_code ec;
  std::filesystem::rename(folder / "viewer.tmp", folder / "viewer.txt", ec);
  // Until released, or the test's folder is gone with the test.
  for (int i = 0; i < 1200 && !std::filesystem::exists(folder / "release", ec) &&
                  std::filesystem::exists(folder, ec);
       ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::ofstream(folder / "viewer.ended");
  return 0;
}
