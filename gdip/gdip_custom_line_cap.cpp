/*
 * Creates a custom line cap from the native pointers of two paths, with an inset of 0 when the
 * caller gives none.
 */
#include "gdip/gdip_custom_line_cap.h"

#include "gdip/gdip_path.h"

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

bool GdipCustomLineCap::create_custom_line_cap(const GdipPath& fill_path, const GdipPath& stroke_path,
                                               LineCap base_cap, std::optional<float> base_inset) {
    return create_with(GdipCreateCustomLineCap, fill_path.native(), stroke_path.native(), base_cap,
                       base_inset.value_or(0.0f));
}
