/*
 * Downloads a 3-arc-second elevation grid for a latitude and longitude box into the program's Maps
 * folder. dwnld_srtm reads the user's key through read_key and names the target with
 * srtm_grid_file_name. It streams the answer into a FileReplacement and commits it only after the
 * first line shows a grid header. Once the file is open, a failure abandons it, and each failure
 * shows one message through show_error. The key is appended to the request only: traces print ****
 * in its place, and received text and errors pass through without.
 */
#include "analysis/elevation_download.h"

#include "platform/fs/file_replacement.h"
#include "platform/fs/host_path.h"
#include "platform/http/http_client.h"
#include "support/log.h"
#include "support/messages.h"
#include "support/program_state.h"
#include "support/text.h"
#include "support/value_texts.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

// No trailing slash, because each query starts with "/".
std::string elevation_host = "https://portal.opentopography.org";

namespace {

constexpr std::size_t key_len = 32;
// The answer the service gives in place of a grid when it rejects the key, matched anywhere in the
// first line.
constexpr const char* refused_key_text = "Error: Not a valid format API Key";

std::string number(float v, const char* format) {
  std::string s;
  int lb = 0;
  f2b(v, s, format, lb);
  return std::string(trim_right(s));
}

// Shows a message box titled with the application name and logs the same text as an error; callers
// keep the key out of msg.
void show_error(const std::string& msg) {
  int st = s_error;
  error_message_tit(st, cmndta000.app_name, msg, cmndta001.qline);
  log_message_f("{E}" + msg);
}

// The key from its file: 32 hexadecimal characters, lower-cased; empty when
// the file is missing, not a regular file of ours, readable by others, or
// holds anything else.
std::string read_key(const std::string& path) {
  // O_NOFOLLOW makes opening fail when the path is a symbolic link, and O_CLOEXEC keeps the
  // descriptor out of child processes.
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return {};
  struct stat st{};
  // One read of at most 128 bytes: nothing past them is looked at.
  std::string text(128, '\0');
  ssize_t n = -1;
  // The file's type, owner and mode are checked on the open descriptor before anything is read.
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() &&
      (st.st_mode & (S_IRGRP | S_IROTH)) == 0)
    n = read(fd, text.data(), text.size());
  close(fd);
  if (n <= 0) return {};
  text.resize(static_cast<std::size_t>(n));
  const auto first = text.find_first_not_of(" \t\r\n");
  const auto last = text.find_last_not_of(" \t\r\n");
  // An empty or all-blank file gives no key.
  if (first == std::string::npos) return {};
  std::string key = text.substr(first, last - first + 1);
  if (key.size() != key_len) return {};
  for (char& c : key) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return {};
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return key;
}

// Each occurrence is replaced by ****, and the search resumes at the replacement, which a key of
// hexadecimal digits cannot match. An empty secret would match everywhere, hence the early return.
std::string without(std::string text, const std::string& secret) {
  if (secret.empty()) return text;
  for (auto at = text.find(secret); at != std::string::npos; at = text.find(secret, at))
    text.replace(at, secret.size(), "****");
  return text;
}

// The first line of what was received, at most 256 characters.
std::string first_line(const platform::FileReplacement& into) {
  char buf[256];
  // pread reads from offset 0 whatever position the download left the descriptor at.
  const ssize_t n = into.fd() >= 0 ? pread(into.fd(), buf, sizeof buf, 0) : -1;
  if (n <= 0) return {};
  std::string line(buf, static_cast<std::size_t>(n));
  const auto eol = line.find_first_of("\r\n");
  return eol == std::string::npos ? line : line.substr(0, eol);
}

// An Esri ASCII grid begins with ncols. Leading blanks are skipped, and the five letters go
// through case_blind_compare.
bool starts_grid(const std::string& line) {
  const std::string_view t = trim_left(line);
  return t.size() >= 5 && case_blind_compare(t.substr(0, 5), "ncols");
}

} // namespace

std::string elevation_key_path() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  std::string base;
  // XDG_CONFIG_HOME counts only when absolute. With HOME unset as well, the path becomes
  // /.config/brelvin/opentopography_key.txt.
  if (xdg && *xdg == '/') base = xdg;
  else {
    const char* home = std::getenv("HOME");
    base = std::string(home ? home : "") + "/.config";
  }
  return base + "/brelvin/opentopography_key.txt";
}

