// Whether wr_local_ini can write a settings file, asked before a user's
// edits depend on it: the files it really replaces are those a link leads
// to, the settings file and, when that exists, its backup.
#include "settings/settings_file.h"

#include "platform/fs/file_replacement.h"
#include "support/files.h"
#include "support/log.h"
#include "support/program_state.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Why the file `name` could not be replaced (a fresh file beside the one a
// link leads to, renamed over it); empty when it can.
std::string replacement_problem(const std::string& name, bool backup, bool french) {
  const std::string real = platform::replacement_target(name);
  std::string shown = keep_slashes(name);
  if (real != name) shown += (french ? " (lien vers " : " (a link to ") + keep_slashes(real) + ")";
  const fs::path folder = fs::path(real).parent_path();
  std::error_code ec;
  if (!folder.empty() && !fs::is_directory(folder, ec)) {
    if (backup) return shown + (french ? " : le dossier de la copie de sauvegarde n'existe pas"
                                       : ": the folder of the backup copy does not exist");
    return shown + (french ? " : le dossier d'enregistrement n'existe pas" : ": the folder to save in does not exist");
  }
  if (!folder_takes_files(folder.empty() ? std::string(".") : folder.string())) {
    if (backup)
      return shown + (french ? " : le dossier de la copie de sauvegarde n'est pas accessible en \xE9" "criture"
                             : ": the folder of the backup copy is not writable");
    return shown + (french ? " : le dossier d'enregistrement n'est pas accessible en \xE9" "criture"
                           : ": the folder to save in is not writable");
  }
  if (fs::exists(fs::symlink_status(real, ec)) && !fs::is_regular_file(real, ec))
    return shown + (french ? " : ce n'est pas un fichier ordinaire" : ": it is not a plain file");
  return {};
}

} // namespace

std::string settings_write_problem(std::string_view fnam) {
  const bool french = cmndta001.qfr;
  const std::string template_name = cmndta000.app_path + settings_template_name;
  if (!std::ifstream(template_name, std::ios::binary))
    return keep_slashes(template_name) +
           (french ? " : le mod\xE8le des param\xE8tres manque, rien ne pourrait \xEAtre enregistr\xE9"
                   : ": the settings template is missing, nothing could be saved");
  const std::string target = settings_target_name(fnam);
  if (std::string problem = replacement_problem(target, false, french); !problem.empty()) return problem;
  std::error_code ec;
  if (!fs::exists(target, ec)) return {}; // nothing to back up
  return replacement_problem(target + ".bak", true, french);
}
