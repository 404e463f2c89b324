/*
 * Holds the table of routines that the timer tick, the frame and the stop call. The table starts
 * as a copy of stand_ins, which holds the flight computer's, the reach worker's, the other-pilots
 * worker's and the airspace load's routines, a combined stop_workers, and do-nothing routines for
 * the map, the relief, the key listener and the display steps. Each set_*_hook writes one slot,
 * and a null pointer puts that slot's entry from stand_ins back, so these setters never leave a
 * slot null. reset_tick_hooks copies all of stand_ins back at once.
 */
#include "navigation/tick_hooks.h"

#include "navigation/airspace_load.h"
#include "navigation/display_trajectory.h"
#include "navigation/other_pilots_worker.h"
#include "navigation/reach_worker.h"
#include "navigation/task_progress.h"
#include "state/airspace_store.h"
#include "state/startup_state.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

// Both workers share the exit's time: the reach first, the other-pilots
// fetch with what is left (its abort flag ends a transfer within a second).
void stop_workers(int timeout_ms) {
  // The time spent is measured around the reach stop only, so whatever remains goes to the
  // other-pilots stop.
  const auto start = std::chrono::steady_clock::now();
  stop_reach_worker_bounded(timeout_ms);
  const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  // Clamped at 0: with 3000 ms and 1200 spent the fetch gets 1800 ms; with 3400 spent it gets 0
  // rather than a negative wait.
  stop_cnb_worker(std::max(0, timeout_ms - static_cast<int>(spent.count())));
}
void no_map(const char*) {}
void no_relief() {}
// Reports that no key listener can run.
bool no_kbd_hook() { return false; }
// Reports success with error 0, so stopping a listener that was never installed is not treated as
// a failure.
bool no_kbd_release(long& error) {
  error = 0;
  return true;
}
void nothing() {}

// Aggregate initialisation, so the order must follow the fields of tick_hooks_t; the key routines
// fill StartKbdHook and stop_kbd_hook, and nothing fills read_sil, set_button_size and
// define_menus.
constexpr tick_hooks_t stand_ins{update_baro_data, in_start_sector, start_reach_worker_if_due, watch_reach_worker,
                                 publish_reach_if_done, start_cnb_worker, merge_cnb_list, stop_workers,
                                 load_airspace, no_map, no_relief, no_kbd_hook, no_kbd_release, nothing, nothing,
                                 nothing};

template <typename Fn>
void set_or_restore(Fn& slot, Fn hook, Fn stand_in) {
  // A null hook falls back to the slot's entry in stand_ins, so passing nullptr uninstalls a
  // unit's routine.
  slot = hook ? hook : stand_in;
}

} // namespace

// Starts as a copy of stand_ins, so every slot can be called before any unit installs its own
// routine.
tick_hooks_t tick_hooks = stand_ins;

void set_update_baro_data_hook(update_baro_data_fn h) { set_or_restore(tick_hooks.update_baro_data, h, stand_ins.update_baro_data); }
void set_in_start_sector_hook(in_start_sector_fn h) { set_or_restore(tick_hooks.in_start_sector, h, stand_ins.in_start_sector); }
void set_start_reach_worker_hook(start_reach_worker_fn h) { set_or_restore(tick_hooks.start_reach_worker, h, stand_ins.start_reach_worker); }
void set_watch_reach_worker_hook(watch_reach_worker_fn h) { set_or_restore(tick_hooks.watch_reach_worker, h, stand_ins.watch_reach_worker); }
void set_publish_reach_hook(publish_reach_fn h) { set_or_restore(tick_hooks.publish_reach, h, stand_ins.publish_reach); }
void set_start_cnb_worker_hook(start_cnb_worker_fn h) { set_or_restore(tick_hooks.start_cnb_worker, h, stand_ins.start_cnb_worker); }
void set_merge_cnb_list_hook(merge_cnb_list_fn h) { set_or_restore(tick_hooks.merge_cnb_list, h, stand_ins.merge_cnb_list); }
void set_stop_workers_hook(stop_workers_fn h) { set_or_restore(tick_hooks.stop_workers, h, stand_ins.stop_workers); }
void set_load_airspace_hook(load_airspace_fn h) { set_or_restore(tick_hooks.load_airspace, h, stand_ins.load_airspace); }
void set_load_map_hook(load_map_fn h) { set_or_restore(tick_hooks.load_map, h, stand_ins.load_map); }
void set_load_relief_hook(load_relief_fn h) { set_or_restore(tick_hooks.load_relief, h, stand_ins.load_relief); }
void set_start_kbd_hook_hook(start_kbd_hook_fn h) { set_or_restore(tick_hooks.StartKbdHook, h, stand_ins.StartKbdHook); }
void set_stop_kbd_hook_hook(stop_kbd_hook_fn h) { set_or_restore(tick_hooks.stop_kbd_hook, h, stand_ins.stop_kbd_hook); }
void set_read_sil_hook(display_step_fn h) { set_or_restore(tick_hooks.read_sil, h, stand_ins.read_sil); }
void set_set_button_size_hook(display_step_fn h) { set_or_restore(tick_hooks.set_button_size, h, stand_ins.set_button_size); }
void set_define_menus_hook(display_step_fn h) { set_or_restore(tick_hooks.define_menus, h, stand_ins.define_menus); }

void reset_tick_hooks() { tick_hooks = stand_ins; }
