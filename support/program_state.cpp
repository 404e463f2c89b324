/*
 * Defines the four shared state records once; their defaults come from the member initialisers.
 */
#include "support/program_state.h"

cmndta000_t cmndta000;
cmndta001_t cmndta001;
quendbg00_t quendbg00;
loca_c_t loca_c;
