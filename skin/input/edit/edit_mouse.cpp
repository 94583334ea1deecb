/*
 * Turns pointer positions over the edit box into a caret index or a selection by measuring runs of
 * shown_text with the edit's own device context. A click goes to edit_caret_from_point, which
 * drops an existing selection. A drag goes to edit_select_by_drag, which keeps the anchor fixed
 * and moves the signed selection_length and first_visible around it. The drag reads anchor,
 * anchor_x and anchor_first_visible but sets none of them, so they must be in place before the
 * first drag call.
 */
#include "skin/input/edit/edit_mouse.h"

#include "skin/controls/edit/edit_drawing.h"

#include <algorithm>

namespace {

// Tolerance of the double comparisons: a difference this small counts as equal, not as greater.
constexpr double epsilon = 1e-7;

// How many of the count characters before end, nearest first, fit into max_extent.
std::int32_t fit_backwards(HDC dc, const std::wstring& text, std::int32_t end, std::int32_t count,
                           std::int32_t max_extent) {
    // end is limited first because count is then limited by it, which keeps end - count from going
    // below zero.
    const auto length = static_cast<std::int32_t>(text.size());
    end = std::clamp(end, 0, length);
    count = std::clamp(count, 0, end);
    // Measuring runs from the front of a string, so the piece is reversed to put the character
    // nearest end first. With "abcdef", end 4 and count 3, the piece "bcd" is measured as "dcb".
    std::wstring reversed =
        text.substr(static_cast<std::size_t>(end - count), static_cast<std::size_t>(count));
    reverse_wide_text(reversed.data(), count);
    return edit_fit_count(dc, reversed, 0, count, max_extent);
}

} // namespace

void edit_caret_from_point(std::int32_t x, HWND, const EditGraphics& graphics, SkinItem& item) {
    ItemEditState& edit = item.edit_state;
    const ItemRect& inner = item.inner_rect;
    const auto length = static_cast<std::int32_t>(edit.shown_text.size());
    // shown_text may be shorter than the stored scroll position, so the start is limited before it
    // is used as an offset.
    const std::int32_t first = std::clamp(edit.first_visible, 0, length);
    // A point outside the text area counts as its nearest edge. The inner max keeps the upper
    // bound from falling below the lower one, which std::clamp requires.
    const std::int32_t m = std::clamp(x, 0, std::max(inner.width, 0));
    std::int32_t c = edit_fit_count(edit.dc, edit.shown_text, first, length - first, m);
    // A character after the fitted ones exists only when not all of them fit; without this test
    // the c + 1 measurement would run past the end of the text.
    if (c != length - first) {
        // a and b are the boundaries on either side of the pointer. With a = 20 and b = 30, a
        // pointer at 26 is 6 from the left and 4 from the right, so the caret takes the right one.
        const std::int32_t a = edit_text_width(edit.dc, edit.shown_text, first, c);
        const std::int32_t b = edit_text_width(edit.dc, edit.shown_text, first, c + 1);
        // Exactly half-way stays on the left boundary.
        if (static_cast<double>(m - a) - static_cast<double>(b - m) > epsilon)
            ++c;
    }
    std::int32_t p = edit_text_width(edit.dc, edit.shown_text, first, c);
    // Rounding to the right can pass the edge of the text area. At width 100 with boundaries 94
    // and 104, a pointer at 100 picks 104, and this step returns the caret to 94.
    if (p > inner.width && c > 0) {
        --c;
        p = edit_text_width(edit.dc, edit.shown_text, first, c);
    }
    SetCaretPos(inner.x + p, inner.y);
    // c counts from the first visible character, while the caret index counts from the start of
    // the text.
    edit.caret.index = first + c;
    if (edit.selection_length != 0) {
        clear_edit_selection(edit);
        draw_edit_text(graphics.window_graphics, item, DrawEditTextArgs{&graphics.buffer_graphics, true});
    }
}

