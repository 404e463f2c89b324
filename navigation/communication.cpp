/*
 * Storage for the telemetry port records and the other-pilot filter records.
 */
#include "navigation/communication.h"

communic_0_t communic_0;
communic_c_t communic_c;
cnb_00_t cnb_00;
cnb_c0_t cnb_c0;
