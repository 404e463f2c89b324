#pragma once
// The save commands of the analysis mode's File menu: the checked flight as
// an IGC file (with its clearance paths while they are shown), and the
// rewritten airspace file of the duplicate review. Main thread.

// Asks for the target (proposing "<flight>_PATHS.igc" or "<flight>_LOCAL.igc")
// and writes it; a target that cannot be written gives an error box.
void write_mod_igc();

// Asks for the name of the airspace copy (proposing "<file>_NEW.air") and
// reads the airspace file again with the reader's write flag, which writes
// the copy and the duplicates list. Cancelling writes nothing.
void write_airspace();
