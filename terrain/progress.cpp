/*
 * Forwards percentages to a routine held in an atomic pointer; with none stored, prg_bar does
 * nothing.
 */
#include "terrain/progress.h"

#include <atomic>

namespace {
std::atomic<prg_bar_fn> prg_bar_hook{nullptr};
} // namespace

void set_prg_bar_hook(prg_bar_fn hook) { prg_bar_hook.store(hook); }

void prg_bar(int percentage) {
  if (prg_bar_fn hook = prg_bar_hook.load()) hook(percentage);
}
