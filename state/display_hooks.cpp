#include "state/display_hooks.h"

display_hooks_t display_hooks;

void reset_display_hooks() { display_hooks = display_hooks_t{}; }
