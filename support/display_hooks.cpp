/*
 * Keeps two routine pointers in atomics so that the display side can install them on one thread
 * while any other thread reports; each report loads its pointer once and calls it only when one is
 * set.
 */
#include "support/display_hooks.h"

#include <atomic>

namespace {
std::atomic<upd_err_count_fn> err_count_hook{nullptr};
std::atomic<screen_message_fn> screen_message_hook{nullptr};
} // namespace

void set_upd_err_count_hook(upd_err_count_fn hook) { err_count_hook.store(hook); }
void set_screen_message_hook(screen_message_fn hook) { screen_message_hook.store(hook); }

void upd_err_count(int nberr, int nbwarn) {
  if (upd_err_count_fn hook = err_count_hook.load()) hook(nberr, nbwarn);
}

void screen_message(int status, int nlines, const char* line1, const char* line2, const char* line3) {
  if (screen_message_fn hook = screen_message_hook.load()) hook(status, nlines, line1, line2, line3);
}
