#pragma once
// The settings program's own checks of a value the form accepted, beyond its
// type and range: what the map or its settings file would otherwise change
// or drop without a word. Messages come in the language of the form shown.

#include <string>

namespace setup_app {

// Input n (from 1) holding ival and rval, as the form model accepted them: 1
// passes; 0 refused with msg. Refused are: an emptied number box (it would
// keep its old value unseen), a value not above 0 while the switch that
// turns it on is ticked (the file keeps the switch only as that value), a
// real with more decimals than the file and the map keep or that the map
// takes as its automatic size, and a coarsest reach-grid step finer than the
// finest. Other inputs pass.
int check_setting_value(int n, int ival, float rval, std::string& msg);

} // namespace setup_app
