/*
 * Defines the one instance of each form-model record, constructed once at start-up.
 */
#include "setup/form_records.h"

frm000_t frm000;
frm999_t frm999;
frmc00_t frmc00;
frmc01_t frmc01;
frmi01_t frmi01;
frmi02_t frmi02;
frmi03_t frmi03;
frmt01_t frmt01;
