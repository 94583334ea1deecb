#pragma once
// Storing items and the render painters' dispatch. Every render painter takes (graphics, item, bitmap):
// the graphics to draw into, the stored item (its cache words may be written) and the bitmap under that
// graphics, from which the background under the item is captured. Render painters draw into that
// graphics only; bringing it to the screen is the caller's business.
#include "gdip/gdip_graphics.h"
#include "skin/core/render/item_cache.h"
#include "skin/core/window/skin_item.h"

#include <cstdint>

// Codes passed to an item's draw routine.
enum class ItemDrawCode : std::int32_t {
    Paint = 100,
    ThumbCell1 = 101,
    AnimationPressed = 102,
    AnimationReleased = 103,
    ThumbCell4 = 104,
    OwnerDraw = 105,
};

// An item's draw routine: kind code, item index, rectangle, draw code, native graphics, native bitmap.
using ItemDrawRoutine = std::int32_t(__stdcall*)(std::int32_t kind, std::int32_t index, ItemRect* rect,
                                                 std::int32_t code, Gdiplus::GpGraphics* graphics,
                                                 Gdiplus::GpBitmap* bitmap);

// Calls the routine at address with the other values; 0 without calling when the address is 0.
std::int32_t call_draw_handler(std::uintptr_t address, ItemKind kind, std::int32_t index, ItemRect* rect,
                               ItemDrawCode code, Gdiplus::GpGraphics* graphics, Gdiplus::GpBitmap* bitmap);

// A call to an item's draw routine: what the routine gave back, and the item as the store holds it
// after the call. The routine may add items, which can move every record of the store, or delete this
// one; after the call only `item` may be used, and it is nullptr when the item is gone or its index holds
// another kind now. A record outside any window's store is given back as it was.
struct DrawRoutineCall {
    std::int32_t result = 0;
    SkinItem* item = nullptr;
};
DrawRoutineCall call_item_draw_routine(SkinItem& item, ItemKind reported, ItemRect* rect, ItemDrawCode code,
                                       Gdiplus::GpGraphics* graphics, Gdiplus::GpBitmap* bitmap);

// The render painter of the item's kind (controls, index 8 and above); caption buttons, the frame body,
// the moving item and the reserved kinds draw nothing. An owner-drawn item is offered to its draw
// routine with its hit rectangle and ItemDrawCode::OwnerDraw.
void render_item_by_kind(GdipGraphics& graphics, SkinItem& item, const GdipBitmap& bitmap);
