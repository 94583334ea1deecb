// Adding image boxes, edits and navigation tiles, and laying them out again.
#include "skin/controls/add/box_control_args.h"
#include "skin/controls/add/box_layout.h"
#include "skin/core/window/text_style.h"
#include "skin/core/render/colour.h"
#include "skin/core/startup/globals.h"
#include "skin/core/render/picture_loader.h"
#include "skin/core/startup/skin_kit.h"
#include "skin/core/window/skin_window.h"

#include <algorithm>
#include <cmath>

namespace {

// The picture as a native image the item holds, or 0 when the bytes are no picture.
Gdiplus::GpImage* load_item_picture(const std::vector<std::uint8_t>& bytes) {
    GdipBitmap picture = load_picture_from_bytes(bytes);
    // detach takes the image out of the local wrapper, which would otherwise dispose of it on
    // return.
    return picture.empty() ? nullptr : static_cast<Gdiplus::GpImage*>(picture.detach());
}

// Side in pixels of the square an edit's icon is drawn in. A given flag decides alone: 0 means 16,
// anything else 24. Without it the picture decides: 22 by 22 gives 16, 23 by 10 gives 24.
int picture_size(Gdiplus::GpImage* picture, std::optional<std::int32_t> large) {
    if (large)
        return *large != 0 ? 24 : 16;
    GdipBorrowed<GdipBitmap> image(picture);
    return image->get_image_width() > 22 || image->get_image_height() > 22 ? 24 : 16;
}

// The text area of an edit: inside its frame, right of its icon when it has one.
void lay_out_edit(SkinItem& item, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
    // At the minimum of 16 by 16 the insets below leave 8 by 11 in the metro look and 0 by 8
    // otherwise, so neither side goes negative before an icon takes its share.
    width = std::max(width, 16);
    height = std::max(height, 16);
    item.hit_rect = ItemRect{x, y, width, height};
    item.inner_rect = metro_look == 1 ? ItemRect{x + 4, y + 2, width - 8, height - 5}
                                      : ItemRect{x + 8, y + 4, width - 16, height - 8};
    ItemRect& icon = item.part_rect;
    // The icon's size must already be in part_rect, since only its position is computed here. A
    // zero size counts as no icon.
    if (item.image_1 && icon.width != 0 && icon.height != 0) {
        icon.x = item.inner_rect.x;
        icon.y = y + (height - icon.height) / 2;
        // The text gives up the icon's width and a 2-pixel gap. Outside the metro look, an edit at
        // x 10 and 100 wide has its text at 18, 84 wide; a 16-pixel icon makes that 36 and 66.
        item.inner_rect.x += icon.width + 2;
        item.inner_rect.width -= icon.width + 2;
    }
}

// The text area moved down by the vertical alignment, the caret's height from its top. A moved or
// resized edit is placed again, so its text sits where it sits in an edit added there.
void place_edit_text(SkinItem& item) {
    // Needs an inner_rect fresh from lay_out_edit and a measured caret height. Run twice on the
    // same rectangle, the centred case would shift the text again.
    ItemRect& area = item.inner_rect;
    // Limited to the area's height, so the shifts below cannot be negative when the font is taller
    // than the edit.
    const std::int32_t caret = std::min(item.edit_state.caret.height, area.height);
    if (item.text.align_v == 1) {
        // An area 22 high with a caret of 14 moves down by 4 and keeps 18, so its bottom edge
        // stays in place.
        const std::int32_t shift = (area.height - caret) / 2;
        area.y += shift;
        area.height -= shift;
    } else if (item.text.align_v == 2) {
        // The same area moves down by 8 and keeps just the caret's 14.
        area.y += area.height - caret;
        area.height = caret;
    }
}

bool to_utf16(const std::string& text, std::wstring& out) {
    out.clear();
    // MultiByteToWideChar reports failure for a zero length, so empty text has to succeed before
    // reaching it.
    if (text.empty())
        return true;
    // The first call measures and the second converts. The byte count is passed explicitly, so the
    // length includes no terminator and out holds exactly the text.
    const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    if (length <= 0)
        return false;
    out.resize(static_cast<std::size_t>(length));
    return MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), out.data(), length) ==
           length;
}

