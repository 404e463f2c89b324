/*
 * Holds the one landing-zone table shared by the builder and the list reader.
 */
#include "terrain/landing_zones.h"

lz0000_t lz0000;
