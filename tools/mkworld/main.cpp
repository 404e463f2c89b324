// mkworld: writes the fixture world (a simulated installation in a
// Wine-style prefix) into a folder.
#include "tools/mkworld/world.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Prints the options to stderr; main calls it for any unknown or malformed argument and then exits
// with 2.
void usage() {
  std::fprintf(stderr,
               "usage: mkworld FOLDER [options]\n"
               "  --seed N           seed of the generated landscape (default 1)\n"
               "  --columns N        landscape columns of 90 m (default 1024)\n"
               "  --rows N           landscape rows of 90 m (default 768)\n"
               "  --condor2          also install simulator version 2\n"
               "  --no-condor3       leave simulator version 3 out\n"
               "  --version-line N   log line holding the version (default 3, 0 none)\n"
               "  --log-line TEXT    append TEXT to each simulator log (repeatable)\n"
               "  --missing PATH     leave out PATH, relative to FOLDER (repeatable)\n"
               "  --no-flight-tracks leave the two flight-track files out\n"
               "  --documents TEXT   the registry's Documents folder (default %%USERPROFILE%%\\Documents)\n"
               "  --udp-port N       the simulator's UDP port, also in data/Brelvin.ini (default 55278)\n");
}

// Parses a whole base-10 argument within lo..hi inclusive. "12x", an empty string and out-of-range
// values return false, so the option falls through to usage.
bool to_int(const char* s, long lo, long hi, long& v) {
  char* end = nullptr;
  v = std::strtol(s, &end, 10);
  return end && *end == '\0' && end != s && v >= lo && v <= hi;
}

} // namespace

int main(int argc, char** argv) {
  world_options o;
  // Arguments are read left to right. An option that takes a value consumes the next argument only
  // when that value is valid, so "--rows 10" fails the minimum of 64 and ends in usage.
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    const bool has_value = i + 1 < argc;
    long v = 0;
    if (a == "--condor2") {
      o.condor2 = true;
    } else if (a == "--no-flight-tracks") {
      o.flight_tracks = false;
    } else if (a == "--no-condor3") {
      o.condor3 = false;
    } else if (a == "--seed" && has_value && to_int(argv[i + 1], 0, 4294967295L, v)) {
      o.landscape.seed = static_cast<std::uint64_t>(v);
      ++i;
    } else if (a == "--columns" && has_value && to_int(argv[i + 1], 64, 20000, v)) {
      o.landscape.columns = static_cast<int>(v);
      ++i;
    } else if (a == "--rows" && has_value && to_int(argv[i + 1], 64, 20000, v)) {
      o.landscape.rows = static_cast<int>(v);
      ++i;
    } else if (a == "--version-line" && has_value && to_int(argv[i + 1], 0, 1000, v)) {
      o.version_line = static_cast<int>(v);
      ++i;
    } else if (a == "--log-line" && has_value) {
      o.log_lines.emplace_back(argv[++i]);
    } else if (a == "--udp-port" && has_value && to_int(argv[i + 1], 1, 65535, v)) {
      o.udp_port = static_cast<int>(v);
      ++i;
    } else if (a == "--documents" && has_value) {
      o.documents = argv[++i];
    } else if (a == "--missing" && has_value) {
      o.missing.emplace_back(argv[++i]);
    } else if (!a.starts_with("--") && o.folder.empty()) {
      o.folder = std::string(a);
    } else {
      usage();
      return 2;
    }
  }
  // Without a folder nothing is written, and the exit code is 2.
  if (o.folder.empty()) {
    usage();
    return 2;
  }
  // Exits with 1 and make_world's reason on failure, and with 0 when the world was written.
  std::string error;
  if (!make_world(o, &error)) {
    std::fprintf(stderr, "mkworld: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
