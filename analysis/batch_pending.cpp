/*
 * Checks only that the flight file named in loca_c.infile exists as a regular file, after
 * resetting gotfile and both counts. A missing file brings the warning and returns 0. Any other
 * file returns 1, and in a batch it first appends a row built from default check values. No fixes
 * are read, and the other arguments are left untouched.
 */
#include "analysis/batch_pending.h"

#include "analysis/batch_csv_row.h"
#include "platform/fs/host_path.h"
#include "settings/settings_records.h"
#include "support/log.h"
#include "support/messages.h"
#include "support/program_folder.h"
#include "support/program_state.h"
#include "support/text.h"

#include <filesystem>

int open_file(int& ntrj_c, std::span<float>, int& ndeg_c, std::span<float>, std::span<int>, int&, int&, float&,
              float&, float&, float&) {
  quenth00.gotfile = 0.0f;
  ntrj_c = ndeg_c = 0;
  const std::string infile(trim_right(loca_c.infile));
  std::error_code ec;
  if (!std::filesystem::is_regular_file(platform::host_path(infile), ec)) {
    int status = s_warning;
    error_message_qzk(status, loca_c.msg_tit,
                      keep_slashes(infile) + (cmndta001.qfr ? "/Enregistrement de vol introuvable"
                                                            : "/Flight recording cannot be found"),
                      cmndta001.qline);
    return 0;
  }
  if (quenth02.qbatch) write_csv_row(check_report_values{}, extract_name(infile));
  return 1;
}
