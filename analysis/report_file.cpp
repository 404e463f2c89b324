/*
 * Gathers a report's lines in memory and writes them through a file replacement only at close, so
 * the target changes only when both the write and the commit succeed. The expected order is open,
 * then lines, then close or abandon. warn prints the reason to the console and raises one warning
 * naming the file and its kind, in French or English.
 */
#include "analysis/report_file.h"

#include "platform/fs/host_path.h"
#include "support/log.h"
#include "support/messages.h"
#include "support/program_state.h"

#include <cstdio>

bool report_file::open(std::string_view name, std::string_view what_fr, std::string_view what_en) {
  // Reopening drops the pending temporary file of the previous report without writing it.
  if (open_) out_.abandon();
  name_ = std::string(name);
  what_fr_ = std::string(what_fr);
  what_en_ = std::string(what_en);
  text_.clear();
  std::string error;
  open_ = out_.open(platform::host_path(name_), &error);
  if (!open_) warn(error);
  return open_;
}

void report_file::line(std::string_view text) {
  // Lines given while no file is open, including after a failed open, are discarded.
  if (!open_) return;
  text_.append(text);
  text_.push_back('\n');
}

bool report_file::close() {
  if (!open_) return false;
  // open_ is cleared before writing, so the file is written at most once per open and a failed
  // close is not retried.
  open_ = false;
  std::string error;
  // commit runs only after write succeeds, because && short-circuits.
  const bool done = out_.write(text_) && out_.commit(&error);
  text_.clear();
  if (!done) {
    out_.abandon();
    warn(error);
  }
  return done;
}

void report_file::abandon() {
  if (open_) out_.abandon();
  open_ = false;
  text_.clear();
}

void report_file::warn(const std::string& reason) {
  std::printf("report file %s: %s\n", escape_controls(name_).c_str(), escape_controls(reason).c_str());
  const std::string text = cmndta001.qfr ? what_fr_ + " " + keep_slashes(name_) + " ne peut pas \xEAtre cr\xE9\xE9"
                                         : what_en_ + " " + keep_slashes(name_) + " cannot be created";
  int status = s_warning;
  error_message_qzk(status, loca_c.msg_tit, text, cmndta001.qline);
}