std::int32_t scaled_length(float length, float s) {
    // The cast drops the fraction: 69 at scale 1.5 is 103.5 and becomes 103.
    return static_cast<std::int32_t>(length * s);
}

// Icon above the caption when the tile has an icon, else the caption fills the tile.
void lay_out_tile(SkinItem& item, std::int32_t x, std::int32_t y, float s) {
    auto scaled = [s](float value) { return scaled_length(value, s); };
    item.scale = s;
    item.hit_rect = ItemRect{x, y, scaled(74), scaled(69)};
    // Without an icon inner_rect is left as it was, and part_rect, the caption's place, is the
    // whole tile.
    if (!item.image_1) {
        item.part_rect = item.hit_rect;
        return;
    }
    item.inner_rect = ItemRect{x + scaled(17), y + scaled(4), scaled(40), scaled(40)};
    const ItemRect& icon = item.inner_rect;
    // The caption starts under the icon and ends at the tile's bottom edge. At scale 1 the icon
    // covers y + 4 to y + 44, and the caption gets 69 - 40 - 4 = 25 pixels, down to y + 69.
    item.part_rect =
        ItemRect{x, icon.y + icon.height, item.hit_rect.width,
                 static_cast<std::int32_t>(static_cast<float>(item.hit_rect.height - icon.height) - 4 * s)};
}

} // namespace

std::int32_t SkinWindow::add_image_box(const ImageBoxArgs& args) {
    SkinItem item;
    item.kind = ItemKind::ImageBox;
    item.image_1 = load_item_picture(args.picture);
    if (args.hot_picture)
        item.image_2 = load_item_picture(*args.hot_picture);
    if (args.pressed_picture)
        item.image_3 = load_item_picture(*args.pressed_picture);
    if (args.disabled_picture)
        item.image_4 = load_item_picture(*args.disabled_picture);
    const std::int32_t mode = args.picture_mode.value_or(1);
    // An omitted mode is 1, but a given mode other than 0 or 1 falls back to 0.
    item.style = mode == 0 || mode == 1 ? mode : 0;
    item.hit_rect = ItemRect{args.x, args.y, args.width, args.height};
    item.state = 1;
    if (args.disabled.value_or(0) != 0) {
        item.disabled = *args.disabled;
        item.state = 4;
    }
    item.visible = args.visible.value_or(1);
    item.opacity = 100;
    item.events.handlers_present = 1;
    item.index = next_item_index(false);
    return set_item(item.index, item);
}

// An index without an item is ignored, and the result is 1 either way.
std::int32_t SkinWindow::set_image_box_rect(std::int32_t index, std::int32_t x, std::int32_t y,
                                            std::int32_t width, std::int32_t height) {
    if (SkinItem* item = item_at(index))
        item->hit_rect = ItemRect{x, y, width, height};
    return 1;
}

