#pragma once
// Making the item under the pointer hot from outside a pointer move: after a release, whose leave
// took the hot look away, and when the window takes input again after messages it missed.
#include "skin/core/window/skin_window.h"

#include <cstdint>

// The item becomes hot: its enter reaction (the hover look) and its MouseEnter report; the previous
// hot item is left by the caller. False for the frame parts, which take no enter.
bool enter_item(SkinWindow& window, std::int32_t index, std::int32_t x, std::int32_t y);

// The item under the point becomes hot unless it already is, the previous hot item being left; over
// no item the hot item is left.
void hover_point(SkinWindow& window, std::int32_t x, std::int32_t y);

// The same for where the pointer is now. A window that was disabled or inactive (a modal box ran
// over it) missed the moves and the leave: only the item under the pointer may stay hot.
void hover_from_cursor(SkinWindow& window);
