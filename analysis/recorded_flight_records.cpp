/*
 * Holds the storage for the recorded flight's values, its identity texts and the raw header and
 * trailer bytes.
 */
#include "analysis/recorded_flight_records.h"

rd_ftr_2_t rd_ftr_2;
rd_ftr_c_t rd_ftr_c;
rd_ftr_h_t rd_ftr_h;
