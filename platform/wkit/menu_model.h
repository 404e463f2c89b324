#pragma once
// The menus of the window, as plain data: menus made of entries with an id,
// a text (Windows-1252) and a check mark, separators, and entries that open
// a submenu. A menu bar is a menu whose submenu entries are its drop-down
// menus; a pop-up menu is a menu of its own. Drawing and input live in the
// window kit; this model holds no display state and is used without one.

#include <string>
#include <string_view>
#include <vector>

namespace platform::wkit {

struct MenuEntry {
  enum class Kind { item, separator, submenu };
  Kind kind = Kind::item;
  int id = 0;           // handed to the menu callback when the item is chosen
  std::string text;     // Windows-1252
  bool checked = false; // items only
  int submenu = 0;      // submenu entries: the menu they open
};

class MenuModel {
public:
  // A new, empty menu; handles start at 1 and are never reused.
  int create_menu();
  // Removes the menu (not the submenus it opens); false for an unknown handle.
  bool destroy_menu(int menu);
  bool exists(int menu) const;

  // Each returns false for an unknown menu (or submenu) and adds nothing.
  bool add_item(int menu, std::string_view text, int id, bool checked = false);
  bool add_separator(int menu, int id = 0);
  bool add_submenu(int menu, std::string_view text, int submenu);

  // Sets the check mark of every item with this id in the menu and in the
  // submenus it opens; false when no such item exists.
  bool set_checked(int menu, int id, bool checked);
  // The check mark of the first such item; false when there is none.
  bool is_checked(int menu, int id) const;

  // The entries of a menu; empty for an unknown handle.
  const std::vector<MenuEntry>& entries(int menu) const;

private:
  struct Menu {
    int handle = 0;
    std::vector<MenuEntry> entries;
  };
  Menu* find(int menu);
  const Menu* find(int menu) const;
  bool set_checked_in(int menu, int id, bool checked, int depth);
  const MenuEntry* find_item(int menu, int id, int depth) const;

  std::vector<Menu> menus_;
  int next_handle_ = 1;
};

} // namespace platform::wkit
