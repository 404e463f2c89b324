/*
 * Runs the timed message box and the wait box. Posting routines fill the shared text buffers,
 * levels and times, and the two print routines draw them in the map viewport each frame.
 * post_screen_message applies a message at once on the marked thread, or on any thread before one
 * is marked. Otherwise it queues a copy under a mutex, and apply_queued_messages later swaps the
 * queue out and applies it in order. print_screen_message also expires the message: past
 * message_last_ms it clears the state instead of drawing. Layout and fading are pure functions, so
 * their numbers can be checked without GL.
 */
#include "display/screen_messages.h"

#include "display/panel_gl.h"
#include "platform/wkit/text.h"
#include "state/display_fonts.h"
#include "state/display_globals.h"
#include "state/display_hooks.h"
#include "state/map_layout.h"
#include "state/map_view.h"
#include "support/elapsed.h"
#include "support/log.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

char TmpMsg_1[screen_text_size];
char TmpMsg_2[screen_text_size];

namespace {

namespace wkit = platform::wkit;

constexpr std::size_t queue_capacity = 32; // messages waiting for the main thread; later ones are dropped
constexpr int message_margin = 20, wait_margin = 20;
constexpr float frame_width = 6.0f;
constexpr float text_colour[3] = {0.0f, 0.25f, 0.5f};

// The texts are held as strings, so a caller's pointers need not outlive a queued call.
struct queued_message {
  int level = 0, lines = 1;
  std::string text[3];
};

std::mutex queue_mutex;
std::vector<queued_message> queue;
std::thread::id message_thread;
// Until a thread is marked, on_message_thread is true for every thread, and every message is
// applied directly.
bool message_thread_marked = false;

// A copy of at most 127 characters, always terminated.
void copy_line(char (&line)[screen_text_size], std::string_view text) {
  const std::size_t n = std::min(text.size(), static_cast<std::size_t>(screen_text_size - 1));
  std::memcpy(line, text.data(), n);
  line[n] = '\0';
}

std::string_view bounded(const char* text) {
  if (!text) return {};
  // strnlen stops at screen_text_size - 1, so an unterminated or overlong input is read no further
  // than the buffer could hold.
  return {text, strnlen(text, screen_text_size - 1)};
}

// Posting times stay above 0, which means "nothing shown".
int now_ms() { return std::max(1, elapsed_ms()); }

// Only the lines the count covers are copied. The other buffers keep older text, which the drawer
// skips because it draws only MsgLines lines.
void apply(const queued_message& m) {
  MsgLevel = m.level;
  MsgLines = m.lines;
  sound_message_level(m.level);
  copy_line(TmpMsg, m.text[0]);
  if (m.lines > 1) copy_line(TmpMsg_1, m.text[1]);
  if (m.lines == 3) copy_line(TmpMsg_2, m.text[2]);
  MsgTime = now_ms();
}

bool on_message_thread() { return !message_thread_marked || std::this_thread::get_id() == message_thread; }

// Resets to the "nothing shown" state: time 0, level 0, one empty line.
void clear_message() {
  MsgTime = 0;
  MsgLevel = 0;
  MsgLines = 1;
  TmpMsg[0] = TmpMsg_1[0] = TmpMsg_2[0] = '\0';
}

} // namespace

// Both branches set one line and clear the second and third lines. So a wait text also cuts a
// shown multi-line message down to its first line.
void post_message(int status, std::string_view text) {
  if (status == wait_status) {
    copy_line(WaitMsg, text);
    WaitTime = now_ms();
  } else {
    copy_line(TmpMsg, text);
    MsgLevel = status;
    MsgTime = now_ms();
  }
  MsgLines = 1;
  TmpMsg_1[0] = TmpMsg_2[0] = '\0';
}

std::string view_message_text(int view, bool centring, std::string_view radius_text) {
  switch (view) {
  case view_reach: return "View=Reachable Zone";
  case view_task: return "View=Task";
  case view_centred: return std::string(radius_text);
  case view_fixed_screen: return "View=Fixed Screen Position";
  case view_thermal: return centring ? "View=Thermal (Cent.)" : "View=Thermal";
  case view_next_tp: return "View=to next TP";
  default: return {};
  }
}

