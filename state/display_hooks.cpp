#include "state/display_hooks.h"

namespace {
define_commands_fn define_commands_hook = nullptr;
} // namespace

void set_define_commands_hook(define_commands_fn hook) { define_commands_hook = hook; }

void define_commands() {
  if (define_commands_hook) define_commands_hook();
}
