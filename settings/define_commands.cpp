/*
 * Turns the toolbar's comma list into the button table: define_commands cuts the stored list,
 * takes one item at a time with extract_comma, and looks each up in toolbar_words through
 * button_for. toolbar_command_code gets its answer from the same lookup. Slots past the last item
 * are reset and NbBut is set to the count, so the table and NbBut change together.
 */
#include "settings/define_commands.h"

#include "settings/settings_records.h"
#include "state/map_layout.h"
#include "state/toolbar_table.h"
#include "support/log.h"
#include "support/text.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

// button_for scans every entry without stopping at a match, so if a keyword were listed twice the
// later entry would win.
const std::array<toolbar_word, toolbar_word_count> toolbar_words = {{
    {"EXIT", tb_exit, "Exit", ""},       {"Z_IN", tb_z_in, "Zoom", "In"},
    {"Z_OUT", tb_z_out, "Zoom", "Out"},  {"VIEWS", tb_views, "Togg", "View"},
    {"MAPS", tb_maps, "Togg", "Maps"},   {"SHNXTP", tb_shnxtp, "Show", "NxTP"},
    {"GTNXTP", tb_gtnxtp, "GoTo", "NxTP"}, {"SHORCH", tb_shorch, "Show", "Rch"},
    {"SHORGR", tb_shorgr, "Show", "GR"}, {"SHOKEY", tb_shokey, "Key", "Defs"},
    {"SHOFPL", tb_shofpl, "FPL", "Info"}, {"SHOPRF", tb_shoprf, "Show", "Prof."},
    {"RSTKBD", tb_rstkbd, "Rst", "Kbd"}, {"CNDMAP", tb_cndmap, "Cndr", "Maps"},
    {"SHOTSK", tb_shotsk, "Show", "Task"}, {"SETUP", tb_setup, "Setup", ""},
    {"SHOAS", tb_shoas, "Show", "AS"},   {"DETAS", tb_detas, "Det.", "AS"},
    {"THRCNT", tb_thrcnt, "Thrm", "Cntr"}, {"RSTTSK", tb_rsttsk, "Rst", "Tsk"},
    {"TOGGTE", tb_toggte, "Togg", "TE"}, {"PFDG_P", tb_pfdg_p, "PrfDeg", "(+)"},
    {"PFDG_M", tb_pfdg_m, "PrfDeg", "(-)"}, {"SHPRTP", tb_shprtp, "Show", "PrTP"},
}};

namespace {

// The label is zero-filled before the copy, so it always ends in a NUL: at most sizeof label - 1
// characters with trailing blanks dropped. An empty or blank line gives an all-zero label.
void copy_label(std::string_view text, char (&label)[toolbar_label_size]) {
  const std::string_view t = trim_right(text);
  const std::size_t n = std::min(t.size(), sizeof label - 1);
  std::memset(label, 0, sizeof label);
  if (n > 0) std::memcpy(label, t.data(), n);
}

// Blanks on both sides are dropped, then the comparison is exact and case-sensitive; with no match
// the default-constructed button is returned.
Tlb_But button_for(std::string_view item) {
  Tlb_But b;
  const std::string_view word = trim_right(trim_left(item));
  for (const toolbar_word& w : toolbar_words)
    if (w.keyword == word) {
      b.cmd = w.cmd;
      copy_label(w.line1, b.str1);
      copy_label(w.line2, b.str2);
    }
  return b;
}

} // namespace

int toolbar_command_code(std::string_view item) { return button_for(item).cmd; }

void define_commands() {
  std::string list = quenth01.toolbar_list.substr(0, std::min(quenth01.toolbar_list.size(), toolbar_list_cut));
  std::printf("Toolbar commands: %s\n", escape_controls(list).c_str());
  int n = 0;
  std::string item;
  while (true) {
    extract_comma(list, item);
    const std::string field = item.substr(0, std::min(item.size(), toolbar_item_size));
    // The loop ends at the first blank item, so it relies on extract_comma giving a blank item
    // once the list is used up.
    if (trim_right(trim_left(field)).empty()) break;
    // The limit is checked after the blank test, so a list of exactly toolbar_capacity items gives
    // no warning; only a further non-blank item does.
    if (n == toolbar_capacity) {
      log_message_f("{W}Toolbar: the list holds more than " + std::to_string(toolbar_capacity) +
                    " items, the first " + std::to_string(toolbar_capacity) + " are kept");
      break;
    }
    std::printf("item %d: %s\n", n + 1, escape_controls(field).c_str());
    toolbar_mod::buttons[static_cast<std::size_t>(n++)] = button_for(field);
  }
  // Clearing the remaining slots means no button from an earlier, longer list stays in the table.
  for (int k = n; k < toolbar_capacity; ++k) toolbar_mod::buttons[static_cast<std::size_t>(k)] = Tlb_But{};
  NbBut = n;
  for (int k = 0; k < n; ++k) {
    const Tlb_But& b = toolbar_mod::buttons[static_cast<std::size_t>(k)];
    std::printf("button %d: %d %s %s\n", k, b.cmd, escape_controls(b.str1).c_str(), escape_controls(b.str2).c_str());
  }
  std::printf("NbBut %d\n", NbBut);
}
