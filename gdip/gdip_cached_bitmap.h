#pragma once
// GdipCachedBitmap: a copy of a bitmap prepared for one graphics' device, for fast repeated drawing.

#include "gdip/base/gdip_native_kinds.h"
#include "gdip/base/gdip_object.h"

class GdipCachedBitmap
    : public GdipOwned<Gdiplus::GpCachedBitmap, Gdiplus::DllExports::GdipDeleteCachedBitmap> {
  public:
    bool delete_cached_bitmap() { return delete_native(); }
    // bitmap: a wrapper holding a GDI+ bitmap; graphics: the target the copy is made for.
    bool create_cached_bitmap(const GdipImageObject& bitmap, const GdipGraphicsObject& graphics);
};
