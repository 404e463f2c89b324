// A window for a person to look at: text, an image, a menu bar, a pop-up
// menu on the right button and a counter the timer moves. Keys typed into
// the window and keys seen anywhere (with --global) are printed.
//
//   wkit_demo [--global] [--shot FILE --ticks N]
//
// With --shot the whole window is saved as a PNG after N ticks (3 unless
// given) and the program ends: the display tests look at that picture.

#include "platform/wkit/text.h"
#include "platform/wkit/window.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace wkit = platform::wkit;

namespace {

// Where things sit, in client pixels from the bottom-left corner.
constexpr int kImageX = 40, kImageY = 40, kImageSide = 128;
constexpr int kTextX = 200, kTitleY = 140, kCounterY = 90;
constexpr GLuint kImageTexture = 1;

struct Demo {
  int window = 0;
  int width = 0, height = 0;
  int ticks = 0;
  int shot_after = 3;
  std::string shot_file;
  wkit::Font* font = nullptr;
  wkit::Font* bold = nullptr;
  bool have_image = false;
  int bar = 0, display_menu = 0, popup = 0;
  bool relief = true;
  int exit_code = 0;
};

Demo demo;

void draw(int window) {
  glViewport(0, 0, demo.width, demo.height);
  glClearColor(1, 1, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, demo.width, 0, demo.height, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();

  if (demo.have_image) {
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindTexture(GL_TEXTURE_2D, kImageTexture);
    glColor3f(1, 1, 1);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2i(kImageX, kImageY);
    glTexCoord2f(1, 0);
    glVertex2i(kImageX + kImageSide, kImageY);
    glTexCoord2f(1, 1);
    glVertex2i(kImageX + kImageSide, kImageY + kImageSide);
    glTexCoord2f(0, 1);
    glVertex2i(kImageX, kImageY + kImageSide);
    glEnd();
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
  }

  glColor3f(0.1f, 0.1f, 0.4f);
  glRasterPos2i(kTextX, kTitleY);
  wkit::set_font_size(28);
  wkit::draw_text(demo.bold, "Brelvin \x96 window kit");
  glColor3f(0, 0, 0);
  glRasterPos2i(kTextX, kCounterY);
  wkit::set_font_size(20);
  const std::string counter = "Ticks: " + std::to_string(demo.ticks) + "   Map: " +
                              (demo.relief ? "relief" : "wind") + "   \xC9t\xE9 \x80";
  wkit::draw_text(demo.font, counter);
  wkit::swap_buffers(window);
}

void take_shot_and_end() {
  wkit::Image shot;
  std::string error;
  if (!wkit::screen_shot(demo.window, shot, true, &error) ||
      !wkit::save_image(demo.shot_file, shot, wkit::ImageFormat::png, &error)) {
    std::fprintf(stderr, "wkit_demo: %s\n", error.c_str());
    demo.exit_code = 1;
  }
  wkit::break_main_loop();
}

void on_menu(int, int menu, int entry) {
  std::printf("menu %d entry %d\n", menu, entry);
  if (entry == 102) wkit::break_main_loop();
  if (entry == 308 || entry == 313) {
    demo.relief = entry == 308;
    wkit::menus().set_checked(demo.bar, 308, demo.relief);
    wkit::menus().set_checked(demo.bar, 313, !demo.relief);
    wkit::post_redisplay(demo.window);
  }
}

void print_key(const char* where, const wkit::KeyEvent& k) {
  std::printf("%s %s vk %d scan %d flags 0x%02x char U+%04X special %d\n", where,
              k.state == wkit::key_press ? "press" : "release", k.vk, k.scan, k.flags,
              static_cast<unsigned>(k.character), k.special);
  std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
  bool global = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--global") {
      global = true;
    } else if (arg == "--shot" && i + 1 < argc) {
      demo.shot_file = argv[++i];
    } else if (arg == "--ticks" && i + 1 < argc) {
      demo.shot_after = std::atoi(argv[++i]);
    } else {
      std::fprintf(stderr, "usage: wkit_demo [--global] [--shot FILE --ticks N]\n");
      return 2;
    }
  }

