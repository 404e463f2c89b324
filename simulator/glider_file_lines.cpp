/*
 * Turns file or plan text into log text, putting a blank before a leading "{" or "CREATE".
 */
#include "simulator/glider_file_lines.h"

#include "support/log.h"

std::string log_text(std::string_view text) {
  std::string kept = keep_slashes(text);
  if (text.starts_with("{") || text.starts_with("CREATE")) kept.insert(kept.begin(), ' ');
  return kept;
}
