/*
 * Keeps one report at a time in file-scope state: a FileReplacement, an open flag and a line
 * count. Opening again abandons the report in progress. A line counts only when both its text and
 * its break were written. Closing clears the flag before committing, so a failed commit is
 * abandoned and later writes return false.
 */
#include "analysis/batch_report_channel.h"

#include "platform/fs/file_replacement.h"
#include "platform/fs/host_path.h"

namespace {
platform::FileReplacement report;
bool report_open = false;
int lines_written = 0;
} // namespace

bool open_batch_report(std::string_view name, std::string& error) {
  if (report_open) report.abandon();
  report_open = report.open(platform::host_path(name), &error);
  lines_written = 0;
  return report_open;
}

bool batch_report_open() { return report_open; }

bool write_batch_report_line(std::string_view text) {
  if (!report_open) return false;
  if (!report.write(text) || !report.write("\n", 1)) return false;
  ++lines_written;
  return true;
}

int batch_report_lines() { return lines_written; }

bool close_batch_report(std::string& error) {
  if (!report_open) {
    error = "no report open";
    return false;
  }
  report_open = false;
  if (report.commit(&error)) return true;
  report.abandon();
  return false;
}
