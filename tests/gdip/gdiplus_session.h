#pragma once
// GDI+ runs for the whole test program: the wrappers assume it has been started.

#include "gdip/base/gdiplus_api.h"

#include <cstdint>
#include <string>
#include <vector>

// Skips the current test when status is NotImplemented (a flat function that this GDI+ only stubs).
#define SKIP_IF_NOT_IMPLEMENTED(status)                                                                      \
    do {                                                                                                     \
        if ((status) == Gdiplus::NotImplemented)                                                             \
            GTEST_SKIP() << "this gdiplus.dll does not implement the call (status 6)";                       \
    } while (0)
