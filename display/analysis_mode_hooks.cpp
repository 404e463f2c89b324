#include "display/analysis_mode_hooks.h"

namespace {

void nothing() {}
bool no_entry(int, int) { return false; }
bool no_click(int, int, int, int, int) { return false; }
bool no_move(int, int, int) { return false; }
bool no_key(int, const platform::wkit::KeyEvent&) { return false; }
bool not_held() { return false; }

constexpr analysis_mode_hooks_t stand_ins{nothing, nothing, nothing, no_entry, no_click, no_move, no_key, no_key,
                                          nothing,     not_held};

} // namespace

analysis_mode_hooks_t analysis_mode_hooks = stand_ins;
void reset_analysis_mode_hooks() { analysis_mode_hooks = stand_ins; }
