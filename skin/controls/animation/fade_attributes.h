#pragma once
// The colour matrix every hover fade draws its overlay through.
#include "gdip/gdip_image_attributes.h"

// Identity colour matrix with the alpha scaled to blend / 100; not created (= no attributes) at 100.
void make_fading_attributes(GdipImageAttributes& fade, int blend);
