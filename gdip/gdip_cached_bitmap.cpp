/*
 * Makes the cached copy through GDI+; the unchecked cast requires that the image wrapper holds a
 * bitmap, not a metafile.
 */
#include "gdip/gdip_cached_bitmap.h"

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

bool GdipCachedBitmap::create_cached_bitmap(const GdipImageObject& bitmap,
                                            const GdipGraphicsObject& graphics) {
    return create_with(GdipCreateCachedBitmap, static_cast<GpBitmap*>(bitmap.native()), graphics.native());
}
