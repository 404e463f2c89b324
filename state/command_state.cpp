/*
 * Defines the command-state globals at zero; reset_command_state sets each back to zero.
 */
#include "state/command_state.h"

int ChatActive = 0;
int PerfDegrPC = 0;
int ControlKeyDown = 0;
int ShiftKeyDown = 0;
int FixScrPos = 0;
int PosX = 0, PosY = 0;

void reset_command_state() {
  ChatActive = PerfDegrPC = ControlKeyDown = ShiftKeyDown = FixScrPos = 0;
  PosX = PosY = 0;
}
