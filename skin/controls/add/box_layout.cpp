/*
 * Measures a text in pixels with GDI+ and uses the result to place a group box's caption, icon and
 * inner rectangle. Measuring builds a font and format from the item's text settings, each of which
 * the caller may override, then takes either the string's measured bounds or those of its outline,
 * depending on a global font setting. The group box layout reads hit_rect and writes the other
 * three rectangles from it, so hit_rect must be set first. A failed measurement comes back as an
 * empty rectangle, not as an error.
 */
#include "skin/controls/add/box_layout.h"

#include "gdip/base/screen_dc.h"
#include "gdip/gdip_font.h"
#include "gdip/gdip_graphics.h"
#include "gdip/gdip_path.h"
#include "gdip/gdip_string_format.h"
#include "skin/core/startup/globals.h"
#include "skin/core/startup/skin_kit.h"

#include <algorithm>

namespace {

// Codes other than 1 and 2, negative ones included, mean near.
Gdiplus::StringAlignment alignment(std::int32_t code) {
    return code == 1   ? Gdiplus::StringAlignmentCenter
           : code == 2 ? Gdiplus::StringAlignmentFar
                       : Gdiplus::StringAlignmentNear;
}

} // namespace

ItemRect measure_text(const ItemText& text, const MeasureTextArgs& args) {
    if (text.text.empty())
        return {};
    const std::int32_t size = args.font_size.value_or(text.font_size);
    INT style = Gdiplus::FontStyleRegular;
    if (args.bold.value_or(text.bold))
        style |= Gdiplus::FontStyleBold;
    if (args.underline.value_or(text.underline))
        style |= Gdiplus::FontStyleUnderline;
    if (args.strikeout.value_or(text.strikeout))
        style |= Gdiplus::FontStyleStrikeout;
    GdipFontFamily family;
    // A family is deleted only on request; this one is needed only while the font below lives.
    const struct FamilyRelease {
        GdipFontFamily& family;
        ~FamilyRelease() { family.delete_font_family(); }
    } release{family};
    // Declared after release so that it is destroyed first; the family is then deleted after its
    // font, on the early returns too.
    GdipFont font;
    if (size <= 0 || !family.create_font_family_from_name(ui_font_name) ||
        !font.create_font(family, static_cast<float>(size), style, Gdiplus::UnitPixel))
        return {};

    // The added values share no bits, so adding works like or-ing: 0x5804 for a single line,
    // 0x6804 for several.
    INT flags = 0x4804 + (args.multi_line.value_or(text.multi_line) ? 0x2000 : 0x1000);
    if (args.vertical.value_or(text.vertical))
        flags += Gdiplus::StringFormatFlagsDirectionVertical;
    if (args.right_to_left.value_or(text.right_to_left))
        flags += Gdiplus::StringFormatFlagsDirectionRightToLeft;
    GdipStringFormat format;
    if (!format.create_string_format(flags))
        return {};
    format.set_string_format_align(alignment(args.align_h.value_or(text.align_h)));
    format.set_string_format_line_align(alignment(args.align_v.value_or(text.align_v)));

    // GDI+ takes a layout side of 0 as unlimited. With a maximum width, the height is made large
    // enough not to cut ordinary text.
    const Gdiplus::RectF layout(0, 0, static_cast<float>(args.max_width.value_or(0)),
                                args.max_width ? 65536.0f : 0.0f);
    float x = 0, y = 0, width = 0, height = 0;
    if (ui_font_needs_grid_fit == 1) {
        ScreenDc screen;
        GdipGraphics graphics;
        if (!screen.get() || !graphics.create_from_hdc(screen.get()))
            return {};
        // The hint affects the measured widths, so it must be set before measure_string.
        graphics.set_text_rendering_hint(Gdiplus::TextRenderingHintAntiAliasGridFit);
        graphics.set_smoothing_mode(Gdiplus::SmoothingModeAntiAlias);
        Gdiplus::RectF bounds;
        // Without a maximum width no format is passed, so flags and alignment do not count here;
        // the path branch always uses them.
        if (!graphics.measure_string(text.text, font, layout, args.max_width ? &format : nullptr, bounds))
            return {};
        x = bounds.X, y = bounds.Y, width = bounds.Width, height = bounds.Height;
    } else {
        GdipPath path;
        if (!path.create_path(Gdiplus::FillModeAlternate) ||
            !path.add_path_string(text.text, family, size, layout, style, format))
            return {};
        const Gdiplus::Rect bounds = path.get_path_world_bounds_i();
        x = static_cast<float>(bounds.X), y = static_cast<float>(bounds.Y);
        width = static_cast<float>(bounds.Width), height = static_cast<float>(bounds.Height);
    }
    // The width gets one font height as extra room and fractions are cut off: 40.6 measured with a
    // font height of 16 gives 56. The height gets no such addition.
    return ItemRect{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y),
                    static_cast<std::int32_t>(width + font.get_font_height()),
                    static_cast<std::int32_t>(height)};
}

void layout_group_box_text(SkinItem& item, std::int32_t a, bool recompute) {
    const ItemRect& h = item.hit_rect;
    ItemRect& caption = item.part_rect;
    ItemRect& icon = item.anim_rect;
    std::int32_t c = 0;
    if (!item.text.text.empty()) {
        MeasureTextArgs args;
        // Measured as left-aligned; the caption's own alignment is applied to the spare room
        // below.
        args.align_h = 0;
        ItemRect r = measure_text(item.text, args);
        // Without recompute, a caption height already stored is kept and only the width is
        // measured anew.
        if (!recompute && caption.height != 0)
            r.height = caption.height;
        if (h.height < r.height)
            r.height /= 2;
        // Insets of 8 on both sides, then shrunk to the text. For a box at x 0, 200 wide, and a
        // text of 60, 124 is spare: x is 70 when centred and 132 when right-aligned.
        caption = ItemRect{h.x + 8, h.y, h.width - 16, r.height};
        if (r.width < caption.width) {
            const std::int32_t spare = caption.width - r.width;
            if (item.text.align_h == 1)
                caption.x += spare / 2;
            else if (item.text.align_h == 2)
                caption.x += spare;
            caption.width = r.width;
        }
        c = r.height / 2;
        if (!item.image_1) {
            icon = ItemRect{};
        } else if (item.text.align_h != 0) {
            icon = ItemRect{caption.x - a, caption.y + (caption.height - a) / 2, a, a};
        } else {
            // The icon takes the caption's place and pushes it right by a. With a box 200 wide at
            // x 0, a text of 180 and a at 24, the caption starts at 32 and is cut to 160 to end at
            // 192.
            icon = ItemRect{caption.x, caption.y + (caption.height - a) / 2, a, a};
            caption.x += a;
            const std::int32_t right = h.x + h.width - 8;
            if (caption.x + caption.width > right)
                caption.width = right - caption.x;
        }
    } else if (item.image_1) {
        icon = ItemRect{h.x + 8, h.y, a, a};
        c = a / 2;
    } else {
        icon = ItemRect{};
    }
    // The top moves down to the middle of the caption or lone icon while the bottom stays: height
    // 100 with a 16-high caption gives c = 8 and 92 left.
    item.inner_rect = ItemRect{h.x, h.y + c, h.width, h.height - c};
}
