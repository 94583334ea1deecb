#pragma once
// GdipCustomLineCap: the owner of a native custom line cap, the object a pen's custom start and end
// caps travel in. The pen operations take any wrapper of a native custom line cap.

#include "gdip/base/gdip_object.h"

#include <optional>

class GdipPath;

class GdipCustomLineCap
    : public GdipOwned<Gdiplus::GpCustomLineCap, Gdiplus::DllExports::GdipDeleteCustomLineCap> {
  public:
    bool delete_custom_line_cap() { return delete_native(); }
    // One of fill_path or stroke_path is used; an empty path passes none.
    bool create_custom_line_cap(const GdipPath& fill_path, const GdipPath& stroke_path,
                                Gdiplus::LineCap base_cap, std::optional<float> base_inset = std::nullopt);
};
