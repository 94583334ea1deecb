#pragma once
// What the kit's tests stand on: their own GDI+ session, for making and reading pictures around the
// kit's, and the LZMA library the module start-up maps before anything opens a package. Each test starts
// and ends with the kit shut down.
#include "skin/core/loader/lzma_module.h"
#include "skin/core/startup/gdiplus_session.h"
#include "skin/core/startup/skin_kit.h"

#include <gtest/gtest.h>

class KitSessionTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        session() = gdiplus_start();
        load_lzma_module();
    }
    static void TearDownTestSuite() { gdiplus_stop(session()); }
    void SetUp() override {
        ASSERT_NE(session(), 0u);
        ASSERT_EQ(kit_initialised, 0);
    }
    void TearDown() override {
        if (kit_initialised)
            skin_kit_shutdown();
    }

  private:
    static ULONG_PTR& session() {
        static ULONG_PTR token = 0;
        return token;
    }
};
