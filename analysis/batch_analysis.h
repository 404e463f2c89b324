#pragma once
// Batch analysis: many recorded flights checked one after the other into one
// CSV report ("QuenthalerReport_<date and time>.csv", a header, one row per
// flight, then the terrain and waypoint files used). The flights come from
// the command line or, when none is given there, from a multiple-choice
// open dialog. The batch switch quenth02.qbatch is set for the whole run and
// restored after it: the checks then fill no display rows and nobody is
// asked anything (see batch_declines).

#include <span>
#include <string>

// The report name proposed for a run started at the wall clock's now.
std::string batch_report_name();

// nfil: flights given on the command line (0: choose them in the dialog);
// on return the flights processed. args: the command line by position (0
// the program), the flights being args[na_fil .. na_fil + nfil - 1]. A
// report not chosen returns at once; a report that cannot be created is
// reported and the save dialog offered again.
void qh_batch(int& nfil, int na_fil, std::span<const std::string> args);
