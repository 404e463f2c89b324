#include "analysis/recorded_flight_records.h"

rd_ftr_2_t rd_ftr_2;
