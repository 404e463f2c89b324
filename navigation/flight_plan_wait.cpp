/*
 * Decides whether a flight plan has been written since my_tsk2.t_start by comparing file
 * modification times, and prints the files and times it compared. With both simulator versions
 * installed, the choice of folder also sets pilot_path, condor_version and loca_c.infile.
 */
#include "navigation/flight_plan_wait.h"
#include "support/log.h"

#include "navigation/task_progress_records.h"
#include "simulator/condor_install.h"
#include "support/program_state.h"
#include "support/text.h"
#include "support/versioned_files.h"

#include <cstdio>
#include <string>

namespace {
constexpr std::size_t infile_length = 260;

std::string plan_in(const std::string& folder) { return std::string(trim_right(folder)) + "\\FlightPlan.fpl"; }
} // namespace

int fpl_ready() {
  const long long t_start = my_tsk2.t_start;
  if (inst00.qc2 && inst00.qc3) {
    const std::string f2 = plan_in(inst00.pilpath2);
    const std::string f3 = plan_in(inst00.pilpath3);
    const long long t2 = modified_date(f2);
    const long long t3 = modified_date(f3);
    const bool take2 = t2 >= t3;
    pilot_path = take2 ? inst00.pilpath2 : inst00.pilpath3;
    condor_version = take2 ? 2 : 3;
    loca_c.infile = fit_field(std::string(trim_right(pilot_path)) + "\\Flightplan.fpl", infile_length);
    const long long t = take2 ? t2 : t3;
    std::printf("fpl_ready %s %lld\n          %s %lld\n  t_start %lld version %d\n", escape_controls(f2).c_str(), t2,
                escape_controls(f3).c_str(), t3, t_start, condor_version);
    // Flushed so the line reaches stdout at once, even when stdout is buffered.
    std::fflush(stdout);
    // A negative modification time never counts as ready, whatever t_start is.
    return t >= 0 && t >= t_start ? 1 : 0;
  }
  // With a single version installed, is_file_updated decides on the infile already set.
  const bool ready = is_file_updated(t_start, loca_c.infile);
  std::printf("fpl_ready %s %lld t_start %lld version %d\n", escape_controls(loca_c.infile).c_str(),
              modified_date(loca_c.infile), t_start, condor_version);
  std::fflush(stdout);
  return ready ? 1 : 0;
}
