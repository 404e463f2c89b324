#pragma once
// Drawing of the menu bar and the pop-up menu with Dear ImGui, and the
// input the menus take. Used by the window kit only.
//
// ImGui decides a click across frames: a press in one, the release in a
// later one. The window kit hands over each button change as it comes;
// when a change is still unseen by a frame, a frame without drawing runs
// first, so that a press and its release never fall into the same frame.

#include "platform/wkit/menu_model.h"
#include "platform/wkit/window.h"

#include <SDL.h>

#include <map>
#include <utility>
#include <vector>

struct ImGuiContext;

namespace platform::wkit::detail {

struct MenuSource {
  const MenuModel* model = nullptr;
  int bar = 0;
  int popup = 0;
};

struct MenuPick {
  int menu = 0; // the bar or the pop-up
  int entry = 0;
};

class MenuUi {
public:
  bool start(SDL_Window* window, SDL_GLContext context, std::string* error);
  void stop();
  bool running() const { return context_ != nullptr; }

  int bar_height() const { return bar_height_; }
  bool menu_open() const { return open_; }

  void pointer(int x, int y, const MenuSource& src, std::vector<MenuPick>& picks);
  void pointer_gone();
  void button(int button, bool down, const MenuSource& src, std::vector<MenuPick>& picks);
  void release_buttons_quietly(); // input dropped unseen
  void open_popup();              // at the pointer, in the next frame
  void key_event(const SDL_Event& event);

  // One frame of the menus; drawn over the current buffer when render is
  // set. Returns true when a menu opened or closed in it.
  bool frame(const MenuSource& src, bool render, std::vector<MenuPick>& picks);

  bool entry_rect(int menu, int index, MenuRect& rect) const;

private:
  void draw_entries(const MenuModel& model, int menu, int root, std::vector<MenuPick>& picks,
                    int depth);
  void note_rect(int menu, int index, float x, float y, float w, float h);

  ImGuiContext* context_ = nullptr;
  SDL_Window* window_ = nullptr;
  int bar_height_ = 0;
  bool open_ = false;
  bool pending_ = false;
  bool popup_request_ = false;
  bool pointer_valid_ = false;
  float px_ = 0, py_ = 0;
  bool down_[3] = {false, false, false};
  unsigned long long last_counter_ = 0;
  std::map<std::pair<int, int>, MenuRect> rects_;
};

} // namespace platform::wkit::detail
