/*
 * Holds the definitions of the shared terrain records trn001, trn002 and trn00c.
 */
#include "terrain/terrain_records.h"

trn001_t trn001;
trn002_t trn002;
trn00c_t trn00c;
