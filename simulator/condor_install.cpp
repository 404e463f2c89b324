#include "simulator/condor_install.h"

inst00_t inst00;
