#pragma once
// A report file of the flight check (summary, GeoJSON, path profile, debug
// track): its lines are gathered and the file is replaced whole when it is
// closed, so a check that stops half-way never leaves half a report. A file
// that cannot be created gives one warning, and every later line is dropped:
// the check goes on without that report.

#include "platform/fs/file_replacement.h"

#include <string>
#include <string_view>

class report_file {
public:
  // name: a Windows-form or host path. what: the report's kind in the
  // message, French and English ("Fichier r\xE9sum\xE9", "Summary file").
  bool open(std::string_view name, std::string_view what_fr, std::string_view what_en);
  bool is_open() const { return open_; }
  // One line; its line break is added here.
  void line(std::string_view text);
  // Writes the file; false with one warning when it could not be written.
  bool close();
  // Drops the lines and the temporary file; the target stays as it was.
  void abandon();
  const std::string& name() const { return name_; }

private:
  void warn(const std::string& reason);

  platform::FileReplacement out_;
  std::string name_, what_fr_, what_en_, text_;
  bool open_ = false;
};