void post_view_message(std::string_view radius_text) {
  const std::string text = view_message_text(PresetView, CenterTherm != 0, radius_text);
  // Views without a text post nothing, so the message already shown stays.
  if (!text.empty()) post_message(0, text);
}

void post_screen_message(int level, int lines, const char* line1, const char* line2, const char* line3) {
  queued_message m;
  m.level = level;
  // Out-of-range counts are held to 1..3: 0 gives 1, 5 gives 3.
  m.lines = std::clamp(lines, 1, 3);
  m.text[0] = bounded(line1);
  m.text[1] = bounded(line2);
  m.text[2] = bounded(line3);
  if (on_message_thread()) {
    apply(m);
    return;
  }
  std::lock_guard lock(queue_mutex);
  // When 32 messages are waiting, newer ones are dropped without notice.
  if (queue.size() < queue_capacity) queue.push_back(std::move(m));
}

void mark_message_thread() {
  message_thread = std::this_thread::get_id();
  message_thread_marked = true;
}

// The queue is swapped out under the lock and applied outside it, so posting threads never wait
// while messages beep and copy. A redisplay is requested only when something was applied.
void apply_queued_messages() {
  std::vector<queued_message> waiting;
  {
    std::lock_guard lock(queue_mutex);
    waiting.swap(queue);
  }
  for (const queued_message& m : waiting) apply(m);
  if (!waiting.empty()) post_redisplay();
}

void reset_screen_messages() {
  {
    std::lock_guard lock(queue_mutex);
    queue.clear();
  }
  // Unmarking returns every thread to applying messages at once.
  message_thread_marked = false;
  TmpMsg_1[0] = TmpMsg_2[0] = '\0';
}

std::optional<platform::wkit::Tone> message_tone(int level) {
  if (level == 1) return platform::wkit::Tone{880, 500};
  if (level == 2) return platform::wkit::Tone{440, 250};
  return std::nullopt;
}

void sound_message_level(int level) {
  const std::optional<wkit::Tone> tone = message_tone(level);
  if (!tone) return;
  std::string error;
  if (!wkit::beep(*tone, &error) && !error.empty()) log_message_f("Beep: " + error);
}

float message_opacity(int age_ms) {
  if (age_ms <= message_opaque_ms) return 1.0f;
  // Linear fade between the two ages: age 7500 gives (10000 - 7500) / 5000 = 0.5. The clamp holds
  // ages past 10000 at 0.
  const float a = static_cast<float>(message_fade_end_ms - age_ms) / (message_fade_end_ms - message_opaque_ms);
  return std::clamp(a, 0.0f, 1.0f);
}

// Level 0 puts the box flush with the map's top left corner; other levels centre it. For example,
// line_height 20 and 2 lines give pitch 40 and height 100. At level 0 with map height 600 and
// widest 300, the box is {0, 500, 340, 600}, text_x is 20, and the baselines are 560 and 520.
message_box message_box_layout(int level, int lines, int widest, int line_height, int map_width, int map_height) {
  message_box m;
  lines = std::clamp(lines, 1, 3);
  const int pitch = line_height + message_margin;
  const int height = lines * pitch + message_margin;
  if (level == 0) {
    m.box = {0, map_height - height, widest + 2 * message_margin, map_height};
    m.text_x = message_margin;
  } else {
    m.box.left = (map_width - widest) / 2 - message_margin;
    // With map height 600, 2 lines and pitch 40, bottom = (600 - 80 + 20) / 2 - 20 = 250 and top =
    // 350.
    m.box.bottom = (map_height - lines * pitch + message_margin) / 2 - message_margin;
    m.box.right = m.box.left + widest + 2 * message_margin;
    m.box.top = m.box.bottom + height;
    m.text_x = (map_width - widest) / 2;
  }
  for (int i = 0; i < 3; ++i) m.baseline[i] = m.box.top - line_height - message_margin - i * pitch;
  // The same sizes that print_screen_message sets before it measures.
  m.font_size = level != 0 ? 36 : 24;
  m.framed = level != 0;
  const float red[3] = {1.0f, 0.25f, 0.25f}, orange[3] = {1.0f, 0.5f, 0.0f}, white[3] = {1.0f, 1.0f, 1.0f};
  const float* fill = level == 1 ? red : level == 2 ? orange : white;
  std::copy(fill, fill + 3, m.fill);
  return m;
}

