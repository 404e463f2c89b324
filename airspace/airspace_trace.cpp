/*
 * Keeps at most one debug trace file open in a file-scope handle. Opening closes any earlier trace
 * first, and each write is dropped while no file is open.
 */
#include "airspace/airspace_trace.h"

#include "support/log.h"

#include <cstdio>

namespace {

std::FILE* trace_file = nullptr;

} // namespace

std::string airspace_trace_name(std::string_view aspfile) {
  const std::size_t slash = aspfile.find_last_of("\\/");
  std::string_view name = slash == std::string_view::npos ? aspfile : aspfile.substr(slash + 1);
  // Example: "Alps.air" has no ".txt", so it is cut at 4, giving "Alps_DBG.txt". A name with
  // neither suffix gets cut 0 and so gives just "_DBG.txt".
  std::size_t cut = name.rfind(".txt");
  if (cut == std::string_view::npos) cut = name.rfind(".air");
  if (cut == std::string_view::npos) cut = 0;
  return std::string(name.substr(0, cut)) + "_DBG.txt";
}

bool airspace_trace_open(std::string_view aspfile) {
  airspace_trace_close();
  const std::string name = airspace_trace_name(aspfile);
  trace_file = std::fopen(name.c_str(), "wb");
  if (!trace_file) log_message_f("Airspace debug file cannot be created: " + name);
  return trace_file != nullptr;
}

bool airspace_trace_is_open() { return trace_file != nullptr; }

void airspace_trace(std::string_view line) {
  if (!trace_file) return;
  std::fwrite(line.data(), 1, line.size(), trace_file);
  // Lines end with CR LF, and the binary mode keeps them from being translated.
  std::fputs("\r\n", trace_file);
}

void airspace_trace_close() {
  if (trace_file) std::fclose(trace_file);
  trace_file = nullptr;
}
