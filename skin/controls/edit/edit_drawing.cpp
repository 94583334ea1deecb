/*
 * Draws an edit box's text into a temporary bitmap selected into the edit's own DC, then copies
 * the result to the window, the back buffer or a picture of the box. The state shared by all of it
 * is ItemEditState: first_visible fixes the left edge, while anchor and the signed
 * selection_length describe the selection, negative when it runs to the left. draw_edit_text
 * corrects scrolling through clamp_edit_caret before it reads first_visible, whereas draw_edit_box
 * takes the scroll position as it finds it. redraw_edit builds the complete box and calls
 * draw_edit_text for its text. Measuring and drawing use the same DC, so its font has to be
 * selected beforehand.
 */
#include "skin/controls/edit/edit_drawing.h"

#include "skin/controls/paint/item_drawing.h"

#include <algorithm>

namespace {

// DT_NOPREFIX keeps an ampersand visible instead of turning it into an underline, and
// DT_SINGLELINE keeps line breaks in the text from starting a new line.
constexpr UINT edit_text_flags = DT_SINGLELINE | DT_NOPREFIX | DT_EDITCONTROL | DT_NOFULLWIDTHCHARBREAK;

std::int32_t text_length(const ItemEditState& edit) {
    return static_cast<std::int32_t>(edit.shown_text.size());
}

// Characters of text from first that fit into max_extent (at most count).
std::int32_t fitting_chars(HDC dc, const std::wstring& text, std::int32_t first, std::int32_t count,
                           std::int32_t max_extent) {
    const auto length = static_cast<std::int32_t>(text.size());
    // Cutting first before count keeps length - first from going negative, so the pointer and
    // count passed to GDI stay inside the text.
    first = std::clamp(first, 0, length);
    count = std::clamp(count, 0, length - first);
    if (count == 0)
        return 0;
    // Starts at 0 so that a failed measurement reads as nothing fitting.
    INT fit = 0;
    SIZE size{};
    GetTextExtentExPointW(dc, text.c_str() + first, count, max_extent, &fit, nullptr, &size);
    return fit;
}

void draw_chars(HDC dc, const std::wstring& text, std::int32_t first, std::int32_t count, RECT rect) {
    const auto length = static_cast<std::int32_t>(text.size());
    first = std::clamp(first, 0, length);
    // A negative count is passed on as it is: callers use -1, with which DrawTextW draws up to the
    // terminating zero. Other counts are cut to what is left after first.
    if (count >= 0)
        count = std::min(count, length - first);
    if (count == 0 || first == length)
        return;
    DrawTextW(dc, text.c_str() + first, count, &rect, edit_text_flags);
}

// A 32-bit top-down DIB section selected into the edit's DC for one drawing, restored on scope exit.
class TextBitmap {
  public:
    TextBitmap(HDC dc, int width, int height) : dc_(dc), width_(width), height_(height) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        // A negative height makes the rows run from top to bottom, so row 0 is the top line of the
        // text area.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        bitmap_ = CreateDIBSection(dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
        // The DC's former bitmap is remembered because it must be selected again before this one
        // can be deleted. If creation fails the DC stays untouched, and ok() tells the caller not
        // to draw.
        if (bitmap_)
            previous_ = SelectObject(dc, bitmap_);
    }
    TextBitmap(const TextBitmap&) = delete;
    TextBitmap& operator=(const TextBitmap&) = delete;
    ~TextBitmap() {
        if (!bitmap_)
            return;
        // Deselecting comes first: GDI does not delete a bitmap that is still selected into a DC.
        SelectObject(dc_, previous_);
        DeleteObject(bitmap_);
    }
    bool ok() const { return bitmap_ != nullptr; }
    // GDI text clears the alpha byte of the pixels it touches; the text area is opaque, so the whole
    // picture is made opaque before it reaches a buffer that is later blended.
    void make_opaque() {
        // GDI may hold drawing calls back in a batch. Without the flush, text could still land
        // after the loop and clear alpha bytes again.
        GdiFlush();
        // Pixels of 32 bits need no padding at the row ends, so the picture can be walked as one
        // run of width * height values.
        for (int i = 0, n = width_ * height_; i < n; ++i)
            bits_[i] |= 0xFF000000u;
    }

