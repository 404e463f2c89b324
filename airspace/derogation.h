#pragma once
// Whether a point lies outside every zone of the derogation classes (G and
// GSEC), judged on the zones' boxes only: a point inside or on the box of
// such a zone is in derogation airspace. Outlines, heights, activity and the
// class selection play no part. Landscape metres.

// False when (xx, yy) lies inside or on the box (as_lim rows 1..4) of a zone
// 0 .. nb_zon - 1 of class G or GSEC; true otherwise, also without airspace.
bool notinderog(float xx, float yy);
