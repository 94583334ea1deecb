#pragma once
// GDI+ start-up and shutdown for the component.
#include <windows.h>

#include <optional>

// GdiplusStartup with version (1 when not given), no debug callback, the background thread and the
// external codecs not suppressed. The token, 0 on failure.
ULONG_PTR gdiplus_start(std::optional<UINT32> version = std::nullopt);
// GdiplusShutdown, unless the token is 0.
void gdiplus_stop(ULONG_PTR token);
