#pragma once
// Right-turning circles flown before the start gate opens. A circle is an
// episode of turning right (the filtered turn rate positive) whose total
// right turn reaches lin000.mxrtrn degrees; its shares flown inside the start
// sector and before the gate classify it (lin000.nb_rturn_100,
// nb_rturn_chk). Each counted circle is one line of the right-turn file
// "<flight stem>_RTURN.txt", which each analysis replaces.

#include "navigation/task_progress_records.h"

#include <string>
#include <vector>

// The start line and the fixes that bound the search.
struct right_turn_window {
  int ntot = 0;
  int n_rturn = 0;       // first fix examined (the history fills from 10 fixes before)
  int n_line = 0;        // fix after the start crossing; 0 when none
  int n_gate = 0;        // fix at the gate time
  float urf_cap = 0.0f;  // weight of the turn-rate filter
  float a = 0.0f, b = 0.0f, c = 0.0f; // start line: side value a x + b y + c
  int sp2 = 1;           // sign of the course side
  float x1 = 0.0f, y1 = 0.0f; // start turnpoint, landscape m
  float rad = 0.0f;      // half-length of the start line, m
};

// Counts the circles into lin000 and returns the lines of the right-turn file.
std::vector<std::string> count_right_turns(const fix_history& ppsec, const right_turn_window& w);

// Replaces the right-turn file beside the flight file loca_c.infile with the
// lines; nothing when no flight file is named.
void write_right_turn_file(const std::vector<std::string>& lines);
