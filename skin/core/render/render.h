#pragma once
// The renderer's stages and the painters of a skinned window's own frame: the border, the caption
// band, the caption buttons and the size grip. They draw into a back buffer only; the paint handler
// brings the buffer to the screen.
#include "gdip/gdip_graphics.h"
#include "skin/core/window/skin_item.h"

#include <windows.h>

#include <cstdint>
#include <optional>

// What the window's draw hook is asked around each layer of a render; a result of 1 at Background,
// Frame or Items replaces that layer (its After stage is then not asked), at Region it keeps the
// corners square.
enum class DrawStage : std::int32_t {
    Begin = 1,
    Background = 2,
    AfterBackground = 3,
    Frame = 4,
    AfterFrame = 5,
    Items = 6,
    AfterItems = 7,
    End = 8,
    Region = 9,
};

// The user draw hook: (stage, native graphics of the back buffer, native layer bitmap, native back
// buffer), stdcall like every user routine of the component.
using DrawHook = std::int32_t(__stdcall*)(std::int32_t stage, void* graphics, void* layer, void* buffer);

// Asks the hook at address hook (0: none, the result counts as 0).
std::int32_t ask_draw_hook(std::uintptr_t hook, DrawStage stage, const GdipGraphics& graphics,
                           const GdipBitmap& layer, const GdipBitmap& buffer);

// Taken (0 -> 1, interlocked) while one cell of the shared caption-button images is drawn.
extern volatile LONG caption_button_lock;

// The eight pieces of imagelist_FrameBorder: four corners and four stretched edges, no centre.
void draw_frame_border(GdipGraphics& graphics, float width, float height);
// The caption band of the frame body item, two translucent gradients of the lightened theme colour.
void draw_caption_gradient(GdipGraphics& graphics, const SkinItem& item);
// The caption buttons (codes 1 to 4) from the shared caption-button images; the moving item and any
// other code only keep their background.
void draw_caption_button(GdipGraphics& graphics, SkinItem& item, const GdipBitmap& bitmap);
void draw_close_button(GdipGraphics& graphics, const SkinItem& item);
// imagelist_SizeRegulator scaled into 12 x 12 at (x, y).
void draw_size_grip(GdipGraphics& graphics, float x, float y);

// The colour averaged with white count times (2 when not given); COLORREF in and out.
std::uint32_t lighten_colour(std::uint32_t colour, std::optional<std::int32_t> count = std::nullopt);
// Per colour channel (a + b) >> 1; the top byte is 0.
std::uint32_t average_colour(std::uint32_t a, std::uint32_t b);
