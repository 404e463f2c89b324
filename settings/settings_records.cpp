/*
 * One instance of each settings record, starting from its member initialisers.
 */
#include "settings/settings_records.h"

quenth00_t quenth00;
quenth01_t quenth01;
quenth02_t quenth02;
loca00_t loca00;
relsh001_t relsh001;
mapmap00_t mapmap00;
mapmap01_t mapmap01;
brelvin01_t brelvin01;
wnd000_t wnd000;