// selection_length is signed: positive to the right of the anchor, negative to the left. The
// branches cover a pointer right of the anchor, one between the item's left edge and the anchor,
// and one at or beyond that left edge.
void edit_select_by_drag(HWND window, std::int32_t x, SkinItem& item, const EditGraphics& graphics) {
    ItemEditState& edit = item.edit_state;
    const auto length = static_cast<std::int32_t>(edit.shown_text.size());
    if (length == 0 || edit.mode == EditMode::Password)
        return;
    // Hide calls add up in Windows, so this one needs exactly one ShowCaret. The early return
    // stands above it for that reason.
    HideCaret(window);
    const std::int32_t before = edit.selection_length;
    const ItemRect& inner = item.inner_rect;
    const std::int32_t capacity = edit.visible_chars;
    const std::int32_t anchor = edit.anchor;
    const std::int32_t anchor_first = edit.anchor_first_visible;
    auto drawn_from = [&](std::int32_t first) {
        // Limits the count to one view of text, then to what remains after anchor_first, where
        // measuring starts. With length 50, capacity 20, first 10 and anchor_first 40 the result
        // is 10.
        const std::int32_t n = length - first > capacity ? capacity : length - first;
        return std::min(n, length - anchor_first);
    };
    if (x > edit.anchor_x) {
        const double past = static_cast<double>(x) - (inner.x + inner.width);
        if (past > epsilon) {
            const std::int32_t n = drawn_from(edit.first_visible);
            const std::int32_t f = edit_fit_count(edit.dc, edit.shown_text, anchor_first, n, inner.width);
            // The selection grows with the distance past the right edge, by a quarter of the view
            // per pixel: at capacity 20, a pointer 2 pixels outside adds 10 characters.
            const auto selection = static_cast<std::int32_t>(f + past * capacity / 4);
            if (anchor_first + selection > length || anchor_first + selection > length - capacity ||
                selection < 0) {
                // Selected to the end, with the end at the right edge.
                edit.selection_length = length - anchor;
                // Counts back from the end of the text to find how many characters fill the area,
                // so that the last one finishes at the right edge.
                const std::int32_t e =
                    fit_backwards(edit.dc, edit.shown_text, length, std::min(length, capacity), inner.width);
                edit.first_visible = length - e;
            } else {
                edit.selection_length = selection;
                edit.first_visible = anchor_first + selection;
            }
        } else {
            // Back inside the area, the view returns to where it stood at the anchor, undoing any
            // scrolling from further out. With anchor_first 5, anchor 8 and 10 characters up to
            // the pointer, the selection is 5 + 10 - 8 = 7.
            edit.first_visible = anchor_first;
            const std::int32_t n = drawn_from(anchor_first);
            const std::int32_t f = edit_fit_count(edit.dc, edit.shown_text, anchor_first, n, x - inner.x);
            edit.selection_length = anchor_first + f - anchor;
        }
    } else if (x > item.hit_rect.x) {
        edit.first_visible = anchor_first;
        // No more than anchor characters lie before the anchor, and more than one view of them
        // need not be measured.
        const std::int32_t k = std::min(anchor, capacity);
        const std::int32_t f1 = fit_backwards(edit.dc, edit.shown_text, anchor, k, edit.anchor_x - x);
        // f2 is what fits between the anchor and the left text edge. If the pointer is in the
        // margin, f1 can exceed it and the view scrolls by the difference: f1 = 7 and f2 = 5 move
        // first_visible from 12 to 10.
        const std::int32_t f2 = fit_backwards(edit.dc, edit.shown_text, anchor, k, edit.anchor_x - inner.x);
        edit.selection_length = -f1;
        if (f1 > f2)
            edit.first_visible = std::max(0, edit.first_visible - (f1 - f2));
    } else if (edit.first_visible != 0) {
        const std::int32_t k = std::min(anchor, capacity);
        const std::int32_t f = edit_fit_count(edit.dc, edit.shown_text, anchor - k, k, inner.width);
        // Same speed rule as on the right. With f = 10, capacity 8 and a pointer 3 pixels left of
        // the text, t is 16; an anchor at 30 gives first_visible 14 and selection -16.
        double t = f + static_cast<double>(inner.x - x) * capacity / 4;
        if (anchor - t < -epsilon) {
            // The selection cannot reach before the text: with the anchor at 12 and t at 16, t
            // becomes 12 and the view starts at 0.
            t = anchor;
            edit.first_visible = 0;
        } else {
            edit.first_visible = static_cast<std::int32_t>(anchor - t);
        }
        edit.selection_length = -static_cast<std::int32_t>(t);
    }
    // Pointer moves that leave the selection length as it was cost no redraw.
    if (edit.selection_length != before)
        draw_edit_text(graphics.window_graphics, item,
                       DrawEditTextArgs{&graphics.buffer_graphics, true, false, true});
    ShowCaret(window);
}