// The box reaches the map's top right corner. It extends two margins beyond the text on the left
// and bottom, and the text stays one margin from the right and top edges.
box_rect wait_box_layout(int w, int h, int map_width, int map_height, int& text_x, int& text_y) {
  text_x = map_width - w - wait_margin;
  text_y = map_height - h - wait_margin;
  return {map_width - w - 2 * wait_margin, map_height - h - 2 * wait_margin, map_width, map_height};
}

void print_screen_message() {
  // Expiry happens only when a frame reaches this draw.
  const int age = elapsed_ms() - MsgTime;
  if (age > message_last_ms) {
    clear_message();
    return;
  }
  const float a = message_opacity(age);
  panel_gl::pixel_panel panel(MapLeft, MapBot, MapWid, MapHeight);
  const int lines = std::clamp(MsgLines, 1, 3);
  // The size must be set before text_box, because the measures depend on it. The first line's
  // height serves as the height of every line.
  wkit::set_font_size(MsgLevel != 0 ? 36 : 24);
  const int height = wkit::text_box(Font, TmpMsg).height;
  int widest = wkit::text_box(Font, TmpMsg).width;
  if (lines > 1) widest = std::max(widest, wkit::text_box(Font, TmpMsg_1).width);
  if (lines == 3) widest = std::max(widest, wkit::text_box(Font, TmpMsg_2).width);
  const message_box m = message_box_layout(MsgLevel, lines, widest, height, MapWid, MapHeight);

  glDisable(GL_BLEND);
  glEnable(GL_POLYGON_SMOOTH);
  glColor4f(m.fill[0], m.fill[1], m.fill[2], a);
  panel_gl::filled_rect(m.box.left, m.box.bottom, m.box.right, m.box.top);
  glDisable(GL_POLYGON_SMOOTH);
  glColor4f(text_colour[0], text_colour[1], text_colour[2], a);
  if (m.framed) {
    glLineWidth(frame_width);
    panel_gl::rect_outline(m.box.left, m.box.bottom, m.box.right, m.box.top);
    glLineWidth(1.0f);
  }
  glEnable(GL_BLEND);
  // Only the first `lines` entries are drawn.
  const char* texts[3] = {TmpMsg, TmpMsg_1, TmpMsg_2};
  for (int i = 0; i < lines; ++i) panel_gl::text_at(Font, m.text_x, m.baseline[i], texts[i]);
  glDisable(GL_BLEND);
  if (DBG != 0)
    std::printf("MsgLines MW MH ML MR MB MT %d %d %d %d %d %d %d\n", lines, widest, height, m.box.left,
                m.box.right, m.box.bottom, m.box.top);
}

// Always opaque, at size 24, whatever the message level.
void print_wait_message() {
  panel_gl::pixel_panel panel(MapLeft, MapBot, MapWid, MapHeight);
  wkit::set_font_size(24);
  const wkit::TextBox t = wkit::text_box(Font, WaitMsg);
  int x = 0, y = 0;
  const box_rect b = wait_box_layout(t.width, t.height, MapWid, MapHeight, x, y);
  glColor4f(1.0f, 1.0f, 0.5f, 1.0f);
  panel_gl::filled_rect(b.left, b.bottom, b.right, b.top);
  glColor4f(text_colour[0], text_colour[1], text_colour[2], 1.0f);
  panel_gl::text_at(Font, x, y, WaitMsg);
}
