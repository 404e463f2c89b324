/*
 * Reads the elevation colour table line by line, turns HVC colours to RGB when the first line says
 * so, and holds each level to 0..255. When no colour line reads, it gives the table from
 * default_alt_colours instead. warned_built_in, shared between calls, lets only the first of a run
 * of failed reads warn.
 */
#include "terrain/alt_colours.h"

#include "support/bounded_line.h"
#include "support/colours.h"
#include "support/fortran_format.h"
#include "support/program_state.h"
#include "support/log.h"
#include "support/messages.h"

#include <algorithm>
#include <fstream>
#include <string_view>

namespace {

constexpr std::size_t line_buffer = 256; // characters of a colour line that are read

// Set after the missing-table warning, cleared when a file reads again.
bool warned_built_in = false;

std::string_view first_token(std::string_view line) {
  const auto start = line.find_first_not_of(" \t");
  if (start == std::string_view::npos) return {};
  const auto end = line.find_first_of(" \t", start);
  return line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

// 300 gives 255 and -5 gives 0.
int level(int v) { return std::clamp(v, 0, 255); }

void warn_built_in(const std::string& path) {
  if (warned_built_in) return;
  warned_built_in = true;
  const std::string text = cmndta001.qfr
      ? keep_slashes(path) + " : aucune couleur lue,/les couleurs par d\xE9" "faut sont utilis\xE9" "es"
      : keep_slashes(path) + ": no colour read,/the built-in colours are used";
  int status = s_warning;
  error_message_qzk(status, "", text, false);
}

} // namespace

const alt_colour_table& default_alt_colours() {
  // A function-local static: the table is built once, on the first call.
  static const alt_colour_table table = [] {
    // Water, lowland greens, yellows and browns, grey rock, white above.
    static constexpr struct {
      float z;
      int r, g, b;
    } rows[] = {{0, 120, 170, 230},    {50, 110, 175, 95},   {300, 150, 200, 110},
                {600, 205, 220, 130},  {900, 230, 215, 140}, {1300, 215, 180, 120},
                {1800, 190, 150, 110}, {2300, 170, 150, 140}, {2800, 190, 185, 185},
                {3300, 225, 225, 230}, {9000, 250, 250, 255}};
    alt_colour_table t;
    for (const auto& r : rows) {
      t.zc[t.n] = r.z;
      t.rc[t.n] = r.r;
      t.gc[t.n] = r.g;
      t.bc[t.n] = r.b;
      ++t.n;
    }
    return t;
  }();
  return table;
}

alt_colour_source read_alt_colours(const std::string& path, alt_colour_table& table) {
  table = alt_colour_table{};
  std::ifstream in(path, std::ios::binary);
  bool hvc = false, first = true, overflow_logged = false;
  std::string line;
  while (in && read_bounded_line(in, line, line_buffer)) {
    if (first) {
      first = false;
      // Many editors save a byte-order mark, which would hide the first line.
      if (line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
      const std::string_view token = first_token(line);
      // The header is looked for on the first line only; "[RGB]" on a later line fails to read and
      // ends the table.
      if (token == "[HVC]" || token == "[RGB]") {
        hvc = token == "[HVC]";
        continue;
      }
    }
    float z = 0.0f;
    int a = 0, b = 0, c = 0;
    // A first line with any other header word does not read either, so the whole file gives no
    // colours.
    if (read_free(line, z, a, b, c) != io_ok) break;
    // Lines past the hundredth are still read, so a bad one still ends reading, but none is
    // stored.
    if (table.n == max_alt_colours) {
      if (!overflow_logged)
        log_plain_f(keep_slashes(path) + ": more than 100 colour lines, the rest is ignored");
      overflow_logged = true;
      continue;
    }
    if (hvc) {
      // The three values go through tsthvc and hvcrgb, and the resulting red, green and blue take
      // the place of a, b and c.
      tsthvc(a, b, c, true);
      int r = 0, g = 0, bl = 0;
      hvcrgb(a, b, c, r, g, bl);
      a = r, b = g, c = bl;
    }
    table.zc[table.n] = z;
    table.rc[table.n] = level(a);
    table.gc[table.n] = level(b);
    table.bc[table.n] = level(c);
    ++table.n;
  }
  if (table.n > 0) {
    warned_built_in = false;
    return alt_colour_source::file;
  }
  // The built-in table replaces the one emptied at the start.
  table = default_alt_colours();
  warn_built_in(path);
  return alt_colour_source::built_in;
}
