// Stands in for the settings program in the exchange tests. It takes the
// same command line ("-keep", "-FR"/"-EN", "-F:" and the file) and acts as
// the environment says:
//   BRELVIN_FAKE_SETUP_RECORD  file that receives its arguments, one a line,
//                              then "file exists" or "file missing"
//   BRELVIN_FAKE_SETUP_APPEND  lines appended to the settings file (the file
//                              is first copied to its ".bak", as a save does)
//   BRELVIN_FAKE_SETUP_SIGNAL  any value: it kills itself instead of exiting
//   BRELVIN_FAKE_SETUP_EXIT    its exit code (default 0)
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

const char* env(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? v : nullptr;
}

} // namespace

int main(int argc, char** argv) {
  std::string file;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a.rfind("-F:", 0) == 0) file = a.substr(3);
  }
  if (const char* record = env("BRELVIN_FAKE_SETUP_RECORD")) {
    std::ofstream out(record, std::ios::trunc);
    for (int i = 0; i < argc; ++i) out << argv[i] << '\n';
    out << (std::filesystem::is_regular_file(file) ? "file exists" : "file missing") << '\n';
  }
  if (const char* lines = env("BRELVIN_FAKE_SETUP_APPEND")) {
    std::error_code ec;
    std::filesystem::copy_file(file, file + ".bak", std::filesystem::copy_options::overwrite_existing, ec);
    std::ofstream(file, std::ios::app | std::ios::binary) << lines << '\n';
  }
  if (env("BRELVIN_FAKE_SETUP_SIGNAL")) std::raise(SIGKILL);
  const char* code = env("BRELVIN_FAKE_SETUP_EXIT");
  return code ? std::atoi(code) : 0;
}
