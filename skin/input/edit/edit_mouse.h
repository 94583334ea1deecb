#pragma once
// The mouse on the drawn edit box: a click places the caret, a drag selects and scrolls.
#include "skin/controls/edit/edit_engine.h"

// x relative to the text area's left edge; the caret goes to the nearest boundary.
void edit_caret_from_point(std::int32_t x, HWND window, const EditGraphics& graphics, SkinItem& item);
// The selection for the pointer at x (window coordinates) while the left button is held.
void edit_select_by_drag(HWND window, std::int32_t x, SkinItem& item, const EditGraphics& graphics);
