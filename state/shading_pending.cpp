// TEMPORARY: stand-ins until the start-up's definitions land (see shading_pending.h).
#include "state/shading_pending.h"

#include <cstdio>

int Computing = 0;
int ShadingDone = 0;

void set_message(int level, const char* text) { std::printf("set_message %d %s\n", level, text); }