// The order matters: the icon's size feeds the layout, the font must be selected before the caret
// is measured, and the caret's height places the text. The item is stored only once its text has
// converted; before that, a failure releases what was created and returns 0.
std::int32_t SkinWindow::add_edit(const EditArgs& args) {
    SkinItem item;
    item.kind = ItemKind::Edit;
    // The default sets the four character-class bits read below, so every class is allowed. A
    // given style replaces it whole, and a class whose bit is missing is then refused.
    const std::uint32_t style = args.text_style.value_or(0xF000);
    if (args.icon) {
        // An icon that does not decode is no error: the edit is laid out without one.
        if (Gdiplus::GpImage* icon = load_item_picture(*args.icon)) {
            item.image_1 = icon;
            const int size = picture_size(icon, args.large_icon);
            item.part_rect = ItemRect{0, 0, size, size};
        }
    }
    lay_out_edit(item, args.x, args.y, args.width, args.height);

    item.state = 1;
    if (args.disabled.value_or(0) != 0) {
        item.disabled = *args.disabled;
        item.state = 4;
    }
    item.visible = args.visible.value_or(1);

    ItemEditState& edit = item.edit_state;
    const EditMode mode = args.mode.value_or(EditMode::Normal);
    edit.mode = mode;
    item.text.text = args.text.value_or(std::string());
    item.text.text_colour = args.text_colour.value_or(0);
    edit.selection_text_colour = args.selection_text_colour.value_or(0xFFFFFF);
    edit.selection_back_colour = args.selection_colour.value_or(0xFF8800);
    edit.max_length = args.max_length.value_or(0x3FFF);
    apply_text_style(item.text, style);
    edit.allow_digits = (style & 0x1000) ? 1 : 0;
    edit.allow_letters = (style & 0x2000) ? 1 : 0;
    edit.allow_other = (style & 0x8000) ? 1 : 0;
    edit.allow_double_byte = (style & 0x4000) ? 1 : 0;

    // This memory device context stays with the item together with the font selected into it; here
    // it serves to measure text.
    edit.dc = CreateCompatibleDC(nullptr);
    SetBkMode(edit.dc, TRANSPARENT);
    item.text.font_size = std::max(args.font_size.value_or(0), 12);
    // A negative height asks for character height without internal leading. The size counts pixels
    // at 96 dpi and is scaled to the device: 12 at 120 dpi gives -15.
    edit.font = CreateFontA(-MulDiv(item.text.font_size, GetDeviceCaps(edit.dc, LOGPIXELSY), 96), 0, 0, 0,
                            item.text.bold ? FW_BOLD : FW_NORMAL, FALSE, item.text.underline ? TRUE : FALSE,
                            item.text.strikeout ? TRUE : FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, PROOF_QUALITY, DEFAULT_PITCH, ui_font_name.c_str());
    // Before this the context holds its default font, and the "|" would be measured in that.
    SelectObject(edit.dc, edit.font);

    // The caret is as high as a "|" of the font, but never higher than the text area.
    SIZE bar{};
    GetTextExtentExPointA(edit.dc, "|", 1, 0, nullptr, nullptr, &bar);
    ItemRect& area = item.inner_rect;
    // Holds the width of the "|" for the moment; visible_chars is computed from it, then it is
    // reset to 0 as the caret's starting position.
    edit.caret.index = bar.cx;
    edit.caret.height = std::min<std::int32_t>(bar.cy, area.height);
    place_edit_text(item);
    // Set after apply_text_style, so these override any horizontal alignment or line mode taken
    // from the style.
    item.text.align_h = 0;
    item.text.multi_line = 1;
    // A font without a measurable "|" shows no characters rather than dividing by zero.
    edit.visible_chars = edit.caret.index > 0 ? item.hit_rect.width / edit.caret.index : 0;
    edit.caret.index = 0;

    bool converted = true;
    if (mode == EditMode::Password) {
        // The entered text moves to real_text, and both displayed forms become asterisks, one per
        // UTF-16 unit: "abc" is shown as "***". The mask is sized from the converted text, so a
        // double-byte character that converts to one unit gets one asterisk, not two.
        converted = to_utf16(item.text.text, edit.real_text);
        if (converted) {
            item.text.text.assign(edit.real_text.size(), '*');
            converted = to_utf16(item.text.text, edit.shown_text);
        }
    } else {
        converted = to_utf16(item.text.text, edit.shown_text);
    }
    if (!converted) {
        DeleteObject(edit.font);
        DeleteDC(edit.dc);
        if (item.image_1) {
            GdipBitmap icon; // the decoded icon was the edit's own and goes with it
            icon.set_native_handle(item.image_1);
        }
        return 0;
    }
    item.events.handlers_present = 1;
    item.index = next_item_index(false);
    return set_item(item.index, item);
}

std::int32_t SkinWindow::set_edit_rect(std::int32_t index, std::int32_t x, std::int32_t y, std::int32_t width,
                                       std::int32_t height) {
    if (SkinItem* item = item_at(index)) {
        // Rebuilds inner_rect from the new rectangle, which undoes the earlier vertical shift
        // before place_edit_text applies it anew.
        lay_out_edit(*item, x, y, width, height);
        place_edit_text(*item);
    }
    return 1;
}

