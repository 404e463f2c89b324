#include "platform/keys/xinput_listener.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <set>
#include <system_error>

namespace platform::keys {
namespace {

void set_error(std::string* error, const std::string& text) {
  if (error) *error = text;
}

// What the key types unshifted in the keyboard's current layout, when that
// is a Latin-1 character (their key symbols are their codes); else 0.
int unshifted_char(Display* d, int keycode) {
  XkbStateRec state{};
  const int group = XkbGetState(d, XkbUseCoreKbd, &state) == Success ? state.group : 0;
  const KeySym sym = XkbKeycodeToKeysym(d, static_cast<::KeyCode>(keycode), group, 0);
  return sym > 0 && sym <= 0xFF ? static_cast<int>(sym) : 0;
}

// Xlib's process-wide handler of a lost connection ends the process. The
// listeners' own connections are let go quietly (their exit handler ends only
// the listener); every other display keeps the handler it had.
std::mutex listener_displays_mutex;
std::set<Display*> listener_displays;
XIOErrorHandler previous_io_handler = nullptr;

int on_io_error(Display* d) {
  {
    std::lock_guard lock(listener_displays_mutex);
    if (listener_displays.count(d)) return 0;
  }
  return previous_io_handler ? previous_io_handler(d) : 0;
}

void watch_connection(Display* d) {
  static std::once_flag once;
  std::call_once(once, [] { previous_io_handler = XSetIOErrorHandler(on_io_error); });
  std::lock_guard lock(listener_displays_mutex);
  listener_displays.insert(d);
}

void forget_connection(Display* d) {
  std::lock_guard lock(listener_displays_mutex);
  listener_displays.erase(d);
}

// What the wake pipe carries to the listener's thread.
constexpr char wake_stop = 's', wake_catch_up = 'c';

// The running listeners, for catch_up_key_listeners; a listener is taken
// out in stop() before it goes, under the same lock.
std::mutex running_listeners_mutex;
std::set<XInputListener*> running_listeners;

// A hang-up of the server is seen on the socket before Xlib reads from it:
// Xlib's own handling of a lost connection (its exit handler returning) leaves
// the display's lock unbalanced, so the thread ends without another Xlib call.
// True when the peer has closed or the socket failed; false while it holds
// data or nothing yet.
bool hung_up(int fd, short revents) {
  if (revents & (POLLHUP | POLLERR | POLLNVAL)) return true;
  char byte = 0;
  const ssize_t n = recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
  return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
}

} // namespace

const char* status_text(ListenerStatus status) {
  return status == ListenerStatus::ok ? "ok" : "unavailable";
}

ListenerStatus XInputListener::start(Sink sink, std::string* error, const char* display_name) {
  stop();
  Display* d = XOpenDisplay(display_name);
  if (!d) {
    set_error(error, "unavailable: no X display to listen to");
    return ListenerStatus::unavailable;
  }
  int event = 0, err = 0, major = 2, minor = 0;
  if (!XQueryExtension(d, "XInputExtension", &xi_opcode_, &event, &err) ||
      XIQueryVersion(d, &major, &minor) != Success || major < 2) {
    XCloseDisplay(d);
    set_error(error, "unavailable: the X display has no XInput 2");
    return ListenerStatus::unavailable;
  }
  unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
  XISetMask(bits, XI_RawKeyPress);
  XISetMask(bits, XI_RawKeyRelease);
  XIEventMask mask{XIAllMasterDevices, static_cast<int>(sizeof bits), bits};
  XISelectEvents(d, DefaultRootWindow(d), &mask, 1);
  XSync(d, False);
  if (pipe2(wake_, O_CLOEXEC) != 0) {
    XCloseDisplay(d);
    set_error(error, "unavailable: no pipe for the listener");
    return ListenerStatus::unavailable;
  }
  // A lost connection ends this listener only, not the whole program as
  // Xlib's default would.
  XSetIOErrorExitHandler(
      d, [](Display* dpy, void* self) { on_connection_lost(dpy, self); }, this);
  watch_connection(d);
  ended_ = false;
  connection_lost_ = false;
  display_ = d;
  sink_ = std::move(sink);
  try {
    thread_ = std::thread([this] { run(); });
  } catch (const std::system_error& e) {
    display_ = nullptr;
    sink_ = nullptr;
    XCloseDisplay(d);
    forget_connection(d);
    close(wake_[0]);
    close(wake_[1]);
    wake_[0] = wake_[1] = -1;
    set_error(error, std::string("unavailable: no thread for the listener: ") + e.what());
    return ListenerStatus::unavailable;
  }
  std::lock_guard lock(running_listeners_mutex);
  running_listeners.insert(this);
  return ListenerStatus::ok;
}

bool XInputListener::catch_up(std::chrono::milliseconds cap) {
  if (!running()) return false;
  std::unique_lock lock(catch_up_mutex_);
  const unsigned ticket = ++catch_ups_asked_;
  if (write(wake_[1], &wake_catch_up, 1) != 1) return false;
  return catch_up_done_.wait_for(lock, cap, [&] { return catch_ups_done_ >= ticket || ended_; }) && !ended_;
}

void XInputListener::caught_up() {
  {
    std::lock_guard lock(catch_up_mutex_);
    catch_ups_done_ = catch_ups_asked_;
  }
  catch_up_done_.notify_all();
}

void catch_up_key_listeners(std::chrono::milliseconds cap) {
  std::lock_guard lock(running_listeners_mutex);
  for (XInputListener* listener : running_listeners) listener->catch_up(cap);
}

void XInputListener::on_connection_lost(void*, void* self) {
  static_cast<XInputListener*>(self)->connection_lost_ = true;
}

void XInputListener::stop() {
  if (!display_) return;
  {
    std::lock_guard lock(running_listeners_mutex);
    running_listeners.erase(this);
  }
  if (write(wake_[1], &wake_stop, 1) < 0) {
    // the thread also ends when the connection closes below
  }
  if (thread_.joinable()) thread_.join();
  Display* d = static_cast<Display*>(display_);
  if (ended_) {
    // The connection went away under the listener: Xlib's state for it is
    // left half-way through a read and any further call may wait forever.
    // Only its socket is closed; the small record is left behind.
    close(ConnectionNumber(d));
  } else {
    XCloseDisplay(d);
  }
  forget_connection(d);
  display_ = nullptr;
  close(wake_[0]);
  close(wake_[1]);
  wake_[0] = wake_[1] = -1;
  sink_ = nullptr;
}

void XInputListener::run() {
  Display* d = static_cast<Display*>(display_);
  const int fd = ConnectionNumber(d);
  pollfd fds[2] = {{fd, POLLIN, 0}, {wake_[0], POLLIN, 0}};
  bool synced = false; // a catch-up's round trip is done: its keys go out below
  for (;;) {
    // What Xlib has read already (during a reply, say) goes out without a read.
    while (!connection_lost_ && XEventsQueued(d, QueuedAlready) > 0) {
      XEvent e;
      XNextEvent(d, &e);
      XGenericEventCookie* cookie = &e.xcookie;
      if (cookie->type != GenericEvent || cookie->extension != xi_opcode_ || !XGetEventData(d, cookie))
        continue;
      if (cookie->evtype == XI_RawKeyPress || cookie->evtype == XI_RawKeyRelease) {
        const auto* raw = static_cast<const XIRawEvent*>(cookie->data);
        RawKey key;
        key.code = from_x11_keycode(raw->detail);
        key.code.vk = layout_vk(key.code.vk, unshifted_char(d, raw->detail));
        key.down = cookie->evtype == XI_RawKeyPress;
        key.time_ms = static_cast<unsigned>(raw->time);
        if (sink_ && (key.code.vk || key.code.scan)) sink_(key);
      }
      XFreeEventData(d, cookie);
    }
    if (connection_lost_) break;
    if (synced) {
      synced = false;
      caught_up();
    }
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break; // a wait that cannot work would spin
    }
    if (fds[1].revents) {
      char asked[16];
      const ssize_t n = read(wake_[0], asked, sizeof asked);
      if (n <= 0 || std::memchr(asked, wake_stop, static_cast<std::size_t>(n))) return; // stop() asked
      // A catch-up: the reply to a round trip comes after every event the
      // server sent before it, all of which Xlib then holds.
      pollfd now{fd, POLLIN, 0};
      if (poll(&now, 1, 0) < 0 || (now.revents && hung_up(fd, now.revents))) break;
      XSync(d, False);
      synced = true;
      continue;
    }
    if (!fds[0].revents) continue;
    if (hung_up(fd, fds[0].revents)) break;
    XEventsQueued(d, QueuedAfterReading); // what has arrived
  }
  ended_ = true;
  caught_up(); // nothing more will come: a waiting catch-up ends now
}

} // namespace platform::keys
