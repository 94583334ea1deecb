#pragma once
// List-box operations of the form layer, on ordinary LISTBOX controls.
#include <windows.h>

#include <string>
#include <vector>

void list_box_clear(HWND list);
void list_box_add_item(HWND list, const std::string& text);
// Replaces every line, with the redraw held off while it fills: a shown list box otherwise repaints
// after each line (milliseconds a line under Wine).
void list_box_set_items(HWND list, const std::vector<std::string>& lines);
// The line's text, empty when the index is out of range.
std::string list_box_item_text(HWND list, int index);
// The 0-based selected line, -1 when none.
int list_box_selection(HWND list);
int list_box_count(HWND list);
