// The window, its timer, its loop and the event drain, on the test display.

#include "wkit_gui_support.h"
#include "x_window_icon.h"

#include <GL/gl.h>
#include <SDL.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <atomic>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace wkit_test;

// A second connection, as a window manager or another program sees the window.
struct XView {
  Display* d = XOpenDisplay(nullptr);
  ~XView() {
    if (d) XCloseDisplay(d);
  }
  int map_state(std::uintptr_t w) {
    XWindowAttributes a{};
    XGetWindowAttributes(d, static_cast<Window>(w), &a);
    return a.map_state;
  }
  std::string utf8_name(std::uintptr_t w) {
    Atom type;
    int format;
    unsigned long n, after;
    unsigned char* data = nullptr;
    XGetWindowProperty(d, static_cast<Window>(w), XInternAtom(d, "_NET_WM_NAME", False), 0, 256,
                       False, XInternAtom(d, "UTF8_STRING", False), &type, &format, &n, &after, &data);
    std::string name = data ? reinterpret_cast<char*>(data) : "";
    if (data) XFree(data);
    return name;
  }
  // The first field of the window's icon (its width), or -1 while it has none.
  long icon_width(std::uintptr_t w) {
    const std::vector<unsigned long> icon = wkit_test::window_icon(d, w, 2);
    return icon.size() == 2 ? static_cast<long>(icon[0]) : -1;
  }
  // The pointer's place in the window.
  std::pair<int, int> pointer(std::uintptr_t w) {
    Window root, child;
    int root_x = 0, root_y = 0, x = 0, y = 0;
    unsigned int buttons = 0;
    XQueryPointer(d, static_cast<Window>(w), &root, &child, &root_x, &root_y, &x, &y, &buttons);
    return {x, y};
  }
  // What a window manager sends when the close button is clicked.
  void request_close(std::uintptr_t w) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = static_cast<Window>(w);
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, static_cast<Window>(w), False, NoEventMask, &e);
    XFlush(d);
  }
};

// Ticks of the kit's timer (the only events of the program's own range
// here) waiting in the queue.
int queued_ticks() {
  SDL_PumpEvents();
  return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_USEREVENT, SDL_LASTEVENT);
}

// While it lives, window-state events (the server's repaints and the like)
// are dropped as they come; the kit's own filter sees the rest. Setting a
// filter empties the queue.
class NoWindowEvents {
public:
  NoWindowEvents() {
    SDL_GetEventFilter(&kit_filter_, &kit_data_);
    SDL_SetEventFilter(&NoWindowEvents::filter, this);
  }
  ~NoWindowEvents() { SDL_SetEventFilter(kit_filter_, kit_data_); }
  NoWindowEvents(const NoWindowEvents&) = delete;
  NoWindowEvents& operator=(const NoWindowEvents&) = delete;

private:
  static int SDLCALL filter(void* self, SDL_Event* e) {
    if (e->type == SDL_WINDOWEVENT) return 0;
    const auto* me = static_cast<const NoWindowEvents*>(self);
    return me->kit_filter_ ? me->kit_filter_(me->kit_data_, e) : 1;
  }
  SDL_EventFilter kit_filter_ = nullptr;
  void* kit_data_ = nullptr;
};

TEST_F(WindowTest, WindowsOpenAtTheirPlaceAndFullScreenCoversTheScreen) {
  XView x;
  ASSERT_NE(x.d, nullptr);
  const wkit::ScreenSize screen = wkit::screen_size();
  EXPECT_EQ(screen.width, DisplayWidth(x.d, DefaultScreen(x.d)));
  EXPECT_EQ(screen.height, DisplayHeight(x.d, DefaultScreen(x.d)));

  const int id = open(400, 300);
  wkit::WindowInfo info;
  ASSERT_TRUE(wkit::window_info(id, info));
  EXPECT_EQ(info.id, id);
  EXPECT_EQ(info.width, 400);
  EXPECT_EQ(info.height, 300);
  EXPECT_EQ(info.x, 50);
  EXPECT_EQ(info.y, 60);
  EXPECT_NE(wkit::native_handle(id), 0u);
  std::string error;
  EXPECT_EQ(wkit::create_window("second", 0, 0, 10, 10, {}, &error), 0) << "one window at a time";
  wkit::destroy_window(id);

  const int full = wkit::create_fullscreen_window("full", &error);
  ASSERT_NE(full, 0) << error;
  run_for(100);
  ASSERT_TRUE(wkit::window_info(full, info));
  EXPECT_EQ(info.width, screen.width);
  EXPECT_EQ(info.height, screen.height);
}

