/*
 * Holds every menu in one vector and looks each up linearly by handle. Entries name their submenus
 * by handle, not by pointer, so a destroyed menu's handle left in another menu's entry simply
 * reads as unknown. Checking and searching walk submenus recursively, and a depth bound ends any
 * ring of submenus.
 */
#include "platform/wkit/menu_model.h"

#include <algorithm>

namespace platform::wkit {
namespace {
// Submenus that open each other in a ring must not send a search round it.
constexpr int kMaxDepth = 8;
// Lets entries() return a reference even for an unknown handle.
const std::vector<MenuEntry> kNoEntries;
} // namespace

MenuModel::Menu* MenuModel::find(int menu) {
  for (auto& m : menus_)
    if (m.handle == menu) return &m;
  return nullptr;
}

const MenuModel::Menu* MenuModel::find(int menu) const {
  for (const auto& m : menus_)
    if (m.handle == menu) return &m;
  return nullptr;
}

int MenuModel::create_menu() {
  menus_.push_back(Menu{next_handle_, {}});
  // The counter only grows, so a destroyed menu's handle never comes back.
  return next_handle_++;
}

bool MenuModel::destroy_menu(int menu) {
  const auto it = std::find_if(menus_.begin(), menus_.end(),
                               [menu](const Menu& m) { return m.handle == menu; });
  if (it == menus_.end()) return false;
  // Erasing shifts later menus, and push_back in create_menu can reallocate, so a pointer from
  // find holds only within one call.
  menus_.erase(it);
  return true;
}

bool MenuModel::exists(int menu) const { return find(menu) != nullptr; }

bool MenuModel::add_item(int menu, std::string_view text, int id, bool checked) {
  Menu* m = find(menu);
  if (!m) return false;
  // Duplicate ids are allowed: set_checked marks all of them, is_checked reads the first.
  m->entries.push_back({MenuEntry::Kind::item, id, std::string(text), checked, 0});
  return true;
}

bool MenuModel::add_separator(int menu, int id) {
  Menu* m = find(menu);
  if (!m) return false;
  m->entries.push_back({MenuEntry::Kind::separator, id, {}, false, 0});
  return true;
}

bool MenuModel::add_submenu(int menu, std::string_view text, int submenu) {
  Menu* m = find(menu);
  // Only a menu opening itself directly is refused; longer rings are accepted and cut off by
  // kMaxDepth when searched.
  if (!m || !exists(submenu) || submenu == menu) return false;
  m->entries.push_back({MenuEntry::Kind::submenu, 0, std::string(text), false, submenu});
  return true;
}

bool MenuModel::set_checked_in(int menu, int id, bool checked, int depth) {
  Menu* m = find(menu);
  // Depth starts at 0 for the given menu, so up to nine levels are walked before the bound stops a
  // ring.
  if (!m || depth > kMaxDepth) return false;
  bool found = false;
  for (auto& e : m->entries) {
    if (e.kind == MenuEntry::Kind::item && e.id == id) {
      e.checked = checked;
      found = true;
    }
  }
  // Collect first: the recursion may not touch this menu's entries, but it
  // looks menus up in the same list.
  std::vector<int> subs;
  for (const auto& e : m->entries)
    if (e.kind == MenuEntry::Kind::submenu) subs.push_back(e.submenu);
  // The call comes before || so that every submenu is still visited once a match is found.
  for (int s : subs) found = set_checked_in(s, id, checked, depth + 1) || found;
  return found;
}

bool MenuModel::set_checked(int menu, int id, bool checked) {
  return set_checked_in(menu, id, checked, 0);
}

const MenuEntry* MenuModel::find_item(int menu, int id, int depth) const {
  const Menu* m = find(menu);
  if (!m || depth > kMaxDepth) return nullptr;
  // A menu's own items are searched before its submenus; this order decides which duplicate
  // is_checked sees.
  for (const auto& e : m->entries)
    if (e.kind == MenuEntry::Kind::item && e.id == id) return &e;
  for (const auto& e : m->entries)
    if (e.kind == MenuEntry::Kind::submenu)
      if (const MenuEntry* found = find_item(e.submenu, id, depth + 1)) return found;
  return nullptr;
}

bool MenuModel::is_checked(int menu, int id) const {
  const MenuEntry* e = find_item(menu, id, 0);
  return e && e->checked;
}

const std::vector<MenuEntry>& MenuModel::entries(int menu) const {
  const Menu* m = find(menu);
  return m ? m->entries : kNoEntries;
}

} // namespace platform::wkit