  private:
    HDC dc_;
    int width_, height_;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    // Points into the DIB section's memory and is valid only as long as bitmap_ exists.
    std::uint32_t* bits_ = nullptr;
};

// Copies from the origin of the source DC, where the TextBitmap is still selected, so this must
// run before that object goes out of scope.
void copy_to(const GdipGraphics& graphics, HDC source, int x, int y, int width, int height) {
    if (!graphics.native_handle())
        return;
    HDC dc = graphics.get_dc();
    if (!dc)
        return;
    BitBlt(dc, x, y, width, height, source, 0, 0, SRCCOPY);
    // GDI+ cannot draw on a graphics while its DC is handed out, so the DC is returned right after
    // the copy.
    graphics.release_dc(dc);
}

} // namespace

std::int32_t edit_text_width(HDC dc, const std::wstring& text, std::int32_t first, std::int32_t count) {
    const auto length = static_cast<std::int32_t>(text.size());
    first = std::clamp(first, 0, length);
    count = std::clamp(count, 0, length - first);
    // A negative count has become 0 by now. Callers rely on this when they measure from first to a
    // position left of it: the width is 0.
    if (count == 0)
        return 0;
    SIZE size{};
    // With no pointer for the fitting count GDI ignores the limit of 0 and measures the whole
    // range.
    GetTextExtentExPointW(dc, text.c_str() + first, count, 0, nullptr, nullptr, &size);
    return size.cx;
}

std::int32_t edit_fit_count(HDC dc, const std::wstring& text, std::int32_t first, std::int32_t count,
                            std::int32_t max_extent) {
    return fitting_chars(dc, text, first, count, max_extent);
}

// The caret index and first_visible stay as they are, so dropping a selection neither moves the
// caret nor scrolls.
void clear_edit_selection(ItemEditState& edit) {
    edit.anchor = 0;
    edit.anchor_first_visible = 0;
    edit.selection_length = 0;
    edit.anchor_x = 0;
}

std::int32_t reverse_wide_text(wchar_t* buffer, std::int32_t n) {
    if (!buffer)
        return 0;
    if (n == 0)
        n = static_cast<std::int32_t>(wcslen(buffer));
    std::reverse(buffer, buffer + n);
    return 0;
}

// Finds how many characters, counted from the end, fill the text area, and returns where they
// begin. With characters 10 pixels wide, an area of 95 and a text of 20, nine fit, the loop goes
// on to ten, and column 10 is moved to 11 because ten characters need 100 pixels. A text shorter
// than the area gives 0.
std::int32_t edit_caret_column(const SkinItem& item) {
    const ItemEditState& edit = item.edit_state;
    const std::int32_t length = text_length(edit);
    if (length == 0)
        return 0;
    const std::int32_t inner = item.inner_rect.width;
    // No more than visible_chars characters are looked at, which also limits how far left the
    // result can lie.
    const std::int32_t n = std::min(length, std::max(edit.visible_chars, 0));
    // Reversed, so that the extent counts characters from the end of the text.
    std::wstring tail = edit.shown_text.substr(static_cast<std::size_t>(length - n));
    reverse_wide_text(tail.data(), static_cast<std::int32_t>(tail.size()));
    std::int32_t fit = fitting_chars(edit.dc, tail, 0, n, inner);
    // Goes on until the tail reaches the area's width. If the whole tail is narrower, fit ends at
    // n + 1 and is cut back below; the measurement itself never reads beyond the tail.
    while (fit <= n) {
        if (edit_text_width(edit.dc, tail, 0, fit) < inner)
            ++fit;
        else
            break;
    }
    fit = std::min(fit, n);
    std::int32_t column = length - fit;
    // Measured again in reading order; if the characters are wider than the area, one is dropped
    // on the left so the end of the text still shows.
    if (edit_text_width(edit.dc, edit.shown_text, column, fit) > inner)
        ++column;
    return std::max(column, 0);
}

