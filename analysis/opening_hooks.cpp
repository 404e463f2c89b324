/*
 * Holds the waypoint-file hook, which never becomes null: it defaults to an empty routine, and a
 * null argument restores that routine.
 */
#include "analysis/opening_hooks.h"

#include "state/display_globals.h"

namespace {
void no_add_cup() {}
add_cup_fn add_cup_hook = no_add_cup;
} // namespace

void set_genmap() { GenMap = 1; }

void set_add_cup_hook(add_cup_fn hook) { add_cup_hook = hook ? hook : no_add_cup; }
void request_cup_file() { add_cup_hook(); }
