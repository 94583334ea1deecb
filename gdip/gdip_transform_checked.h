#pragma once
// The _at operations of matrices, pens and gradient brushes: translate to the point, transform, translate
// back (transform_about_point). A failing middle step must not read as success, and must not leave the
// object moved: once the first translation went through, the second still runs to undo it, but the
// result and the last status are those of the first step that failed.

#include "gdip/gdip_object.h"

#include <functional>
#include <optional>

bool transform_about_point_checked(
    const Gdiplus::PointF& at, std::optional<Gdiplus::MatrixOrder> order,
    const std::function<Gdiplus::GpStatus(float, float, Gdiplus::MatrixOrder)>& translate,
    const std::function<Gdiplus::GpStatus(Gdiplus::MatrixOrder)>& transform);
