/*
 * Wraps the two callbacks for transform_about_point, with locals captured by reference carrying
 * the first failure from step to step.
 */
#include "gdip/gdip_transform_checked.h"

using Gdiplus::GpStatus;
using Gdiplus::MatrixOrder;

bool transform_about_point_checked(const Gdiplus::PointF& at, std::optional<MatrixOrder> order,
                                   const std::function<GpStatus(float, float, MatrixOrder)>& translate,
                                   const std::function<GpStatus(MatrixOrder)>& transform) {
    int translations = 0;
    GpStatus first_move = Gdiplus::Ok;
    GpStatus failure = Gdiplus::Ok;
    // Each step hands back the first failure so far, which is what the shared pattern stores and returns.
    return transform_about_point(
        at, order,
        [&](float dx, float dy, MatrixOrder o) {
            if (translations++ == 0) {
                first_move = failure = translate(dx, dy, o);
                return failure;
            }
            // A failed first translation moved nothing, so moving back would itself displace the
            // object.
            if (first_move != Gdiplus::Ok)
                return failure;
            const GpStatus back = translate(dx, dy, o);
            // An earlier transform failure outranks the status of the move back, even when that
            // move succeeds.
            return failure != Gdiplus::Ok ? failure : back;
        },
        [&](MatrixOrder o) {
            // Skipped after a failed first translation.
            if (failure == Gdiplus::Ok)
                failure = transform(o);
            return failure;
        });
}
