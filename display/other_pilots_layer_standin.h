#pragma once
// The other pilots' trails and labels on the map; they draw nothing until
// the other pilots' drawing lands.

void draw_cunimb();
void draw_CN_labels();
