#pragma once
// Editing keys of the drawn edit box: caret moves, keyboard selection, Home/End, deleting, select-all,
// copy, paste, cut and one-level undo.
#include "gdip/gdip_graphics.h"
#include "skin/core/window/skin_item.h"

#include <string>

void edit_handle_key(HWND window, WPARAM key, SkinItem& item, GdipGraphics& window_graphics,
                     GdipGraphics& buffer_graphics);

// The clipboard's CF_TEXT text; empty when there is none.
std::string get_clipboard_text(HWND owner);