void clamp_edit_caret(SkinItem& item) {
    ItemEditState& edit = item.edit_state;
    const std::int32_t length = text_length(edit);
    if (length == 0) {
        edit.first_visible = 0;
        edit.caret.index = 0;
        clear_edit_selection(edit);
        return;
    }
    edit.first_visible = std::clamp(edit.first_visible, 0, length);
    edit.caret.index = std::clamp(edit.caret.index, 0, length);
    // A caret behind the last character fixes the view by itself: the end of the text is aligned
    // to the right edge.
    if (edit.caret.index == length) {
        edit.first_visible = edit_caret_column(item);
        return;
    }
    // A view scrolled further than the end of the text requires, as after deleting characters, is
    // pulled back so the area fills up again.
    if (edit.first_visible != 0) {
        const std::int32_t end_column = edit_caret_column(item);
        if (end_column != 0 && end_column < edit.first_visible)
            edit.first_visible = end_column;
    }
    // With a selection the view does not follow the caret index; draw_edit_text places the caret
    // from the selection instead.
    if (edit.selection_length != 0)
        return;
    std::int32_t shown = edit.caret.index - edit.first_visible;
    // The caret lies left of the view or more than visible_chars characters into it: its character
    // becomes the first one shown, and the caret goes to the left edge.
    if (shown > edit.visible_chars || shown < 0) {
        edit.first_visible = edit.caret.index;
        SetCaretPos(item.inner_rect.x, item.inner_rect.y);
        return;
    }
    // Scrolls one character at a time until the caret fits. With first_visible 2, caret 12,
    // characters 10 wide and an area of 95, ten characters take 100, so the view moves to 3. It
    // ends at the latest when shown is 0, whose width is 0.
    while (edit_text_width(edit.dc, edit.shown_text, edit.first_visible, shown) > item.inner_rect.width) {
        ++edit.first_visible;
        shown = edit.caret.index - edit.first_visible;
    }
}

void draw_edit_text(GdipGraphics& graphics, SkinItem& item, const DrawEditTextArgs& args) {
    ItemEditState& edit = item.edit_state;
    const ItemRect& inner = item.inner_rect;
    if (!edit.dc || inner.width <= 0 || inner.height <= 0)
        return;
    TextBitmap picture(edit.dc, inner.width, inner.height);
    if (!picture.ok())
        return;
    RECT area{0, 0, inner.width, inner.height};
    // Must come before first_visible is read below, because it may scroll the view.
    clamp_edit_caret(item);
    HDC dc = edit.dc;
    SetBkMode(dc, TRANSPARENT);
    if (item.composed_bitmap) {
        GdipBorrowed<GdipBitmap> composed(item.composed_bitmap);
        // One pixel from the middle supplies the colour for the whole text area. Its channels are
        // taken apart because ARGB and COLORREF store red and blue in opposite order.
        const Gdiplus::ARGB pixel = composed->bitmap_get_pixel(inner.width / 2, inner.height / 2);
        const COLORREF colour = RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
        SetBkColor(dc, colour);
        HBRUSH brush = CreateSolidBrush(colour);
        FillRect(dc, &area, brush);
        DeleteObject(brush);
    }
    SetTextColor(dc, item.text.text_colour);
    const std::int32_t length = text_length(edit);
    const std::int32_t first = edit.first_visible;
    const std::int32_t capacity = edit.visible_chars;
    // With 50 characters, first 10 and capacity 30, 40 remain and 30 are drawn. From first 25 only
    // 25 remain, and -1 draws them to the end.
    const std::int32_t visible = length - first > capacity ? capacity : -1;
    draw_chars(dc, edit.shown_text, first, visible, area);

    const std::int32_t selection = edit.selection_length;
    const std::int32_t anchor = edit.anchor;
    const std::int32_t caret_y = inner.y;
    // Without a selection the caret stays where it is unless the caller asks for it at the anchor.
    if (selection == 0) {
        if (args.caret_at_anchor)
            SetCaretPos(inner.x + edit_text_width(dc, edit.shown_text, first, std::max(0, anchor - first)),
                        caret_y);
    } else {
        // The selected part is drawn a second time over the plain text; the opaque background mode
        // is what covers the characters beneath.
        SetBkMode(dc, OPAQUE);
        SetBkColor(dc, edit.selection_back_colour);
        SetTextColor(dc, edit.selection_text_colour);
        const LONG bottom = edit.caret.height;
        // The selection began left of the view, so its hidden part is subtracted: anchor 3,
        // selection 10 and first 5 leave 8 characters from 5 on. If nothing is left, the width is
        // 0 and the caret goes to the left edge.
        if (selection > 0 && anchor < first) {
            const std::int32_t count = selection - (first - anchor);
            const std::int32_t width = edit_text_width(dc, edit.shown_text, first, count);
            draw_chars(dc, edit.shown_text, first, std::max(count, 0), RECT{0, 0, width, bottom});
            SetCaretPos(inner.x + width, caret_y);
        } else if (selection > 0) {
            const std::int32_t x1 = edit_text_width(dc, edit.shown_text, first, anchor - first);
            const std::int32_t width = edit_text_width(dc, edit.shown_text, anchor, selection);
            draw_chars(dc, edit.shown_text, anchor, selection, RECT{x1, 0, x1 + width, bottom});
            SetCaretPos(inner.x + x1 + width, caret_y);
        } else if (edit.anchor_first_visible == first) {
            // The selection runs to the left and the view has not moved since it began. Anchor 8
            // with selection -3 draws characters 5 to 7 and puts the caret before 5, the moving
            // end.
            const std::int32_t magnitude = -selection;
            const std::int32_t start = std::max(anchor - magnitude, 0);
            const std::int32_t x1 = edit_text_width(dc, edit.shown_text, first, start - first);
            const std::int32_t width = edit_text_width(dc, edit.shown_text, start, anchor - start);
            draw_chars(dc, edit.shown_text, start, anchor - start, RECT{x1, 0, x1 + width, bottom});
            SetCaretPos(inner.x + x1, caret_y);
        } else {
            // The view scrolled since the selection began: it is drawn from the left edge.
            const std::int32_t magnitude = -selection;
            std::int32_t count = 0;
            if (magnitude < capacity) {
                const std::int32_t fit = fitting_chars(dc, edit.shown_text, first, magnitude, inner.width);
                // One character more than fits is drawn, so that the one cut by the right edge is
                // coloured too.
                count = fit < magnitude ? fit + 1 : magnitude;
            } else {
                count = length - first > capacity ? capacity : -1;
            }
            draw_chars(dc, edit.shown_text, first, count, RECT{0, 0, inner.width, bottom});
            SetCaretPos(inner.x, caret_y);
        }
    }
    // Comes after the last text drawing and before the copies, since both orders matter to the
    // alpha bytes that reach the target.
    picture.make_opaque();

    // The target's origin is the corner of the box here, so the text position is made relative to
    // it. This path returns without serving the second target.
    if (args.item_local) {
        copy_to(graphics, dc, inner.x - item.hit_rect.x, inner.y - item.hit_rect.y, inner.width,
                inner.height);
        return;
    }
    copy_to(graphics, dc, inner.x, inner.y, inner.width, inner.height);
    if (args.also_second && args.second)
        copy_to(*args.second, dc, inner.x, inner.y, inner.width, inner.height);
}