TEST_F(WindowTest, TitleShowHideAndCursorReachTheServer) {
  XView x;
  ASSERT_NE(x.d, nullptr);
  const int id = open();
  const std::uintptr_t w = wkit::native_handle(id);
  wkit::set_title(id, "Brelvin \xE9t\xE9 \x80"); // Windows-1252
  for (int c : {wkit::cursor_wait, wkit::cursor_size_all, wkit::cursor_size_ns, wkit::cursor_arrow})
    wkit::set_cursor(id, c);
  // The other connection sees each change once the server has taken it.
  const std::string title = "Brelvin \xC3\xA9t\xC3\xA9 \xE2\x82\xAC";
  run_until([&] { return x.utf8_name(w) == title; });
  EXPECT_EQ(x.utf8_name(w), title);

  std::string error;
  ASSERT_TRUE(wkit::set_icon(id, std::string(BRELVIN_BIN_DIR) + "/brelvin_icon.png", &error)) << error;
  EXPECT_FALSE(wkit::set_icon(id, "/nonexistent/icon.png", &error));
  run_until([&] { return x.icon_width(w) >= 0; });
  EXPECT_EQ(x.icon_width(w), 64) << "the icon reached the window";

  wkit::position_cursor(id, 10, 20);
  run_until([&] { return x.pointer(w) == std::make_pair(10, 20); });
  EXPECT_EQ(x.pointer(w), std::make_pair(10, 20));

  wkit::hide_window(id);
  EXPECT_TRUE(run_until([&] { return x.map_state(w) == IsUnmapped; }));
  wkit::show_window(id);
  EXPECT_TRUE(run_until([&] { return x.map_state(w) == IsViewable; }));
}

TEST_F(WindowTest, CloseButtonOnlyAsksTheProgram) {
  XView x;
  ASSERT_NE(x.d, nullptr);
  const int id = open();
  std::vector<int> states;
  wkit::Callbacks cb;
  cb.window = [&](int, int state) { states.push_back(state); };
  wkit::set_callbacks(id, cb);
  run_for(50);
  ASSERT_EQ(states, std::vector<int>{1}) << "the loop first reports the window created";

  x.request_close(wkit::native_handle(id));
  EXPECT_TRUE(run_until([&] { return states.size() == 2; }));
  EXPECT_EQ(states.back(), 0);
  run_for(100); // still running, window still there
  wkit::WindowInfo info;
  EXPECT_TRUE(wkit::window_info(id, info));
}

TEST_F(WindowTest, WithoutCloseButtonTheTitleBarOffersNone) {
  XView x;
  ASSERT_NE(x.d, nullptr);
  const int id = open(300, 200, wkit::WindowStyle{false, false});
  Atom type;
  int format;
  unsigned long n = 0, after;
  unsigned char* data = nullptr;
  const Atom motif = XInternAtom(x.d, "_MOTIF_WM_HINTS", False);
  XGetWindowProperty(x.d, static_cast<Window>(wkit::native_handle(id)), motif, 0, 5, False, motif,
                     &type, &format, &n, &after, &data);
  ASSERT_EQ(n, 5u);
  const long* hints = reinterpret_cast<long*>(data);
  EXPECT_EQ(hints[1] & 32, 0) << "no close function";
  EXPECT_EQ(hints[1] & 2, 0) << "no resizing";
  XFree(data);
}

TEST_F(WindowTest, TicksComeOnTheMainThreadBetweenCallbacks) {
  const int id = open();
  const auto main_thread = std::this_thread::get_id();
  // One draw outlasts the tick period: the tick that falls due meanwhile
  // would overlap it if the kit ran ticks on the timer's thread or from
  // inside the draw; it must wait for the draw's end.
  std::atomic<bool> in_display{false};
  std::atomic<int> overlaps{0}, foreign{0};
  bool long_draw = false;
  int ticks = 0, draws = 0, long_draws = 0;
  wkit::Callbacks cb;
  cb.display = [&](int w) {
    in_display = true;
    ++draws;
    const bool outlast = std::exchange(long_draw, false);
    long_draws += outlast;
    std::this_thread::sleep_for(std::chrono::milliseconds(outlast ? 250 : 30));
    wkit::swap_buffers(w);
    in_display = false;
  };
  wkit::set_callbacks(id, cb);
  std::string error;
  ASSERT_TRUE(wkit::start_timer(200, [&] {
    if (std::this_thread::get_id() != main_thread) ++foreign;
    if (in_display) ++overlaps;
    if (ticks++ == 0) long_draw = true;
    wkit::post_redisplay(id);
    if (ticks == 10) wkit::break_main_loop();
  }, &error)) << error;
  wkit::main_loop();
  wkit::stop_timer();
  EXPECT_EQ(ticks, 10);
  EXPECT_EQ(long_draws, 1);
  EXPECT_GE(draws, 2) << "ticks and draws took turns";
  EXPECT_EQ(foreign, 0);
  EXPECT_EQ(overlaps, 0) << "the tick due during the long draw came after it";
}