std::int32_t SkinWindow::add_navigation_tile(const NavigationTileArgs& args) {
    SkinItem item;
    item.kind = ItemKind::NavigationTile;
    // A scale outside 0.5 to 1.5 is not clamped but replaced: 2.0 gives 1.0.
    const float s = args.scale && *args.scale >= 0.5f && *args.scale <= 1.5f ? *args.scale : 1.0f;
    item.image_1 = load_item_picture(args.icon);
    // The other two pictures are loaded only with a usable icon, since a tile without one is laid
    // out as caption alone.
    if (item.image_1) {
        item.image_2 = load_item_picture(args.checked_picture);
        item.image_3 = load_item_picture(args.other_picture);
    }
    lay_out_tile(item, args.x, args.y, s);
    item.visible = args.visible.value_or(1);
    item.disabled = args.disabled;
    item.checked = args.checked;
    item.text.text = args.text;
    item.text.text_colour = args.text_colour ? colour_to_argb(*args.text_colour) : theme_colours.contrast;
    item.text.effect_colour =
        args.effect_colour ? colour_to_argb(*args.effect_colour) : theme_colours.inverse;
    item.text.font_size = args.font_size;
    apply_text_style(item.text, args.text_style.value_or(static_cast<std::uint32_t>(TextStyle::Centre)));
    // Packs two 16-bit halves: high 1 and low 2 give 0x00010002. The mask keeps the sign bits of a
    // negative low half out of the high half.
    item.style = static_cast<std::int32_t>((static_cast<std::uint32_t>(args.style_high) << 16) |
                                           (static_cast<std::uint32_t>(args.style_low) & 0xFFFF));
    item.index = next_item_index(false);
    return set_item(item.index, item);
}

std::int32_t SkinWindow::set_navigation_tile_rect(std::int32_t index, std::int32_t x, std::int32_t y,
                                                  std::int32_t width, std::int32_t height) {
    if (SkinItem* item = item_at(index)) {
        // The size the tile's scale gave it keeps that scale: taken back from the size cut to whole
        // pixels, the scale would come out smaller, and the tile would shrink with every move.
        float s = item->scale;
        // At scale 0.75 the tile is 55 by 51, and asking for that size keeps 0.75. Another size is
        // averaged into one scale, so the tile keeps its proportions rather than the exact
        // request: 148 by 69 gives (2 + 1) / 2 = 1.5, a tile of 111 by 103.
        if (width != scaled_length(74, s) || height != scaled_length(69, s))
            s = (static_cast<float>(width) / 74.0f + static_cast<float>(height) / 69.0f) / 2.0f;
        lay_out_tile(*item, x, y, s);
    }
    return 1;
}

std::int32_t SkinWindow::add_group_box(const GroupBoxArgs& args) {
    SkinItem item;
    item.kind = ItemKind::GroupBox;
    if (args.icon)
        item.image_1 = load_item_picture(*args.icon);
    item.visible = args.visible.value_or(1);
    item.disabled = args.disabled.value_or(0);
    item.hit_rect = ItemRect{args.x, args.y, std::max(args.width, 24), std::max(args.height, 24)};
    item.text.text = args.text.value_or(std::string());
    item.text.text_colour = args.text_colour ? colour_to_argb(*args.text_colour) : theme_colours.contrast;
    item.text.effect_colour =
        args.effect_colour ? colour_to_argb(*args.effect_colour) : theme_colours.inverse;
    item.text.font_size = args.font_size.value_or(12);
    apply_text_style(item.text, args.text_style.value_or(0));
    const std::int32_t look = args.frame_look.value_or(0);
    // Looks above 10 fall back to 0.
    item.style = look > 10 ? 0 : look;
    item.list_mode = args.caption_framed.value_or(0);
    // Comes after the rectangle, text, font size and style are set, because the caption is laid
    // out from the item.
    layout_group_box_text(item, 16, true);
    item.index = next_item_index(false);
    return set_item(item.index, item);
}

std::int32_t SkinWindow::set_group_box_rect(std::int32_t index, std::int32_t x, std::int32_t y,
                                            std::int32_t width, std::int32_t height) {
    if (SkinItem* item = item_at(index)) {
        // The same 24-pixel minimum as on adding, so a resize cannot make the box smaller than a
        // new one could be.
        item->hit_rect = ItemRect{x, y, std::max(width, 24), std::max(height, 24)};
        // Measured again: a caption halved to fit a low box would otherwise halve on every move.
        layout_group_box_text(*item, item->anim_rect.width, true);
    }
    return 1;
}

// Empty places of the operation table.
std::int32_t SkinWindow::image_box_stub() {
    return 0;
}
std::int32_t SkinWindow::edit_stub() {
    return 0;
}
std::int32_t SkinWindow::edit_stub_second() {
    return 0;
}
std::int32_t SkinWindow::navigation_tile_stub() {
    return 0;
}
