/*
 * Drives a list box purely by messages and keeps no copy of the lines, so the control itself is
 * the only store. Filling clears, reserves room, then adds line by line.
 */
#include "form/list_box.h"

#include <vector>

void list_box_clear(HWND list) {
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
}

void list_box_add_item(HWND list, const std::string& text) {
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void list_box_set_items(HWND list, const std::vector<std::string>& lines) {
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    list_box_clear(list);
    size_t bytes = 0;
    for (const std::string& line : lines)
        bytes += line.size() + 1;
    // Reserves text bytes with one terminator per line, so "ab" and "c" ask for 3 + 2 = 5, sparing
    // the control repeated growth.
    SendMessageA(list, LB_INITSTORAGE, lines.size(), static_cast<LPARAM>(bytes));
    for (const std::string& line : lines)
        list_box_add_item(list, line);
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    // Turning redraw back on does not paint what changed meanwhile, so the whole control is
    // invalidated.
    InvalidateRect(list, nullptr, TRUE);
}

std::string list_box_item_text(HWND list, int index) {
    LRESULT length = SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == LB_ERR || length < 0)
        return {};
    // LB_GETTEXTLEN leaves out the terminator that LB_GETTEXT writes, hence the extra byte.
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    LRESULT got =
        SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data()));
    return got == LB_ERR ? std::string() : std::string(buffer.data(), static_cast<size_t>(got));
}

int list_box_selection(HWND list) {
    return static_cast<int>(SendMessageA(list, LB_GETCURSEL, 0, 0));
}

int list_box_count(HWND list) {
    return static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
}