TEST_F(WindowTest, RedisplayRequestsGiveOneFrame) {
  const int id = open();
  int frames = 0, ticks = 0;
  wkit::Callbacks cb;
  cb.display = [&](int w) {
    ++frames;
    wkit::swap_buffers(w);
  };
  wkit::set_callbacks(id, cb);
  ASSERT_TRUE(run_until([&] { return frames > 0; })) << "the first frame";
  const NoWindowEvents only_requests; // a late repaint of the server's would be a frame of its own
  std::string error;
  ASSERT_TRUE(wkit::start_timer(20, [&] {
    if (++ticks == 1) {
      frames = 0; // a frame still due from the start came before this tick, or is the one it asks for
      for (int i = 0; i < 5; ++i) wkit::post_redisplay(id);
    }
    if (ticks == 4) wkit::break_main_loop();
  }, &error));
  wkit::main_loop();
  wkit::stop_timer();
  EXPECT_EQ(frames, 1);
}

TEST_F(WindowTest, LongWorkIsFollowedByOneTickNotABurst) {
  open();
  // The first tick works for ten periods. The ticks that fell due meanwhile
  // wait in the queue as one, not as one a period (the kit's only events of
  // the program's own range are its tick and the global keys, none here).
  int ticks = 0, queued_after_the_work = -1;
  std::string error;
  ASSERT_TRUE(wkit::start_timer(200, [&] {
    if (++ticks == 1) {
      // The work lasts until a tick has fallen due, and ten periods more.
      testkit::wait_until([] { return queued_ticks() > 0; });
      std::this_thread::sleep_for(std::chrono::milliseconds(2000));
      queued_after_the_work = queued_ticks();
    }
    if (ticks == 3) wkit::break_main_loop();
  }, &error)) << error;
  wkit::main_loop();
  wkit::stop_timer();
  EXPECT_EQ(ticks, 3) << "the timer goes on after the work";
  EXPECT_EQ(queued_after_the_work, 1);
}

SDL_Event key_event(Uint32 window_id) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.windowID = window_id;
  e.key.state = SDL_PRESSED;
  e.key.keysym.scancode = SDL_SCANCODE_A;
  e.key.keysym.sym = SDLK_a;
  return e;
}

SDL_Event click_event(Uint32 window_id, Uint32 type) {
  SDL_Event e{};
  e.type = type;
  e.button.windowID = window_id;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 100;
  e.button.y = 100;
  return e;
}

SDL_Event window_event(Uint32 window_id, Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = window_id;
  e.window.event = what;
  return e;
}

