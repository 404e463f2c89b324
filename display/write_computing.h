#pragma once
// The progress overlay of a long main-thread computation (terrain, relief
// shading, airspace, downloads, the reach): a translucent bar with one line
// of text near the bottom of the window. The frame composer draws it at the
// end of every frame while Computing is set; prg_bar sets Progress: 0..100
// a percentage, a negative value a stage.

#include <string>
#include <string_view>

// cmsg, with its NUL: room for the longest stage text (43 characters) whole.
inline constexpr int computing_stage_size = 64;
inline constexpr int reach_stage = -100;        // Progress of the reach: its own text, the bar full
extern char cmsg[computing_stage_size];  // stage text, kept between frames
extern char pcmsg[16];                   // percent text, kept between frames
// Text of the reach computation's current stage (set by the reach).
inline constexpr int reach_message_size = 128;
extern char RchMsg[reach_message_size];

// Updates cmsg and pcmsg from the progress value; returns the bar's
// length in percent (0 for a stage, 100 for the reach).
int update_computing_texts(int progress, bool french, std::string_view reach_text);
// The line shown: stage text and percent text.
std::string computing_line();
// Bar from W / 4 to W / 4 + p * W / 200 (integer arithmetic, p held to
// 0..100), pixels.
int computing_bar_right(int window_width, int percent);

void reset_computing_texts(); // "Computing..." and "100%" (tests)

int write_computing();
