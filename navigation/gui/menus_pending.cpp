// TEMPORARY stand-ins (see the header): the units that own these replace them.
#include "navigation/gui/menus_pending.h"

void toggle_ShoAS() {}
void toggle_ShoCIR() {}
void toggle_ShoGGR(int) {}
void toggle_ShoPRF() {}
void FPL_display() {}
void go_to_next_TP() {}
void show_next_TP_C() {}
void show_prev_TP_C() {}
void reset_task() {}
void do_params(int) {}
int toolbar_hit(int, int) { return toolbar_missed; }
void do_command(int) {}