TEST_F(WindowTest, DrainDropsInputAndTicksAndReportsTheCloseRequest) {
  const int id = open();
  int keys = 0, clicks = 0, closes = 0, ticks = 0;
  wkit::Callbacks cb;
  cb.key = [&](int, const wkit::KeyEvent&) { ++keys; };
  cb.mouse_click = [&](int, int, int, int, int) { ++clicks; };
  cb.window = [&](int, int state) { closes += state == 0; };
  wkit::set_callbacks(id, cb);
  run_for(100); // the start-up events are gone
  SDL_Window* sdl = SDL_GL_GetCurrentWindow();
  ASSERT_NE(sdl, nullptr);
  const Uint32 window_id = SDL_GetWindowID(sdl);

  // A tick of the timer waits in the queue; the timer is stopped before the
  // drain (it would post the next one), the tick put back in its place.
  std::string error;
  ASSERT_TRUE(wkit::start_timer(5, [&] { ++ticks; }, &error));
  ASSERT_TRUE(testkit::wait_until([] { return queued_ticks() > 0; })) << "a tick is due";
  SDL_Event tick{};
  ASSERT_EQ(SDL_PeepEvents(&tick, 1, SDL_PEEKEVENT, SDL_USEREVENT, SDL_LASTEVENT), 1);
  wkit::stop_timer();
  SDL_PushEvent(&tick);
  SDL_FlushEvent(SDL_WINDOWEVENT); // no repaint of the server's ahead of ours
  SDL_Event e = key_event(window_id);
  SDL_PushEvent(&e);
  e = click_event(window_id, SDL_MOUSEBUTTONDOWN);
  SDL_PushEvent(&e);
  e = click_event(window_id, SDL_MOUSEBUTTONUP);
  SDL_PushEvent(&e);
  e = window_event(window_id, SDL_WINDOWEVENT_CLOSE);
  SDL_PushEvent(&e);

  const wkit::DrainResult r = wkit::drain_events();
  EXPECT_TRUE(r.close_requested);
  EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_MOUSEWHEEL), 0);
  EXPECT_EQ(queued_ticks(), 0) << "no tick left";

  // A drain that takes a tick lets the running timer post the next one.
  ASSERT_TRUE(wkit::start_timer(5, [&] { ++ticks; }, &error));
  ASSERT_TRUE(testkit::wait_until([] { return queued_ticks() > 0; }));
  wkit::drain_events();
  EXPECT_TRUE(testkit::wait_until([] { return queued_ticks() > 0; })) << "the timer ticks again after the drain";
  EXPECT_EQ(ticks, 0);

  // Nothing was dispatched, and the timer goes on in the loop.
  ASSERT_TRUE(wkit::start_timer(5, [&] {
    if (++ticks >= 3) wkit::break_main_loop();
  }, &error));
  ticks = 0;
  wkit::main_loop();
  wkit::stop_timer();
  EXPECT_EQ(keys, 0);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(closes, 0);
  EXPECT_EQ(ticks, 3);
}

TEST_F(WindowTest, DrainKeepsTheKeysThatAreDown) {
  open();
  run_for(100);
  const Uint32 window_id = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
  const int ctrl = platform::keys::vk_lcontrol;
  SDL_Event e = key_event(window_id);
  e.key.keysym.scancode = SDL_SCANCODE_LCTRL;
  e.key.keysym.sym = SDLK_LCTRL;
  SDL_PushEvent(&e);
  run_for(50);
  ASSERT_TRUE(wkit::key_state().is_down(ctrl));
  e.type = SDL_KEYUP;
  e.key.state = SDL_RELEASED;
  SDL_PushEvent(&e);
  wkit::drain_events();
  EXPECT_FALSE(wkit::key_state().is_down(ctrl)) << "a release dropped by the drain still counts";
}

TEST_F(WindowTest, DrainStopsAtARepaint) {
  open();
  run_for(100);
  const Uint32 window_id = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
  // The test's own window events are marked: the server's may come in too.
  constexpr Sint32 mark = 4711;
  SDL_Event e = window_event(window_id, SDL_WINDOWEVENT_EXPOSED);
  e.window.data1 = mark;
  SDL_PushEvent(&e);
  e = key_event(window_id);
  SDL_PushEvent(&e);
  e = window_event(window_id, SDL_WINDOWEVENT_CLOSE);
  e.window.data1 = mark;
  SDL_PushEvent(&e);
  EXPECT_FALSE(wkit::drain_events().close_requested) << "the close request waits behind the repaint";
  EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_KEYDOWN), 1);
  std::vector<Uint8> kept;
  SDL_Event w;
  while (SDL_PeepEvents(&w, 1, SDL_GETEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT) == 1)
    if (w.window.data1 == mark) kept.push_back(w.window.event);
  EXPECT_EQ(kept, (std::vector<Uint8>{SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_CLOSE}));
}

TEST_F(WindowTest, ScreenshotOfAWhiteWindowIsAllWhite) {
  const int id = open(320, 200);
  int frames = 0;
  wkit::Callbacks cb;
  cb.display = [&](int w) {
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    wkit::swap_buffers(w);
    ++frames;
  };
  wkit::set_callbacks(id, cb);
  ASSERT_TRUE(run_until([&] { return frames > 0; }));
  wkit::Image shot;
  std::string error;
  ASSERT_TRUE(wkit::screen_shot(id, shot, false, &error)) << error;
  EXPECT_EQ(shot.width, 320);
  EXPECT_EQ(shot.height, 200);
  EXPECT_EQ(shot.depth, 3);
  size_t not_white = 0;
  for (unsigned char v : shot.pixels) not_white += v != 255;
  EXPECT_EQ(not_white, 0u);
}

} // namespace
