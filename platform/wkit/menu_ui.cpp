/*
 * Runs a private ImGui context over the SDL window and its OpenGL context to show the model's menu
 * bar and one pop-up menu. Pointer, button and key input is stored or forwarded as it comes. Each
 * frame feeds the stored input to ImGui, draws the menus or only advances them, and appends chosen
 * items to picks as the bar or pop-up handle with the item id. It also records every shown entry's
 * screen rectangle for entry_rect. Nothing runs until start succeeds, and stop tears the backends
 * and context down.
 */
#include "platform/wkit/menu_ui.h"

#include "platform/wkit/codepage.h"
#include "platform/wkit/text.h"

#include <GL/gl.h>
#include <imgui.h>
#include <imgui_impl_opengl2.h>
#include <imgui_impl_sdl.h>

#include <cfloat>
#include <cmath>

namespace platform::wkit::detail {
namespace {

constexpr float kMenuFontPx = 15.0f;
// Bounds the drawing recursion as the model bounds its searches.
constexpr int kMaxDepth = 8;
// ImGui shows nothing after "##", so this is an ID only.
constexpr const char* kPopupId = "##wkit-popup";

// Every character Windows-1252 has.
const ImWchar kGlyphRanges[] = {0x0020, 0x00FF, 0x0152, 0x0153, 0x0160, 0x0161, 0x0178, 0x0178,
                                0x017D, 0x017E, 0x0192, 0x0192, 0x02C6, 0x02C6, 0x02DC, 0x02DC,
                                0x2013, 0x2014, 0x2018, 0x2022, 0x2026, 0x2026, 0x2030, 0x2030,
                                0x2039, 0x203A, 0x20AC, 0x20AC, 0x2122, 0x2122, 0};

std::string label_of(const std::string& text) {
  std::string label = cp1252_to_utf8(text);
  // An empty text is shown as one space, so every entry has a non-empty label.
  return label.empty() ? std::string(" ") : label;
}

} // namespace

bool MenuUi::start(SDL_Window* window, SDL_GLContext context, std::string* error) {
  // A running context is shut down first, so a second start does not leak it.
  stop();
  IMGUI_CHECKVERSION();
  context_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  // No imgui.ini or log file is written.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  // The kit sets the cursor itself; keys move through open menus.
  io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange | ImGuiConfigFlags_NavEnableKeyboard;
  ImGui::StyleColorsLight();
  ImGuiStyle& style = ImGui::GetStyle();
  style.WindowRounding = 0;
  style.PopupRounding = 0;

  float font_px = 13.0f; // ImGui's own font when ours is missing
  std::string font_error;
  // font_error is dropped; a missing font only means ImGui's built-in font at 13 px.
  const std::string path = find_font_file("arial.ttf", &font_error);
  if (!path.empty() && io.Fonts->AddFontFromFileTTF(path.c_str(), kMenuFontPx, nullptr, kGlyphRanges))
    font_px = kMenuFontPx;
  else
    io.Fonts->AddFontDefault();
  // Follows the font actually loaded: with Arial at 15 px and the default vertical frame padding
  // of 3, the bar is ceil(15 + 6) = 21 px high.
  bar_height_ = static_cast<int>(std::ceil(font_px + 2 * style.FramePadding.y));

  window_ = window;
  if (!ImGui_ImplSDL2_InitForOpenGL(window, context) || !ImGui_ImplOpenGL2_Init()) {
    if (error) *error = "the menus cannot start";
    // running() reports false afterwards.
    ImGui::DestroyContext(context_);
    context_ = nullptr;
    return false;
  }
  // Input from an earlier session must not reach the first frame.
  open_ = pending_ = popup_request_ = pointer_valid_ = false;
  down_[0] = down_[1] = down_[2] = false;
  last_counter_ = 0;
  rects_.clear();
  return true;
}

void MenuUi::stop() {
  if (!context_) return;
  ImGui::SetCurrentContext(context_);
  ImGui_ImplOpenGL2_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext(context_);
  context_ = nullptr;
  window_ = nullptr;
  open_ = false;
}

void MenuUi::pointer(int x, int y, const MenuSource& src, std::vector<MenuPick>& picks) {
  // A button change no frame has seen yet is run through an undrawn frame first, so ImGui sees the
  // click where the pointer was.
  if (pending_) frame(src, false, picks);
  px_ = static_cast<float>(x);
  py_ = static_cast<float>(y);
  pointer_valid_ = true;
}

void MenuUi::pointer_gone() { pointer_valid_ = false; }

void MenuUi::button(int button, bool down, const MenuSource& src, std::vector<MenuPick>& picks) {
  // Only indices 0..2, those kept in io.MouseDown below, are tracked.
  if (button < 0 || button > 2) return;
  if (pending_) frame(src, false, picks);
  down_[button] = down;
  pending_ = true;
}

// pending_ is not set, so no frame runs to see these releases.
void MenuUi::release_buttons_quietly() { down_[0] = down_[1] = down_[2] = false; }

void MenuUi::open_popup() { popup_request_ = true; }

void MenuUi::key_event(const SDL_Event& event) {
  if (!context_) return;
  ImGui::SetCurrentContext(context_);
  // Keys go straight to ImGui's SDL backend and take effect in the next frame.
  ImGui_ImplSDL2_ProcessEvent(&event);
}

void MenuUi::note_rect(int menu, int index, float x, float y, float w, float h) {
  // The map is cleared at the start of every frame, so it holds only entries shown in the latest
  // one.
  rects_[{menu, index}] = MenuRect{static_cast<int>(x), static_cast<int>(y), static_cast<int>(w),
                                   static_cast<int>(h)};
}

void MenuUi::draw_entries(const MenuModel& model, int menu, int root, std::vector<MenuPick>& picks,
                          int depth) {
  // Drawing starts at depth 0 from the pop-up and at 1 from the bar.
  if (depth > kMaxDepth) return;
  const auto& entries = model.entries(menu);
  for (size_t i = 0; i < entries.size(); ++i) {
    const MenuEntry& e = entries[i];
    ImGui::PushID(static_cast<int>(i));
    switch (e.kind) {
    case MenuEntry::Kind::separator:
      ImGui::Separator();
      break;
    case MenuEntry::Kind::item:
      // The pick names the root (bar or pop-up), not the submenu the item sits in.
      if (ImGui::MenuItem(label_of(e.text).c_str(), nullptr, e.checked)) picks.push_back({root, e.id});
      note_rect(menu, static_cast<int>(i), ImGui::GetItemRectMin().x, ImGui::GetItemRectMin().y,
                ImGui::GetItemRectSize().x, ImGui::GetItemRectSize().y);
      break;
    case MenuEntry::Kind::submenu: {
      const std::string label = label_of(e.text);
      // The rect is taken from the cursor before BeginMenu draws the entry: text width by one line
      // height.
      const ImVec2 at = ImGui::GetCursorScreenPos();
      note_rect(menu, static_cast<int>(i), at.x, at.y, ImGui::CalcTextSize(label.c_str()).x,
                ImGui::GetTextLineHeight());
      if (ImGui::BeginMenu(label.c_str())) {
        draw_entries(model, e.submenu, root, picks, depth + 1);
        ImGui::EndMenu();
      }
      break;
    }
    }
    ImGui::PopID();
  }
}

bool MenuUi::frame(const MenuSource& src, bool render, std::vector<MenuPick>& picks) {
  if (!context_ || !src.model) return false;
  const bool has_bar = src.bar && src.model->exists(src.bar);
  // With no bar, no open menu and no pop-up requested, no ImGui frame runs; clearing pending_
  // keeps a later input call from running an extra one.
  if (!has_bar && !open_ && !popup_request_) {
    pending_ = false; // nothing shown: nothing to decide
    return false;
  }
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  int w = 0, h = 0, fb_w = 0, fb_h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  SDL_GL_GetDrawableSize(window_, &fb_w, &fb_h);
  io.DisplaySize = ImVec2(static_cast<float>(w), static_cast<float>(h));
  // For example, an 800x600 window with a 1600x1200 drawable gives a scale of 2; a zero-sized
  // window keeps the previous scale.
  if (w > 0 && h > 0)
    io.DisplayFramebufferScale = ImVec2(static_cast<float>(fb_w) / w, static_cast<float>(fb_h) / h);
  const unsigned long long now = SDL_GetPerformanceCounter();
  // The first frame assumes 1/60 s, and a zero interval is raised to 1e-4 because ImGui requires a
  // positive DeltaTime.
  float dt = last_counter_ ? static_cast<float>(static_cast<double>(now - last_counter_) /
                                                static_cast<double>(SDL_GetPerformanceFrequency()))
                           : 1.0f / 60.0f;
  io.DeltaTime = dt > 0 ? dt : 1e-4f;
  last_counter_ = now;
  // -FLT_MAX is how ImGui is told there is no pointer.
  io.MousePos = pointer_valid_ ? ImVec2(px_, py_) : ImVec2(-FLT_MAX, -FLT_MAX);
  for (int b = 0; b < 3; ++b) io.MouseDown[b] = down_[b];
  // This frame consumes the pending button change.
  pending_ = false;

  ImGui_ImplOpenGL2_NewFrame();
  ImGui::NewFrame();
  rects_.clear();
  // Bar entries get the full bar height as their rect.
  if (has_bar && ImGui::BeginMainMenuBar()) {
    const auto& entries = src.model->entries(src.bar);
    for (size_t i = 0; i < entries.size(); ++i) {
      const MenuEntry& e = entries[i];
      ImGui::PushID(static_cast<int>(i));
      const std::string label = label_of(e.text);
      const ImVec2 at = ImGui::GetCursorScreenPos();
      note_rect(src.bar, static_cast<int>(i), at.x, at.y, ImGui::CalcTextSize(label.c_str()).x,
                static_cast<float>(bar_height_));
      if (e.kind == MenuEntry::Kind::submenu) {
        if (ImGui::BeginMenu(label.c_str())) {
          draw_entries(*src.model, e.submenu, src.bar, picks, 1);
          ImGui::EndMenu();
        }
      } else if (e.kind == MenuEntry::Kind::item) {
        // Separators on the bar are not drawn, though their rect is still recorded.
        if (ImGui::MenuItem(label.c_str(), nullptr, e.checked)) picks.push_back({src.bar, e.id});
      }
      ImGui::PopID();
    }
    ImGui::EndMainMenuBar();
  }
  if (popup_request_) {
    // ImGui places a newly opened pop-up at the current mouse position.
    ImGui::OpenPopup(kPopupId);
    popup_request_ = false;
  }
  if (ImGui::BeginPopup(kPopupId)) {
    if (src.popup && src.model->exists(src.popup))
      draw_entries(*src.model, src.popup, src.popup, picks, 0);
    else
      ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
  }
  // ImGui runs the bar's drop-downs as pop-ups too, so an open drop-down counts as open here.
  const bool open = ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId);

  if (render) {
    ImGui::Render();
    // The backend restores what it sets; keep the rest of the caller's
    // state (colour, smoothing, texture matrix, client arrays) as well.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    // glPushAttrib saves no matrices, so the texture matrix gets its own push.
    glMatrixMode(GL_TEXTURE);
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_POLYGON_SMOOTH);
    glDisable(GL_LINE_SMOOTH);
    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    ImGui_ImplOpenGL2_RenderDrawData(ImGui::GetDrawData());
    // The backend changes the matrix mode, so the texture stack is selected again before it is
    // popped.
    glMatrixMode(GL_TEXTURE);
    glPopMatrix();
    glPopClientAttrib();
    glPopAttrib();
  } else {
    // Ends the frame so ImGui still processes the input, but nothing is drawn.
    ImGui::EndFrame();
  }
  // Only a change of the open state counts, not the state itself.
  const bool changed = open != open_;
  open_ = open;
  return changed;
}

bool MenuUi::entry_rect(int menu, int index, MenuRect& rect) const {
  const auto it = rects_.find({menu, index});
  if (it == rects_.end()) return false;
  rect = it->second;
  return true;
}

} // namespace platform::wkit::detail
