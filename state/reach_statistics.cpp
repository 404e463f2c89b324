/*
 * Keeps the statistics file as one handle behind one mutex. Opening replaces any open file and
 * writes the header; appending, the open query and closing all check the handle under the same
 * lock, and closing flushes it and sets it back to null.
 */
#include "state/reach_statistics.h"

#include "support/text.h"

#include <cstdio>
#include <mutex>

namespace {
std::mutex stats_lock;
std::FILE* stats_file = nullptr;
} // namespace

std::string reach_statistics_header_for(bool french) {
  std::string header = reach_statistics_header;
  if (french) subs_dot_comma(header);
  return header;
}

bool open_reach_statistics(bool french) {
  std::lock_guard<std::mutex> guard(stats_lock);
  // A second open closes the first handle and then empties the file again.
  if (stats_file) std::fclose(stats_file);
  stats_file = std::fopen(reach_statistics_file_name, "w");
  // On failure the handle stays null, so later appends do nothing.
  if (!stats_file) return false;
  const std::string header = reach_statistics_header_for(french);
  std::fprintf(stats_file, "%s\n", header.c_str());
  std::fflush(stats_file);
  return true;
}

void append_reach_statistics(std::string_view line) {
  std::lock_guard<std::mutex> guard(stats_lock);
  if (!stats_file) return;
  std::fwrite(line.data(), 1, line.size(), stats_file);
  std::fputc('\n', stats_file);
  std::fflush(stats_file); // each row reaches the file whole, the last one too
}

bool reach_statistics_open() {
  std::lock_guard<std::mutex> guard(stats_lock);
  return stats_file != nullptr;
}

void close_reach_statistics() {
  std::lock_guard<std::mutex> guard(stats_lock);
  if (!stats_file) return;
  std::fflush(stats_file);
  std::fclose(stats_file);
  stats_file = nullptr;
}