std::string srtm_grid_file_name(float min_lat, float max_lat, float min_lon, float max_lon) {
  // Only v > 0 gives N or E, so 0 is written as S or W.
  auto lat = [](float v) { return number(std::fabs(v), "(F8.1)") + (v > 0.0f ? "N" : "S"); };
  auto lon = [](float v) { return number(std::fabs(v), "(F8.1)") + (v > 0.0f ? "E" : "W"); };
  return "OpenTopography-" + lat(min_lat) + "-" + lat(max_lat) + "-" + lon(min_lon) + "-" + lon(max_lon) + ".asc";
}

int dwnld_srtm(std::array<int, 33>& kkk, float min_lat, float max_lat, float min_lon, float max_lon,
               std::string& trnf_00) {
  const bool fr = cmndta001.qfr;
  kkk.fill(0);
  int istat = srtm_ok;
  int result = 0;
  const std::string key_file = elevation_key_path();
  const std::string key = read_key(key_file);

  const std::string app(trim_right(cmndta000.app_path));
  // The separator follows the application path's own last character, so a path ending in a
  // backslash gets a backslash before the file name.
  const char sep = !app.empty() && app.back() == '\\' ? '\\' : '/';
  const std::string maps = app + "Maps";
  // trnf_00 is set even when the key is missing or the download fails.
  trnf_00 = maps + sep + srtm_grid_file_name(min_lat, max_lat, min_lon, max_lon);
  std::printf("%s\n", escape_controls(trnf_00).c_str());

  if (key.empty()) {
    istat = srtm_no_key;
    show_error(keep_slashes(key_file) + (fr ? "/Ouverture impossible ou erreur de lecture" : "/Error opening or reading"));
  } else {
    std::error_code ec;
    // A failure here is ignored; it shows up when into.open cannot create the file.
    std::filesystem::create_directories(platform::host_path(maps), ec);
    const std::string query = "/API/globaldem?demtype=SRTMGL3&south=" + number(min_lat, "(F13.6)") +
                              "&north=" + number(max_lat, "(F13.6)") + "&west=" + number(min_lon, "(F13.6)") +
                              "&east=" + number(max_lon, "(F13.6)") + "&outputFormat=AAIGrid&API_Key=";
    std::printf("GET %s%s%s\n", escape_controls(elevation_host).c_str(), escape_controls(query).c_str(), "****");
    platform::FileReplacement into;
    std::string error;
    std::string reason;
    if (!into.open(platform::host_path(trnf_00), &error)) {
      istat = srtm_download_failed;
      reason = error;
    } else {
      platform::HttpLimits limits;
      // 5 s to connect and 600 s for the whole grid.
      limits.connect_timeout_s = 5;
      limits.total_timeout_s = 600;
      const platform::HttpResult r = platform::http_download(elevation_host + query + key, into, limits);
      // The first line is read even after a failed transfer, so a rejected key is recognised
      // before a general failure.
      const std::string line = first_line(into);
      std::printf("%s\n", escape_controls(without(line, key)).c_str());
      // The order of the checks is key refusal, transfer, grid header, then commit. The grid is
      // committed only when all the earlier ones pass.
      if (line.find(refused_key_text) != std::string::npos) {
        istat = srtm_key_refused;
      } else if (!r.ok) {
        istat = srtm_download_failed;
        reason = without(r.error, key);
      } else if (!starts_grid(line)) {
        istat = srtm_not_a_grid;
        reason = fr ? "La r\xE9ponse n'est pas une grille d'altitudes" : "The answer is not an elevation grid";
      } else if (!into.commit(&error)) {
        istat = srtm_download_failed;
        reason = error;
      } else {
        result = 1;
      }
      if (result == 0) into.abandon();
    }
    if (istat == srtm_key_refused)
      show_error(fr ? "Cl\xE9 OpenTopography invalide/Merci de contacter le support"
                    : "Invalid OpenTopography key/Please contact support");
    else if (result == 0)
      show_error((fr ? "Le t\xE9l\xE9" "chargement des donn\xE9" "es d'altitude a \xE9" "chou\xE9/"
                     : "Elevation data download failed/") +
                 keep_slashes(reason));
  }
  // ICMD is traced as 0 in every case.
  std::printf("ISTAT,ICMD %d %d\n", istat, 0);
  return result;
}
