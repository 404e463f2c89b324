#include "navigation/airspace_nearness.h"

// Reports no zone near: both distances are set to no_airspace_distance wherever the glider is.
int near_as(float, float, float, float& hdist, float& vdist) {
  hdist = vdist = no_airspace_distance;
  return 0;
}
