#pragma once
// Calling an item's own draw routine (SkinItem.draw_handler), shared by the renderer and the painters
// that offer their drawing to it.
#include "skin/core/skin_item.h"

#include <cstdint>

// The codes an item's draw routine is told; 102 and 103 mean what the item's kind makes of them.
enum class ItemDrawCode : std::int32_t {
    Paint = 100,
    AnimationPressed = 102,
    AnimationReleased = 103,
    OwnerDraw = 105,
};

// The draw routine: (kind code, item index, rectangle, draw code, native graphics, native bitmap),
// stdcall like every user routine of the component.
using ItemDrawRoutine = std::int32_t(__stdcall*)(std::int32_t kind, std::int32_t index, ItemRect* rect,
                                                 std::int32_t code, void* graphics, void* bitmap);

// 0 without calling anything when routine is 0; otherwise the routine's result.
std::int32_t call_draw_handler(std::uintptr_t routine, std::int32_t kind, std::int32_t index, ItemRect* rect,
                               std::int32_t code, void* graphics, void* bitmap);
