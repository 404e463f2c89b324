/*
 * Keeps one function pointer per display action, set through the set_ functions, and forwards each
 * call to it. While a pointer is null, the call returns without doing anything.
 */
#include "state/display_hooks.h"

namespace {
// These are constant-initialised to null, so a call made before the display installs its routine,
// even during other files' start-up, is dropped.
init_tlbr_fn init_tlbr_hook = nullptr;
check_menu_entry_fn check_menu_entry_hook = nullptr;
post_redisplay_fn post_redisplay_hook = nullptr;
UpdMap_fn UpdMap_hook = nullptr;
add_apt_fn add_apt_hook = nullptr;
add_c_msg_fn add_c_msg_hook = nullptr;
} // namespace

// Replaces any earlier hook; passing nullptr makes the matching call do nothing again.
void set_init_tlbr_hook(init_tlbr_fn hook) { init_tlbr_hook = hook; }
void set_check_menu_entry_hook(check_menu_entry_fn hook) { check_menu_entry_hook = hook; }
void set_post_redisplay_hook(post_redisplay_fn hook) { post_redisplay_hook = hook; }
void set_UpdMap_hook(UpdMap_fn hook) { UpdMap_hook = hook; }
void set_add_apt_hook(add_apt_fn hook) { add_apt_hook = hook; }
void set_add_c_msg_hook(add_c_msg_fn hook) { add_c_msg_hook = hook; }

void init_tlbr() {
  if (init_tlbr_hook) init_tlbr_hook();
}

void check_menu_entry(int id, int checked) {
  if (check_menu_entry_hook) check_menu_entry_hook(id, checked);
}

void post_redisplay() {
  if (post_redisplay_hook) post_redisplay_hook();
}

void UpdMap(std::string_view map1, std::string_view trn1, int wid, int hei, float xx, float yy) {
  if (UpdMap_hook) UpdMap_hook(map1, trn1, wid, hei, xx, yy);
}

void add_apt(int nba, int na, std::string_view ligne, float x, float y, float z, int d, int s) {
  if (add_apt_hook) add_apt_hook(nba, na, ligne, x, y, z, d, s);
}

void add_c_msg(std::string_view summary, std::string_view file_name, std::string_view terrain_path) {
  if (add_c_msg_hook) add_c_msg_hook(summary, file_name, terrain_path);
}