void redraw_edit(GdipGraphics& window_graphics, GdipGraphics& buffer_graphics, SkinItem& item,
                 std::int32_t state) {
    const ItemRect& box = item.hit_rect;
    if (box.width <= 0 || box.height <= 0)
        return;
    GdipBitmap picture;
    if (!picture.create_bitmap(box.width, box.height, PixelFormat32bppARGB))
        return;
    {
        // Kept in its own block so that the graphics is finished before the picture is drawn onto
        // the window and the buffer.
        GdipGraphics graphics;
        if (!graphics.get_image_graphics_context(picture))
            return;
        if (item.under_bitmap) {
            GdipBorrowed<GdipBitmap> under(item.under_bitmap);
            graphics.draw_image_rect(*under, 0, 0, static_cast<float>(box.width),
                                     static_cast<float>(box.height));
        }
        // The focused frame is laid over the unfocused one, so state 2 draws two frames and the
        // order matters.
        if (state == 2)
            paint_edit_frame(graphics, 0, 0, box.width, box.height, 1);
        paint_edit_frame(graphics, 0, 0, box.width, box.height, state);
        if (item.image_1) {
            const ItemRect& icon = item.part_rect;
            GdipBorrowed<GdipBitmap> image(item.image_1);
            graphics.draw_image_rect(*image, static_cast<float>(icon.x - box.x),
                                     static_cast<float>(icon.y - box.y), static_cast<float>(icon.width),
                                     static_cast<float>(icon.height));
        }
        // The anchor has just been set to 0, which is why the arguments leave caret_at_anchor off:
        // the caret would otherwise be placed from that 0. The text goes into the picture of the
        // box, hence item_local.
        clear_edit_selection(item.edit_state);
        draw_edit_text(graphics, item, DrawEditTextArgs{nullptr, false, true, false});
    }
    const auto x = static_cast<float>(box.x), y = static_cast<float>(box.y);
    const auto w = static_cast<float>(box.width), h = static_cast<float>(box.height);
    window_graphics.draw_image_rect(picture, x, y, w, h);
    buffer_graphics.draw_image_rect(picture, x, y, w, h);
}

