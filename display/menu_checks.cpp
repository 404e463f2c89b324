/*
 * Forwards check marks to the window kit's menus, ignored while no menu bar exists.
 */
#include "display/menu_checks.h"

#include "platform/wkit/window.h"

int topmenu0 = 0;

void set_menu_check(int id, int checked) {
  if (topmenu0 == 0) return;
  platform::wkit::menus().set_checked(topmenu0, id, checked != 0);
}
