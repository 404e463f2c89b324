// The menu model of the window, without a display.

#include "platform/wkit/menu_model.h"

#include <gtest/gtest.h>

namespace {

using platform::wkit::MenuEntry;
using platform::wkit::MenuModel;

// Members are initialised in declaration order, so m exists before the three create_menu calls
// that give the bar, file and display handles; the constructor then fills File and Display and
// hangs both on the bar, in that order.
struct Bar {
  MenuModel m;
  int bar = m.create_menu();
  int file = m.create_menu();
  int display = m.create_menu();
  Bar() {
    m.add_item(file, "Quit", 102);
    // The separator gets an id as well, 999, so the tests can check that looking it up by id finds
    // it and still refuses a check mark.
    m.add_separator(file, 999);
    m.add_item(file, "Screenshot", 104);
    // The trailing true makes Map checked from the start; the second test reads that before
    // changing anything.
    m.add_item(display, "Map", 301, true);
    m.add_item(display, "Both", 303);
    m.add_submenu(bar, "File", file);
    m.add_submenu(bar, "Display", display);
  }
};

TEST(WkitMenuModel, EntriesKeepTheirOrderKindAndIds) {
  Bar b;
  const auto& file = b.m.entries(b.file);
  ASSERT_EQ(file.size(), 3u);
  EXPECT_EQ(file[0].text, "Quit");
  EXPECT_EQ(file[1].kind, MenuEntry::Kind::separator);
  EXPECT_EQ(file[1].id, 999);
  EXPECT_EQ(file[2].id, 104);
  const auto& bar = b.m.entries(b.bar);
  ASSERT_EQ(bar.size(), 2u);
  EXPECT_EQ(bar[1].kind, MenuEntry::Kind::submenu);
  EXPECT_EQ(bar[1].submenu, b.display);
}

TEST(WkitMenuModel, CheckMarksAreSetThroughTheBar) {
  Bar b;
  // Asked through the bar, the lookup reaches entries held in its submenus, here Map inside
  // Display.
  EXPECT_TRUE(b.m.is_checked(b.bar, 301));
  EXPECT_TRUE(b.m.set_checked(b.bar, 301, false));
  // Checking Both leaves Map as it was set, so check marks are independent per entry, not
  // one-of-a-group.
  EXPECT_TRUE(b.m.set_checked(b.bar, 303, true));
  EXPECT_FALSE(b.m.is_checked(b.bar, 301));
  EXPECT_TRUE(b.m.is_checked(b.display, 303));
  EXPECT_FALSE(b.m.set_checked(b.bar, 555, true)) << "no such entry";
  EXPECT_FALSE(b.m.set_checked(b.bar, 999, true)) << "a separator takes no check mark";
  EXPECT_FALSE(b.m.is_checked(b.bar, 999));
}

TEST(WkitMenuModel, UnknownAndDestroyedMenusRefuseQuietly) {
  Bar b;
  EXPECT_TRUE(b.m.destroy_menu(b.file));
  EXPECT_FALSE(b.m.exists(b.file));
  EXPECT_FALSE(b.m.destroy_menu(b.file));
  EXPECT_FALSE(b.m.add_item(b.file, "x", 1));
  EXPECT_TRUE(b.m.entries(b.file).empty());
  // File's handle is gone but the bar still holds the entry that opened it; the search through
  // that entry finds nothing, so id 102 is not found.
  EXPECT_FALSE(b.m.set_checked(b.bar, 102, true)) << "the bar's dangling entry leads nowhere";
  const int again = b.m.create_menu();
  EXPECT_NE(again, b.file) << "handles are not reused";
  // A menu cannot be its own submenu, while the ring below, bar to display to bar, is accepted.
  EXPECT_FALSE(b.m.add_submenu(b.bar, "self", b.bar));
  // Menus that open each other in a ring do not send the search round it.
  EXPECT_TRUE(b.m.add_submenu(b.display, "back", b.bar));
  // An unknown id makes the search visit every menu in the ring; the test expects it to end and
  // answer false.
  EXPECT_FALSE(b.m.set_checked(b.bar, 4242, true));
}

} // namespace
