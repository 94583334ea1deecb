#pragma once
// The drawn edit box's text: layout of the visible part, selection, caret placement. The text is the
// only one drawn with GDI, through the edit's own memory DC and font.
#include "gdip/gdip_graphics.h"
#include "skin/core/window/skin_item.h"

#include <cstdint>

struct EditGraphics {
    GdipGraphics& window_graphics;
    GdipGraphics& buffer_graphics;
};

struct DrawEditTextArgs {
    GdipGraphics* second = nullptr; // receives a copy when also_second is set
    bool also_second = false;
    bool item_local = false;      // graphics draws on a picture of the box alone (hit_rect origin)
    bool caret_at_anchor = false; // without a selection the caret goes to the anchor
};

// Width of count characters of text from first, measured on dc; the range is cut to the text.
std::int32_t edit_text_width(HDC dc, const std::wstring& text, std::int32_t first, std::int32_t count);

// How many of count characters of text from first fit into max_extent pixels.
std::int32_t edit_fit_count(HDC dc, const std::wstring& text, std::int32_t first, std::int32_t count,
                            std::int32_t max_extent);

void clear_edit_selection(ItemEditState& edit);
// Keeps the first visible character and the caret inside the text and scrolls so the caret shows.
void clamp_edit_caret(SkinItem& item);
// First visible character with which the end of the text touches the right edge of the text area.
std::int32_t edit_caret_column(const SkinItem& item);
// Reverses n UTF-16 code units in place (n = 0: up to the terminating zero).
std::int32_t reverse_wide_text(wchar_t* buffer, std::int32_t n);

void draw_edit_text(GdipGraphics& graphics, SkinItem& item, const DrawEditTextArgs& args = {});
// Complete repaint of an edit after a focus change: state 2 focused, 1 not.
void redraw_edit(GdipGraphics& window_graphics, GdipGraphics& buffer_graphics, SkinItem& item,
                 std::int32_t state);

// The text rectangle with the selection, caret at the moving end unless everything is selected.
void draw_edit_box(const EditGraphics& graphics, SkinItem& item);
