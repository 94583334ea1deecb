#pragma once
// List-box operations of the form layer, on ordinary LISTBOX controls.
#include <windows.h>

#include <string>

void list_box_clear(HWND list);
void list_box_add_item(HWND list, const std::string& text);
// The line's text, empty when the index is out of range.
std::string list_box_item_text(HWND list, int index);
// The 0-based selected line, -1 when none.
int list_box_selection(HWND list);
int list_box_count(HWND list);
