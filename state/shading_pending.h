#pragma once
// TEMPORARY: display globals and the screen-message routine that the
// program's start-up owns, declared here until it lands; remove this file
// and include the start-up's header instead.

extern int Computing;   // 1 while a long computation runs on the main thread
extern int ShadingDone; // 1 when a shading image is uploaded and may be drawn

// Posts a timed screen message: level 4 the wait line, 0..3 the message line.
void set_message(int level, const char* text);
