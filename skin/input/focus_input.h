#pragma once
// The focused item when the window itself gains or loses the keyboard focus: the item is told, and a
// focused edit shows its focused or unfocused look with its caret.
#include "skin/core/window/skin_window.h"

// True when the window has a focused item that took the news (the window procedure then answers).
bool on_window_focus_gained(SkinWindow& window);
void on_window_focus_lost(SkinWindow& window);
