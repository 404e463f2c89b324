// The start-up's version test of the settings file.
#include "settings/settings_file.h"

#include "settings/settings_records.h"
#include "support/messages.h"
#include "support/program_state.h"
#include "support/text.h"

bool update_old_settings_file(std::string_view file) {
  const int file_version = quenth00.nvers_f;
  const int program_version = quenth00.nvers;
  if (file_version != 0 && file_version / 100 >= program_version / 100) return false;
  // The writer shows its own error; the user hears of an update only when
  // there was one.
  if (wr_local_ini(file) != settings_write_done) return false;
  const std::string fv = numver_to_char(file_version);
  const std::string pv = numver_to_char(program_version);
  const std::string msg =
      cmndta001.qfr ? "La version du fichier Brelvin.ini (" + fv + ")" +
                          "/est plus ancienne que la version du programme(" + pv + ")" +
                          "/Le fichier a \xE9t\xE9 mis \xE0 jour"
                    : "The Brelvin.ini file version (" + fv + ")" +
                          "/is older than the software version (" + pv + ")" +
                          "/The file has been updated";
  int status = s_info;
  error_message_qzk(status, cmndta000.app_name, msg, cmndta001.qline);
  return true;
}
