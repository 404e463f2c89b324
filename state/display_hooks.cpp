#include "state/display_hooks.h"

namespace {
define_commands_fn define_commands_hook = nullptr;
init_tlbr_fn init_tlbr_hook = nullptr;
check_menu_entry_fn check_menu_entry_hook = nullptr;
post_redisplay_fn post_redisplay_hook = nullptr;
} // namespace

void set_define_commands_hook(define_commands_fn hook) { define_commands_hook = hook; }
void set_init_tlbr_hook(init_tlbr_fn hook) { init_tlbr_hook = hook; }
void set_check_menu_entry_hook(check_menu_entry_fn hook) { check_menu_entry_hook = hook; }
void set_post_redisplay_hook(post_redisplay_fn hook) { post_redisplay_hook = hook; }

void define_commands() {
  if (define_commands_hook) define_commands_hook();
}

void init_tlbr() {
  if (init_tlbr_hook) init_tlbr_hook();
}

void check_menu_entry(int id, int checked) {
  if (check_menu_entry_hook) check_menu_entry_hook(id, checked);
}

void post_redisplay() {
  if (post_redisplay_hook) post_redisplay_hook();
}
