/*
 * Compares points and float lists within an absolute tolerance, 0.001 unless the caller passes
 * another. The result is a gtest assertion whose failure message carries the values that differ.
 */
#pragma once
// Small comparisons shared by the drawing-object tests.

#include "gdip/base/gdiplus_api.h"

#include <gtest/gtest.h>

#include <vector>

inline ::testing::AssertionResult points_near(const Gdiplus::PointF& got, const Gdiplus::PointF& want,
                                              float tolerance = 1e-3f) {
    if (std::abs(got.X - want.X) <= tolerance && std::abs(got.Y - want.Y) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << got.X << ", " << got.Y << "), want (" << want.X << ", " << want.Y << ")";
}

inline ::testing::AssertionResult floats_near(const std::vector<float>& got, const std::vector<float>& want,
                                              float tolerance = 1e-3f) {
    // The sizes are compared first because the loop indexes both lists by the size of got. Two
    // empty lists count as equal.
    if (got.size() != want.size())
        return ::testing::AssertionFailure() << "got " << got.size() << " values, want " << want.size();
    for (size_t i = 0; i < got.size(); ++i)
        if (std::abs(got[i] - want[i]) > tolerance)
            return ::testing::AssertionFailure() << "value " << i << " is " << got[i] << ", want " << want[i];
    return ::testing::AssertionSuccess();
}