  std::string error;
  if (!wkit::init(&error)) {
    std::fprintf(stderr, "wkit_demo: %s\n", error.c_str());
    return 1;
  }
  demo.font = wkit::load_font("arial.ttf", &error);
  if (!demo.font) std::fprintf(stderr, "wkit_demo: %s\n", error.c_str());
  demo.bold = wkit::load_font("arialbd.ttf", &error);
  if (!demo.bold) demo.bold = demo.font;

  const wkit::ScreenSize screen = wkit::screen_size();
  demo.window = wkit::create_window("Brelvin window kit", (screen.width - 640) / 2,
                                    (screen.height - 400) / 2, 640, 400, {}, &error);
  if (!demo.window) {
    std::fprintf(stderr, "wkit_demo: %s\n", error.c_str());
    return 1;
  }
  const std::string icon = BRELVIN_ICON_FILE;
  if (!wkit::set_icon(demo.window, icon, &error)) std::fprintf(stderr, "wkit_demo: %s\n", error.c_str());

  wkit::Image image;
  if (wkit::load_image(icon, image, true, &error)) {
    glBindTexture(GL_TEXTURE_2D, kImageTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, image.depth == 4 ? GL_RGBA : GL_RGB, image.width, image.height, 0,
                 image.depth == 4 ? GL_RGBA : GL_RGB, GL_UNSIGNED_BYTE, image.pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    demo.have_image = true;
  } else {
    std::fprintf(stderr, "wkit_demo: %s\n", error.c_str());
  }

  auto& m = wkit::menus();
  demo.bar = m.create_menu();
  const int file = m.create_menu();
  demo.display_menu = m.create_menu();
  m.add_item(file, "Screenshot", 104);
  m.add_separator(file);
  m.add_item(file, "Quit", 102);
  m.add_item(demo.display_menu, "Relief", 308, true);
  m.add_item(demo.display_menu, "Wind", 313);
  m.add_submenu(demo.bar, "File", file);
  m.add_submenu(demo.bar, "Display", demo.display_menu);
  wkit::set_menu_bar(demo.window, demo.bar);
  demo.popup = m.create_menu();
  m.add_item(demo.popup, "Activate all zones", 701);
  m.add_item(demo.popup, "D\xE9sactiver toutes les zones", 702);
  wkit::attach_popup(demo.window, demo.popup);

  wkit::Callbacks cb;
  cb.window = [](int, int state) {
    if (state == 0) wkit::break_main_loop(); // the demo just ends
  };
  cb.display = draw;
  cb.reshape = [](int, int w, int h) {
    demo.width = w;
    demo.height = h;
  };
  cb.key = [](int, const wkit::KeyEvent& k) { print_key("window", k); };
  cb.global_key = [](const wkit::KeyEvent& k) { print_key("global", k); };
  cb.menu_select = on_menu;
  cb.mouse_click = [](int, int state, int button, int x, int y) {
    std::printf("click %d button %d at %d,%d\n", state, button, x, y);
  };
  wkit::set_callbacks(demo.window, cb);

  if (global) {
    const auto status = wkit::start_global_keys(&error);
    if (status != platform::keys::ListenerStatus::ok)
      std::fprintf(stderr, "wkit_demo: global keys %s (%s)\n", platform::keys::status_text(status),
                   error.c_str());
  }
  if (!wkit::start_timer(200, [] {
        ++demo.ticks;
        wkit::post_redisplay(demo.window);
        if (!demo.shot_file.empty() && demo.ticks >= demo.shot_after) take_shot_and_end();
      }, &error)) {
    std::fprintf(stderr, "wkit_demo: %s\n", error.c_str());
    return 1;
  }
  wkit::main_loop();
  wkit::shutdown();
  return demo.exit_code;
}
