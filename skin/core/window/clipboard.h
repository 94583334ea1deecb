#pragma once
#include <windows.h>

#include <string>

// Puts ANSI text on the clipboard (CF_TEXT), owned by owner_window (may be null); nothing when the
// clipboard cannot be opened.
void set_clipboard_text(HWND owner_window, const std::string& text);
