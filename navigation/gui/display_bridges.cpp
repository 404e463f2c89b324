/*
 * Connects the computing side's hooks to display routines. Landing areas go to store_apt. Summary
 * texts go to show_c_msg, which stores them and retitles the window once it exists (windowInfo.id
 * non-zero).
 */
#include "navigation/gui/display_bridges.h"

#include "platform/wkit/window.h"
#include "state/display_hooks.h"
#include "state/landing_display.h"
#include "state/map_layout.h"

#include <string>

namespace {

constexpr std::string_view title_name = "Brelvin";
constexpr std::size_t title_length = 299; // characters

} // namespace

std::string window_title_for(std::string_view file_name) {
  std::string title(title_name);
  title += ' ';
  // The name is cut at its first NUL, so a padded fixed buffer contributes only its text. The
  // whole title is then limited to 299 characters.
  title += file_name.substr(0, file_name.find('\0'));
  if (title.size() > title_length) title.resize(title_length);
  return title;
}

void show_c_msg(std::string_view summary_text, std::string_view file_name, std::string_view terrain_path) {
  store_c_msg(summary_text, file_name, terrain_path);
  if (windowInfo.id != 0) platform::wkit::set_title(windowInfo.id, window_title_for(file_name));
}

void install_display_bridges() {
  set_add_apt_hook(store_apt);
  set_add_c_msg_hook(show_c_msg);
}