void draw_edit_box(const EditGraphics& graphics, SkinItem& item) {
    ItemEditState& edit = item.edit_state;
    const ItemRect& inner = item.inner_rect;
    if (!edit.dc || inner.width <= 0 || inner.height <= 0)
        return;
    TextBitmap picture(edit.dc, inner.width, inner.height);
    if (!picture.ok())
        return;
    HDC dc = edit.dc;
    RECT area{0, 0, inner.width, inner.height};
    SetBkMode(dc, TRANSPARENT);
    if (item.composed_bitmap) {
        GdipBorrowed<GdipBitmap> composed(item.composed_bitmap);
        const Gdiplus::ARGB pixel = composed->bitmap_get_pixel(inner.width / 2, inner.height / 2);
        HBRUSH brush = CreateSolidBrush(RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF));
        FillRect(dc, &area, brush);
        DeleteObject(brush);
    }
    const std::int32_t length = text_length(edit);
    const std::int32_t first = edit.first_visible;
    const std::int32_t selection = edit.selection_length;
    const std::int32_t anchor = edit.anchor;
    const std::int32_t visible = std::min(length - first, edit.visible_chars);
    const LONG bottom = edit.caret.height;
    // Switches the DC over for everything drawn afterwards, so in the partial case the plain text
    // has to be drawn first.
    auto selected_colours = [&] {
        SetBkMode(dc, OPAQUE);
        SetBkColor(dc, edit.selection_back_colour);
        SetTextColor(dc, edit.selection_text_colour);
    };
    // Everything is selected, as after edit_select_all: one pass in the selection colours is
    // enough, and the caret is not moved. An empty text without a selection also comes here and
    // draws no characters.
    if (selection == length) {
        selected_colours();
        draw_chars(dc, edit.shown_text, first, visible, area);
    } else {
        SetTextColor(dc, item.text.text_colour);
        draw_chars(dc, edit.shown_text, first, visible, area);
        selected_colours();
        if (selection < 0) {
            // selection is negative, so adding it gives the left end: anchor 8 and selection -3
            // start at 5. The caret goes to that end.
            const std::int32_t start = std::max(anchor + selection, 0);
            const std::int32_t a = edit_text_width(dc, edit.shown_text, first, start - first);
            const std::int32_t b = edit_text_width(dc, edit.shown_text, start, anchor - start);
            draw_chars(dc, edit.shown_text, start, anchor - start, RECT{a, 0, a + b, bottom});
            SetCaretPos(inner.x + a, inner.y);
        } else if (first <= anchor) {
            // With first 2, anchor 4 and selection 3, a is the width of characters 2 and 3, and b
            // that of 4 to 6. The caret goes behind 6.
            const std::int32_t a = edit_text_width(dc, edit.shown_text, first, anchor - first);
            const std::int32_t b = edit_text_width(dc, edit.shown_text, anchor, selection);
            draw_chars(dc, edit.shown_text, anchor, selection, RECT{a, 0, a + b, bottom});
            SetCaretPos(inner.x + a + b, inner.y);
        } else if (const std::int32_t k = selection - (first - anchor); k > 0) {
            // The anchor is left of the view, and k counts the selected characters still inside
            // it. If k is not positive, nothing is drawn over the plain text and the caret stays
            // put.
            const std::int32_t a = edit_text_width(dc, edit.shown_text, first, k);
            draw_chars(dc, edit.shown_text, first, k, RECT{0, 0, a, bottom});
            SetCaretPos(inner.x + a, inner.y);
        }
    }
    picture.make_opaque();
    copy_to(graphics.window_graphics, dc, inner.x, inner.y, inner.width, inner.height);
    copy_to(graphics.buffer_graphics, dc, inner.x, inner.y, inner.width, inner.height);
}
