#pragma once
// What the timer tick, the frame and the stop call in other units (the
// flight computer, the reach and other-pilots workers, the airspace load,
// the map backgrounds, the key listener, the menus). The flight computer's,
// the reach worker's and the airspace load's routines are there from the
// start; the others start as stand-ins until
// their unit installs its routine; nullptr restores the default. Tests
// replace any of them.

// Derives the live values of display trajectory point n (0-based).
using update_baro_data_fn = void (*)(int n);
// 1 when the glider is inside the start sector.
using in_start_sector_fn = int (*)();
// After the serial read: starts a reach run on a snapshot of the glider when
// serial_bytes and the state allow (tick time ttt, s); true when started.
using start_reach_worker_fn = bool (*)(int serial_bytes, float ttt);
// The watchdog: cancels a run older than its limit.
using watch_reach_worker_fn = void (*)(float ttt);
// Publishes a finished run; true when no run is active (the map may redraw).
using publish_reach_fn = bool (*)();
// Starts the other-pilots fetch; clears ThreadCNBDone while it runs.
using start_cnb_worker_fn = void (*)();
// Merges a finished other-pilots fetch into the records and sets
// ThreadCNBDone again; nothing while it runs. Every tick once data flows.
using merge_cnb_list_fn = void (*)();
// Cancels both workers and waits for them, at most timeout_ms in all.
using stop_workers_fn = void (*)(int timeout_ms);
// Loads the airspace store and sets AS_Loaded (reports through prg_bar).
using load_airspace_fn = void (*)();
// Loads the simulator's map image (file name, may be empty) into texture 1.
using load_map_fn = void (*)(const char* map_file);
// Computes the shaded relief of ReliefShading into texture 1.
using load_relief_fn = void (*)();
// Installs (again) the global key listener; false when it cannot run.
using start_kbd_hook_fn = bool (*)();
// Releases the global key listener; false with the reason when that failed.
using stop_kbd_hook_fn = bool (*)(long& error);
// The glider silhouette, the toolbar button size, the menus.
using display_step_fn = void (*)();

struct tick_hooks_t {
  update_baro_data_fn update_baro_data;
  in_start_sector_fn in_start_sector;
  start_reach_worker_fn start_reach_worker;
  watch_reach_worker_fn watch_reach_worker;
  publish_reach_fn publish_reach;
  start_cnb_worker_fn start_cnb_worker;
  merge_cnb_list_fn merge_cnb_list;
  stop_workers_fn stop_workers;
  load_airspace_fn load_airspace;
  load_map_fn load_map;
  load_relief_fn load_relief;
  start_kbd_hook_fn StartKbdHook;
  stop_kbd_hook_fn stop_kbd_hook;
  display_step_fn read_sil;
  display_step_fn set_button_size;
  display_step_fn define_menus;
};
extern tick_hooks_t tick_hooks;

void set_update_baro_data_hook(update_baro_data_fn hook);
void set_in_start_sector_hook(in_start_sector_fn hook);
void set_start_reach_worker_hook(start_reach_worker_fn hook);
void set_watch_reach_worker_hook(watch_reach_worker_fn hook);
void set_publish_reach_hook(publish_reach_fn hook);
void set_start_cnb_worker_hook(start_cnb_worker_fn hook);
void set_merge_cnb_list_hook(merge_cnb_list_fn hook);
void set_stop_workers_hook(stop_workers_fn hook);
void set_load_airspace_hook(load_airspace_fn hook);
void set_load_map_hook(load_map_fn hook);
void set_load_relief_hook(load_relief_fn hook);
void set_start_kbd_hook_hook(start_kbd_hook_fn hook);
void set_stop_kbd_hook_hook(stop_kbd_hook_fn hook);
void set_read_sil_hook(display_step_fn hook);
void set_set_button_size_hook(display_step_fn hook);
void set_define_menus_hook(display_step_fn hook);

// Every hook back to its stand-in (tests).
void reset_tick_hooks();
