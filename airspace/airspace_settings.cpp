/*
 * Defines the one shared instance of each airspace settings struct.
 */
#include "airspace/airspace_settings.h"

as0001_t as0001;
as0002_t as0002;
as0003_t as0003;
as000c_t as000c;
