/*
 * Replaces the clipboard's content with a copy of the text; the old content is lost even if the
 * allocation then fails.
 */
#include "skin/core/window/clipboard.h"

#include <cstring>

void set_clipboard_text(HWND owner_window, const std::string& text) {
    if (!OpenClipboard(owner_window))
        return;
    EmptyClipboard();
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)) {
        if (void* place = GlobalLock(memory)) {
            std::memcpy(place, text.c_str(), text.size() + 1);
            GlobalUnlock(memory);
            // Once accepted, the memory belongs to the system and must not be freed here.
            if (!SetClipboardData(CF_TEXT, memory))
                GlobalFree(memory); // the clipboard did not take it
        } else {
            GlobalFree(memory);
        }
    }
    CloseClipboard();
}
