// Configured keys arriving through the global key listener, from a real X
// server while another window has the focus, and as the listener posts them.

#include "navigation/map_view.h"
#include "navigation/window_layout.h"
#include "tests/navigation/gui_window_fixture.h"
#include "platform/proc/spawn.h"

#include <X11/Xlib.h>

namespace {

using wkit_test::run_until;
namespace wkit = platform::wkit;

using global_keys_gui_test = nav_gui_test::keys_window_test;

// A key released in another window reaches the listener, zooms the map and
// still reaches that window.
TEST_F(global_keys_gui_test, ListenerZoomsForAKeyTypedElsewhere) {
  ASSERT_TRUE(platform::run_program({"xdotool", "version"}).succeeded()) << "xdotool types the keys";
  wnd_dim(layout_metrics{});
  KeyZoomIn = 53; // "5"
  wkit::Callbacks cb;
  cb.global_key = LowLevelKeyboardProc;
  wkit::set_callbacks(window_, cb);
  ASSERT_TRUE(StartKbdHook()) << "the global key listener starts on a display";

  Display* d = XOpenDisplay(nullptr);
  ASSERT_NE(d, nullptr);
  const Window other = XCreateSimpleWindow(d, DefaultRootWindow(d), 400, 400, 120, 80, 0, 0, 0);
  XSelectInput(d, other, KeyPressMask | KeyReleaseMask | ExposureMask);
  XMapRaised(d, other);
  XSync(d, False);
  wkit_test::run_for(100);
  XSetInputFocus(d, other, RevertToParent, CurrentTime);
  XSync(d, False);

  ASSERT_TRUE(platform::run_program({"xdotool", "key", "--delay", "20", "5"}).succeeded());
  EXPECT_TRUE(run_until([] { return zoomf > 1.05f; })) << "zoomf " << zoomf;
  bool other_got_it = false;
  run_until([&] {
    XEvent e;
    while (XCheckWindowEvent(d, other, KeyReleaseMask, &e)) other_got_it = true;
    return other_got_it;
  });
  EXPECT_TRUE(other_got_it) << "the key still reaches the focused window";
  XDestroyWindow(d, other);
  XCloseDisplay(d);
}

// Keys posted as the listener posts them run through the loop to the dispatcher.
TEST_F(global_keys_gui_test, PostedKeysReachTheDispatcher) {
  wnd_dim(layout_metrics{});
  KeyZoomIn = 53;
  KeyZoomOut = 53; // the first binding wins
  wkit::Callbacks cb;
  cb.global_key = LowLevelKeyboardProc;
  wkit::set_callbacks(window_, cb);
  wkit::KeyEvent k;
  k.vk = 53;
  k.scan = 6;
  wkit::post_global_key(k);
  k.state = wkit::key_release;
  k.flags = wkit::key_flag_up;
  wkit::post_global_key(k);
  EXPECT_TRUE(run_until([] { return zoomf != 1.0f; }));
  EXPECT_NEAR(zoomf, zoom_in_factor, 1e-6f);
}

} // namespace
