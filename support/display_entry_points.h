#pragma once
// Entry points the map drawing and the mouse handling call that have nothing
// to do in this program; they return at once.

void draw_VWnd();
void get_next_dup();
void get_prev_dup();
void set_dup_keep(int k, int val);
