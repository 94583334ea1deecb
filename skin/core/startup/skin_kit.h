#pragma once
// Initialisation and shutdown of the skinned component, and the process-wide state they fill: GDI+,
// the skin package with its image lists (image_lists.h), the UI font, the default background with its
// theme colours and faded copy, and the cursor table (cursor_table.h). The objects among them are
// globals of globals.h; the plain values are here.
//
// The main window's created handler calls skin_kit_init first thing; its destroyed handler (after
// WM_NCDESTROY, once the skinned window has given back its GDI+ objects) calls skin_kit_shutdown.
#include "gdip/gdip_bitmap.h"
#include "skin/core/startup/globals.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Results of skin_kit_init and skin_kit_shutdown besides the package's own codes (1 to 26).
enum class SkinKitResult : int {
    Ok = 0,
    AlreadyInitialised = 27,
    GdiplusFailed = 29,
    BackgroundUnusable = 30,
    NoUsableFont = 31,
    NotInitialised = 32,
};

struct ThemeColours {
    Gdiplus::ARGB average = 0;  // of the default background
    Gdiplus::ARGB contrast = 0; // white on dark, black on light
    Gdiplus::ARGB inverse = 0;  // of the contrast colour
};

extern int kit_initialised;
extern ULONG_PTR gdiplus_token;
extern ULONG_PTR gdiplus_token_copy; // kept by gdiplus_start's caller; read by nothing
extern int ui_font_needs_grid_fit;
extern ThemeColours theme_colours;
extern int background_ready_flag; // read by nothing
extern int hover_time_ms;
extern int os_version_code; // read by the message box

// background and package: picture and package bytes; the built-in ones when not given. 0 on success,
// else a SkinKitResult or, when the package cannot be opened, its store error code.
int skin_kit_init(const std::optional<std::vector<std::uint8_t>>& background = std::nullopt,
                  const std::optional<std::vector<std::uint8_t>>& package = std::nullopt);
// 0, or 32 when the component is not initialised.
int skin_kit_shutdown();

// The theme colours of a background: its average colour, that colour's contrast colour and the
// contrast colour's inverse, the last two opaque.
ThemeColours theme_colours_of(const GdipBitmap& background);
