#include "display/other_pilots_layer_standin.h"

void draw_cunimb() {}
void draw_CN_labels() {}
