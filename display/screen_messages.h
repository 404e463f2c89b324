#pragma once
// Short texts over the map: the timed message box (one to three lines; its
// level sets colour, size and sound; opaque for 5 s, fading out until 10 s)
// and the wait box in the map's upper right corner, which stays until its
// owner sets WaitTime to 0. The message state lives in state/startup_state.h
// (TmpMsg, MsgLevel, MsgTime, MsgLines, WaitMsg, WaitTime) with the second
// and third lines here. Times are elapsed_ms values; main thread only, except
// post_screen_message, which queues a call from another thread.

#include "platform/wkit/beep.h"
#include "state/startup_state.h"

#include <optional>
#include <string>
#include <string_view>

extern char TmpMsg_1[screen_text_size]; // second line of the message box
extern char TmpMsg_2[screen_text_size]; // third line

inline constexpr int wait_status = 4;            // set_message status of the wait text
inline constexpr int message_opaque_ms = 5000;   // age up to which the box is opaque
inline constexpr int message_fade_end_ms = 10000; // age at which the fade reaches 0
inline constexpr int message_last_ms = 9999;     // the first draw after this age clears it

// set_message's routine. Status 4 sets the wait text, any other status the
// message line at that level. Either way the box keeps one line. No sound.
void post_message(int status, std::string_view text);

// The text of preset view `view` (empty for 0 and above 6: nothing is posted).
std::string view_message_text(int view, bool centring, std::string_view radius_text);
// set_view_msg's routine: the current preset view at level 0.
void post_view_message(std::string_view radius_text);

// screen_message's routine: level, lines 1..3 (others held to that range),
// then the lines it copies; the others keep their text. Level 1 and 2 beep.
// From another thread than the one marked by mark_message_thread, the call
// is queued and applied by apply_queued_messages.
void post_screen_message(int level, int lines, const char* line1, const char* line2, const char* line3);
void mark_message_thread();     // the calling thread applies messages at once
void apply_queued_messages();   // main thread: posts the queued ones in order
void reset_screen_messages();   // state, queue and marked thread back to start (tests)

// The tone of a level: 880 Hz 500 ms for errors (1), 440 Hz 250 ms for warnings (2).
std::optional<platform::wkit::Tone> message_tone(int level);
// Sounds the tone of a level (none for other levels); a missing sound card is logged once.
void sound_message_level(int level);

// Opacity of a message of that age: 1 up to 5 s, then falling to 0 at 10 s.
float message_opacity(int age_ms);

struct box_rect {
  int left = 0, bottom = 0, right = 0, top = 0; // pixels of the map area, from its bottom left
};
struct message_box {
  box_rect box;
  int text_x = 0;
  int baseline[3] = {0, 0, 0}; // of lines 1..3
  int font_size = 24;
  bool framed = false;         // a frame of width 6 for levels other than 0
  float fill[3] = {1, 1, 1};
};
// lines 1..3; widest the greatest width of the shown lines, line_height the
// height of the first; the map area's size.
message_box message_box_layout(int level, int lines, int widest, int line_height, int map_width, int map_height);
// The wait box of a text w x h pixels, and its text position in `text`.
box_rect wait_box_layout(int w, int h, int map_width, int map_height, int& text_x, int& text_y);

// Frame drawers (map viewport set here, pixel projection; GL state restored).
void print_screen_message(); // also clears an expired message
void print_wait_message();
