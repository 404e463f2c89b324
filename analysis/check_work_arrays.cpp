/*
 * Allocates the check's work arrays in a fixed order, running each step under try_fill so that
 * bad_alloc or length_error becomes a failed step instead of an exception. The first failing step
 * logs its name, releases every array already filled and returns that name, so the caller never
 * keeps a partial set. On success the function returns an empty string. Negative sizes count as
 * zero.
 */
#include "analysis/check_work_arrays.h"

#include "support/log.h"
#include "support/program_state.h"

#include <algorithm>
#include <functional>
#include <cstdio>
#include <new>
#include <stdexcept>

namespace {

template <class Fill>
bool try_fill(Fill&& fill) {
  try {
    fill();
    return true;
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  return false;
}

// Clamps a negative size to 0 before the unsigned conversion, which would otherwise turn -1 into a
// huge count.
std::size_t count(long long n) { return static_cast<std::size_t>(std::max(n, 0LL)); }

} // namespace

// Assigning a default object empties every vector and both path stores in one step.
void check_work::release() { *this = check_work{}; }

std::string allocate_check_work(check_work& w, const check_work_sizes& s) {
  // Released first, so a reused object starts empty even when an early step fails.
  w.release();
  const std::size_t zones = count(s.nb_lnd), fixes = count(s.ntot);
  const bool trace = quendbg00.qdbg_l_1;
  const auto trace_line = [&](const char* text) {
    if (trace) std::printf("%s\n", text);
  };
  struct step {
    const char* name;
    std::function<void()> fill;
  };
  const step steps[] = {
      {"za_crb", [&] { w.za_crb.assign(zones, 0); }},
      {"za_dhg", [&] { w.za_dhg.assign(zones, 0.0f); }},
      {"za_dis", [&] { w.za_dis.assign(zones, 0.0f); }},
      {"za_sta", [&] { w.za_sta.assign(zones, 0); }},
      {"nb_lnd", [&] {
         w.curved.nstore.assign(zones, 0);
         w.curved.noffset.assign(zones, 0);
       }},
      {"pppst_c",
       [&] { w.curved.pppstore.assign(count(static_cast<long long>(s.ndegmax) * s.nb_lnd / 4), {0.0f, 0.0f, 0.0f}); }},
      {"nb_lnd", [&] {
         w.straight.nstore.assign(zones, 0);
         w.straight.noffset.assign(zones, 0);
       }},
      {"pppst_d", [&] { w.straight.pppstore.assign(count(4LL * s.nb_lnd), {0.0f, 0.0f, 0.0f}); }},
      {"trk_pos", [&] {
         trace_line("ALLOC TRK_pos");
         w.trk_pos.assign(fixes, {0.0f, 0.0f, 0.0f});
         trace_line("ZERO TRK_pos");
       }},
      {"trk_col", [&] {
         trace_line("ALLOC TRK_col");
         w.trk_col.assign(fixes, fix_not_checked);
         trace_line("ZERO TRK_col");
       }},
      // One code per fix at least: the fix loop writes the code of every fix.
      {"assec", [&] { w.assec.assign(count(std::max(s.nb_trj, s.ntot)), -999); }},
  };
  for (const step& st : steps) {
    if (try_fill(st.fill)) continue;
    log_message_f(std::string("Allocate ") + st.name + " failed");
    w.release();
    return st.name;
  }
  trace_line("END ALLOC");
  return {};
}
