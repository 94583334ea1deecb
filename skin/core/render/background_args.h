#pragma once
// Argument records of the background and notification-icon operations of SkinWindow.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

namespace Gdiplus {
class GpImage;
}

struct BackgroundArgs {
    // A GDI+ image, which stays the caller's; given as null it clears the window's own picture.
    std::optional<Gdiplus::GpImage*> picture;
    // With a picture: 0 fits it to the window (faded edges), anything else uses it unchanged. Without
    // one: the background colour, ARGB.
    std::optional<std::uint32_t> colour_or_mode;
    std::int32_t width = 0; // the size a fitted picture is prepared for
    std::int32_t height = 0;
    bool make_default = false; // the picture or colour also becomes the component's default background
};

struct TrayIconArgs {
    std::optional<HICON> icon;      // none: the window's small icon
    std::optional<std::string> tip; // none: the window's title
    std::uintptr_t routine = 0;     // told the icon's callback messages; 0 for none
};
