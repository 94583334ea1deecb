/*
 * Turns a failed GDI+ start into token 0, which gdiplus_stop ignores, so a caller can pass on
 * whatever gdiplus_start returned without checking it first.
 */
#include "skin/core/startup/gdiplus_session.h"

#include "gdip/base/gdiplus_api.h"

ULONG_PTR gdiplus_start(std::optional<UINT32> version) {
    Gdiplus::GdiplusStartupInput input;
    input.GdiplusVersion = version.value_or(1);
    input.DebugEventCallback = nullptr;
    input.SuppressBackgroundThread = FALSE;
    input.SuppressExternalCodecs = FALSE;
    ULONG_PTR token = 0;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok)
        return 0;
    return token;
}

void gdiplus_stop(ULONG_PTR token) {
    if (token != 0)
        Gdiplus::GdiplusShutdown(token);
}
