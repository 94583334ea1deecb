/*
 * Starts GDI+ once before the first test and shuts it down after the last, through a GoogleTest
 * environment registered during static initialization.
 */
#include "tests/gdip/gdiplus_session.h"

#include <gtest/gtest.h>

namespace {
class GdiplusSession : public ::testing::Environment {
  public:
    void SetUp() override {
        Gdiplus::GdiplusStartupInput input;
        ASSERT_EQ(Gdiplus::GdiplusStartup(&token_, &input, nullptr), Gdiplus::Ok);
    }
    void TearDown() override { Gdiplus::GdiplusShutdown(token_); }

  private:
    ULONG_PTR token_ = 0;
};

const auto* const g_session = ::testing::AddGlobalTestEnvironment(new GdiplusSession);
} // namespace
