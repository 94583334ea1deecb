#include "skin/msgbox/msgbox_painters.h"

#include "gdip/gdip_font.h"
#include "gdip/gdip_string_format.h"
#include "skin/controls/paint/item_drawing.h"
#include "skin/controls/items/item_store.h"
#include "skin/controls/paint/item_text.h"
#include "skin/controls/paint/text_lines.h"
#include "skin/core/render/draw_guards.h"
#include "skin/core/render/stretch_piece.h"
#include "skin/core/startup/globals.h"
#include "skin/core/render/render.h"
#include "skin/core/startup/skin_kit.h"

#include <algorithm>
#include <cmath>

volatile LONG frame_border_image_lock = 0;
volatile LONG aero_image_lock = 0;
volatile LONG msgbox_icon_image_lock = 0;
const char msgbox_end_mark[] = "…";

namespace {

struct Piece {
    float x, y, w, h, sx, sy, sw, sh;
};

void draw_pieces(GdipGraphics& graphics, const GdipBitmap& image, volatile LONG& flag,
                 const std::vector<Piece>& pieces) {
    NearestNeighbourScope nearest(graphics);
    SpinFlagGuard guard(flag);
    for (const Piece& p : pieces)
        draw_stretched_piece(graphics, image, Gdiplus::RectF(p.x, p.y, p.w, p.h),
                             Gdiplus::RectF(p.sx, p.sy, p.sw, p.sh));
}

bool make_font(const ItemText& text, GdipFont& font) {
    INT style = Gdiplus::FontStyleRegular;
    if (text.bold)
        style |= Gdiplus::FontStyleBold;
    if (text.underline)
        style |= Gdiplus::FontStyleUnderline;
    if (text.strikeout)
        style |= Gdiplus::FontStyleStrikeout;
    const float size = static_cast<float>(text.font_size > 0 ? text.font_size : 12);
    if (!ui_font_name.empty() && font.create_from_family_name(ui_font_name, size, style, Gdiplus::UnitPixel))
        return true;
    // Before the component chose its face: the generic sans-serif family.
    Gdiplus::GpFontFamily* family = nullptr;
    if (Gdiplus::DllExports::GdipGetGenericFontFamilySansSerif(&family) != Gdiplus::Ok || !family)
        return false;
    Gdiplus::GpFont* native = nullptr;
    const Gdiplus::GpStatus status =
        Gdiplus::DllExports::GdipCreateFont(family, size, style, Gdiplus::UnitPixel, &native);
    Gdiplus::DllExports::GdipDeleteFontFamily(family);
    font.set_native_handle(native);
    return status == Gdiplus::Ok && native;
}

Gdiplus::StringAlignment alignment(std::int32_t code) {
    switch (code) {
    case 1:
        return Gdiplus::StringAlignmentCenter;
    case 2:
        return Gdiplus::StringAlignmentFar;
    default:
        return Gdiplus::StringAlignmentNear;
    }
}

bool make_format(const ItemText& text, GdipStringFormat& format) {
    INT flags = 0;
    if (!text.multi_line)
        flags |= Gdiplus::StringFormatFlagsNoWrap;
    if (text.vertical)
        flags |= Gdiplus::StringFormatFlagsDirectionVertical;
    if (text.right_to_left)
        flags |= Gdiplus::StringFormatFlagsDirectionRightToLeft;
    if (!format.create_string_format(flags))
        return false;
    format.set_string_format_align(alignment(text.align_h));
    format.set_string_format_line_align(alignment(text.align_v));
    return true;
}

// A new w x h bitmap with a graphics on it.
struct Scratch {
    GdipBitmap bitmap;
    GdipGraphics graphics;
    Scratch(std::int32_t w, std::int32_t h) {
        if (bitmap.create_bitmap(std::max(w, 1), std::max(h, 1), PixelFormat32bppARGB))
            graphics.get_image_graphics_context(bitmap);
        graphics.set_text_rendering_hint(Gdiplus::TextRenderingHintAntiAlias);
    }
    // A copy of an existing image with a graphics on it.
    explicit Scratch(Gdiplus::GpImage* source) {
        GdipBorrowed<GdipBitmap> borrowed(source);
        if (borrowed->clone_image(bitmap))
            graphics.get_image_graphics_context(bitmap);
        graphics.set_text_rendering_hint(Gdiplus::TextRenderingHintAntiAlias);
    }
};

// The caption area of a button: right of its icon, three pixels above the bottom.
Gdiplus::RectF caption_area(const SkinItem& item) {
    const float w = static_cast<float>(item.hit_rect.width);
    const float iw = static_cast<float>(item.inner_rect.width);
    return Gdiplus::RectF(iw, 0.0f, w - iw, std::trunc(static_cast<float>(item.hit_rect.height) - 3.0f));
}

// The icon of a button into its own w x h picture; e moves it a pixel up (hot) or down.
void draw_button_icon(GdipGraphics& graphics, const SkinItem& item, std::int32_t e) {
    if (!item.image_1)
        return;
    graphics.draw_native_image_rect_i(item.image_1, item.inner_rect.x - item.hit_rect.x,
                                      item.inner_rect.y + e - item.hit_rect.y, item.inner_rect.width,
                                      item.inner_rect.height);
}

// The button's look in a state into a w x h picture (face, caption, icon).
void draw_button_look(GdipGraphics& graphics, const SkinItem& item, std::int32_t state, std::int32_t e) {
    draw_button_image(graphics, item.hit_rect.width, item.hit_rect.height, state);
    msgbox_draw_text(graphics, item.text, caption_area(item));
    draw_button_icon(graphics, item, e);
}

bool has_line_breaks(const std::string& text) {
    return text.find('\n') != std::string::npos;
}

// The format a text's lines are each laid out with once their block is placed: top-aligned.
bool make_line_format(const ItemText& text, GdipStringFormat& format) {
    ItemText top_aligned = text;
    top_aligned.align_v = 0;
    return make_format(top_aligned, format);
}

// The font and formats a text record is laid out with.
struct TextTools {
    GdipFont font;
    GdipStringFormat format;      // the record's own
    GdipStringFormat line_format; // each line of a text with breaks
    bool ready = false;
    explicit TextTools(const ItemText& text)
        : ready(make_font(text, font) && make_format(text, format) && make_line_format(text, line_format)) {}
};

// The size a text takes laid out in a width as msgbox_draw_text lays it out.
Gdiplus::SizeF laid_out_size(const GdipGraphics& graphics, const TextTools& tools, const ItemText& record,
                             const std::string& text, float width, float height) {
    const Gdiplus::RectF area(0, 0, width, height);
    if (has_line_breaks(text) && !record.vertical)
        return measure_lines(
            text, area, {graphics, tools.font, tools.line_format, record.multi_line != 0, record.align_v});
    Gdiplus::RectF bounds;
    if (!graphics.measure_string(text, tools.font, area, &tools.format, bounds))
        return {0, 0};
    return {bounds.Width, bounds.Height};
}

// The ends of a text's characters in code page 936, where a lead byte takes the next byte with it.
std::vector<std::size_t> character_ends(const std::string& text) {
    std::vector<std::size_t> ends;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        i += byte >= 0x81 && byte <= 0xFE && i + 1 < text.size() ? 2 : 1;
        ends.push_back(i);
    }
    return ends;
}

// See msgbox_fitted_text. An area lower than a line still shows the first one.
std::string fit_text(const GdipGraphics& graphics, const TextTools& tools, const ItemText& record,
                     const Gdiplus::RectF& area) {
    const std::string& text = record.text;
    if (text.empty() || record.vertical)
        return text;
    const auto height_of = [&](const std::string& t) {
        return laid_out_size(graphics, tools, record, t, area.Width, 1.0e7f).Height;
    };
    const float room = std::max(area.Height, height_of(msgbox_end_mark)) + 0.5f;
    if (height_of(text) <= room)
        return text;
    const std::vector<std::size_t> ends = character_ends(text);
    const auto cut = [&](std::size_t count) {
        std::string kept = text.substr(0, count ? ends[count - 1] : 0);
        while (!kept.empty() && (kept.back() == '\r' || kept.back() == '\n'))
            kept.pop_back();
        return kept + msgbox_end_mark;
    };
    // The mark alone fits by the room's measure; the whole text does not.
    std::size_t fits = 0, fails = ends.size();
    while (fails - fits > 1) {
        const std::size_t mid = fits + (fails - fits) / 2;
        (height_of(cut(mid)) <= room ? fits : fails) = mid;
    }
    return cut(fits);
}

} // namespace

SIZE msgbox_measure_text(const ItemText& text, float layout_width) {
    Scratch scratch(1, 1);
    const TextTools tools(text);
    if (text.text.empty() || !tools.ready)
        return {0, 0};
    const Gdiplus::SizeF size = laid_out_size(scratch.graphics, tools, text, text.text, layout_width, 10000);
    return {static_cast<LONG>(std::ceil(size.Width)), static_cast<LONG>(std::ceil(size.Height))};
}

std::string msgbox_fitted_text(const ItemText& text, const Gdiplus::RectF& area) {
    Scratch scratch(1, 1);
    const TextTools tools(text);
    if (!tools.ready)
        return text.text;
    return fit_text(scratch.graphics, tools, text, area);
}

// Not the shared text drawer: the box draws its texts as strings, over an offset glow. A text with line
// breaks is drawn a line at a time (text_lines.h), so blank lines keep their place.
void msgbox_draw_text(GdipGraphics& graphics, const ItemText& text, const Gdiplus::RectF& area) {
    if (text.text.empty())
        return;
    const TextTools tools(text);
    if (!tools.ready)
        return;
    const GdipFont& font = tools.font;
    graphics.set_text_rendering_hint(Gdiplus::TextRenderingHintAntiAlias);
    std::string shown = fit_text(graphics, tools, text, area);
    std::vector<PlacedLine> lines;
    const GdipStringFormat* used = &tools.format;
    if (has_line_breaks(shown) && !text.vertical) {
        lines =
            place_lines(shown, area, {graphics, font, tools.line_format, text.multi_line != 0, text.align_v});
        used = &tools.line_format;
    } else {
        lines.push_back({std::move(shown), area});
    }
    auto draw_lines = [&](const GdipSolidBrush& brush, float dx, float dy) {
        for (const PlacedLine& line : lines)
            graphics.draw_string(
                line.text, font, brush,
                Gdiplus::RectF(line.box.X + dx, line.box.Y + dy, line.box.Width, line.box.Height), used);
    };
    if (text.effect) {
        GdipSolidBrush glow;
        glow.create_solid_fill((text.effect_colour & 0x00FFFFFF) | 0x60000000);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (dx || dy)
                    draw_lines(glow, static_cast<float>(dx), static_cast<float>(dy));
    }
    GdipSolidBrush brush;
    brush.create_solid_fill(text.text_colour);
    draw_lines(brush, 0, 0);
}

// The window frame's own pieces, set in by the 7-pixel margin the box keeps around its frame; unlike the
// window core, the box holds the image's flag while it draws them.
void msgbox_draw_frame_border(GdipGraphics& graphics, float W, float H) {
    SpinFlagGuard guard(frame_border_image_lock);
    graphics.translate_world_transform(7, 7);
    draw_frame_border(graphics, W - 14, H - 14);
    graphics.translate_world_transform(-7, -7);
}

void msgbox_draw_aero_frame(GdipGraphics& graphics, float W, float H) {
    draw_pieces(graphics, imagelist_Aero, aero_image_lock,
                {{0, 0, 13, 15, 0, 0, 13, 15},
                 {W - 13, 0, 13, 15, 16, 0, 13, 15},
                 {0, H - 14, 13, 14, 0, 18, 13, 14},
                 {W - 13, H - 14, 13, 14, 16, 18, 13, 14},
                 {13, 0, W - 26, 15, 14, 0, 0.1f, 15},
                 {13, H - 14, W - 26, 14, 14, 18, 0.1f, 14},
                 {0, 15, 13, H - 29, 0, 16, 13, 0.1f},
                 {W - 13, 15, 13, H - 29, 16, 16, 13, 0.1f}});
}

void msgbox_draw_icon(GdipGraphics& graphics, float x, float y, std::uint32_t icon) {
    float cell_x = 144;
    switch (icon) {
    case 32:
        cell_x = 0;
        break;
    case 64:
        cell_x = 48;
        break;
    case 48:
    case 16:
        cell_x = 96;
        break;
    default:
        break;
    }
    draw_pieces(graphics, imagelist_MsgBoxIcon, msgbox_icon_image_lock, {{x, y, 47, 57, cell_x, 0, 47, 57}});
}

// The box's own render painters, not the window's: those draw texts with the outline drawer (the first
// line only under Wine's GDI+; a message has many) and draw a button in its current state where the box
// composes the normal or disabled face its fades start from.
void msgbox_paint_button(GdipGraphics& background_graphics, SkinItem& item, const GdipBitmap& background) {
    const ItemRect& r = item.hit_rect;
    capture_item_background(background, item.under_bitmap, r, 1);
    if (!item.under_bitmap)
        return;
    Scratch look(item.under_bitmap);
    draw_button_look(look.graphics, item, item.disabled ? 4 : 1, 0);
    look.graphics.delete_graphics();
    background_graphics.draw_image_rect_rect_i(look.bitmap, r.x, r.y, r.width, r.height, 0, 0, r.width,
                                               r.height);
    cache_item_bitmap(look.bitmap, item.composed_bitmap, r.width, r.height);
    // Also the look as shown: the running light starts from it before any fade has run.
    cache_item_bitmap(look.bitmap, item.composed_bitmap_2, r.width, r.height);
}

void msgbox_paint_label(GdipGraphics& background_graphics, SkinItem& item, const GdipBitmap& background) {
    const ItemRect& r = item.inner_rect;
    capture_item_background(background, item.under_bitmap, r, 1);
    msgbox_draw_text(background_graphics, item.text,
                     Gdiplus::RectF(static_cast<float>(r.x), static_cast<float>(r.y),
                                    static_cast<float>(r.width), static_cast<float>(r.height)));
}

void msgbox_paint_check_box(GdipGraphics& background_graphics, SkinItem& item, const GdipBitmap& background) {
    const ItemRect& r = item.hit_rect;
    capture_item_background(background, item.under_bitmap, r, 1);
    const std::int32_t by = static_cast<std::int32_t>(r.y + (r.height - 16) * 0.5);
    draw_check_box_image(background_graphics, r.x, by, 21, 16, item.disabled ? 5 : 2);
    if (item.checked)
        draw_check_box_image(background_graphics, r.x, by, 21, 16, item.disabled ? 4 : 3);
    const ItemRect& t = item.inner_rect;
    msgbox_draw_text(background_graphics, item.text,
                     Gdiplus::RectF(static_cast<float>(t.x), static_cast<float>(t.y),
                                    static_cast<float>(t.width), static_cast<float>(t.height)));
}

void msgbox_paint_close_button(GdipGraphics& background_graphics, SkinItem& item,
                               const GdipBitmap& background) {
    const ItemRect& r = item.hit_rect;
    capture_item_background(background, item.under_bitmap, r, 1);
    draw_close_button(background_graphics, item);
    background_graphics.flush(Gdiplus::FlushIntentionSync);
    capture_item_background(background, item.composed_bitmap, r, 1);
}

void msgbox_redraw_check_box(GdipGraphics& canvas_graphics, GdipGraphics& background_graphics,
                             SkinItem& item) {
    if (!item.under_bitmap)
        return;
    GdipBorrowed<GdipBitmap> under(item.under_bitmap);
    const std::int32_t d = static_cast<std::int32_t>((item.hit_rect.height - 16) * 0.5);
    Scratch square(21, 16);
    square.graphics.draw_image_rect_rect_i(*under, 0, 0, 21, 16, 0, d, 21, 16);
    square.graphics.set_interpolation_mode(Gdiplus::InterpolationModeNearestNeighbor);
    // A transition frame may be empty (its first and last steps): nothing to draw then.
    const auto cell = [&](std::int32_t n, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                          const GdipImageAttributes* attributes = nullptr) {
        if (w > 0 && h > 0)
            draw_check_box_image(square.graphics, x, y, w, h, n, attributes);
    };
    cell(item.disabled ? 5 : 2, 0, 0, 21, 16);
    if (item.state == 2 && item.opacity) {
        if (item.opacity == 100) {
            cell(6, 0, 0, 21, 16);
        } else {
            GdipImageAttributes attributes;
            make_alpha_attributes(attributes, static_cast<float>(item.opacity) * 0.01f);
            cell(6, 0, 0, 21, 16, &attributes);
        }
    }
    const std::int32_t n = item.anim_step;
    if (item.checked) {
        if (item.disabled) {
            item.anim_step = 0;
            cell(4, 0, 0, 21, 16);
        } else if (n == 9 || !item.animating) {
            cell(3, 0, 0, 21, 16);
        } else {
            cell(1, static_cast<std::int32_t>(10.5f - (n - 1) * 1.5f), 8 - n, (n - 1) * 3, n * 2);
        }
    } else if (item.disabled) {
        item.anim_step = 0;
    } else if (item.animating) {
        if (n == 1)
            cell(1, 0, 0, 21, 16);
        else
            cell(1, static_cast<std::int32_t>((n - 2) * 1.5f), n - 2, 21 - (n - 2) * 3, 16 - (n - 2) * 2);
    }
    square.graphics.delete_graphics();
    const std::int32_t sy = static_cast<std::int32_t>(item.hit_rect.y + (item.hit_rect.height - 16) * 0.5);
    canvas_graphics.draw_image_i(square.bitmap, item.hit_rect.x, sy);
    background_graphics.draw_image_i(square.bitmap, item.hit_rect.x, sy);
}

void msgbox_redraw_button(GdipGraphics& canvas_graphics, SkinItem& item) {
    if (!item.composed_bitmap)
        return;
    const std::int32_t w = item.hit_rect.width, h = item.hit_rect.height;
    Scratch look(item.composed_bitmap);
    if (item.opacity) {
        GdipImageAttributes attributes;
        const bool faded = item.opacity != 100;
        if (faded)
            make_alpha_attributes(attributes, static_cast<float>(item.opacity) * 0.01f);
        Scratch face(w, h);
        draw_button_look(face.graphics, item, item.state, item.state == 2 ? -1 : 1);
        face.graphics.delete_graphics();
        look.graphics.draw_image_rect_rect_i(face.bitmap, 0, 0, w, h, 0, 0, w, h, Gdiplus::UnitPixel,
                                             faded ? &attributes : nullptr);
    }
    look.graphics.delete_graphics();
    canvas_graphics.draw_image_rect_rect_i(look.bitmap, item.hit_rect.x, item.hit_rect.y, w, h, 0, 0, w, h);
    cache_item_bitmap(look.bitmap, item.composed_bitmap_2, w, h);
}

// Not the window's close-button painter: the fade draws from the box's own copy of the image. The hot and
// pressed cells are 46.5 px wide, as the window's painter draws them; the skin's close tab ends short of
// that in every state, so the button's last columns keep the normal cell.
void msgbox_redraw_close_button(GdipGraphics& canvas_graphics, const GdipBitmap& close_image,
                                GdipGraphics& background_graphics, SkinItem& item, bool clear_first) {
    if (!item.composed_bitmap)
        return;
    const std::int32_t w = item.hit_rect.width, h = item.hit_rect.height;
    Scratch look(item.composed_bitmap);
    {
        NearestNeighbourScope nearest(look.graphics);
        if (item.opacity) {
            GdipImageAttributes attributes;
            const bool faded = item.opacity != 100;
            if (faded)
                make_alpha_attributes(attributes, static_cast<float>(item.opacity) * 0.01f);
            constexpr float hot_close_cell_width = 46.5f;
            const float sx = item.state == 2 ? 49.0f : 98.0f;
            look.graphics.draw_image_rect_rect(close_image, 0, 0, hot_close_cell_width, 22, sx, 0,
                                               hot_close_cell_width, 22, Gdiplus::UnitPixel,
                                               faded ? &attributes : nullptr);
        }
    }
    if (clear_first) {
        background_graphics.set_clip_rect_i(item.hit_rect.x, item.hit_rect.y, w, h);
        background_graphics.graphics_clear(0);
        background_graphics.reset_clip();
    }
    background_graphics.draw_image_rect_rect_i(look.bitmap, item.hit_rect.x, item.hit_rect.y, w, h, 0, 0, w,
                                               h);
    // The glowing frame's corner over the button's top right.
    look.graphics.draw_image_rect_rect(imagelist_Aero, static_cast<float>(w) - 6.0f, -7.0f, 13, 15, 16, 0, 13,
                                       15);
    look.graphics.delete_graphics();
    canvas_graphics.draw_image_rect_rect_i(look.bitmap, item.hit_rect.x, item.hit_rect.y, w, h, 0, 0, w, h);
}

void msgbox_draw_text_label(GdipGraphics& canvas_graphics, GdipGraphics& background_graphics, SkinItem& label,
                            bool translucent) {
    if (!label.under_bitmap)
        return;
    const ItemRect& r = label.inner_rect;
    GdipBorrowed<GdipBitmap> under(label.under_bitmap);
    Scratch picture(label.under_bitmap);
    if (label.visible && !label.text.text.empty())
        msgbox_draw_text(picture.graphics, label.text,
                         Gdiplus::RectF(0, 0, static_cast<float>(r.width), static_cast<float>(r.height)));
    picture.graphics.delete_graphics();
    if (translucent) {
        background_graphics.set_clip_rect_i(r.x, r.y, r.width, r.height);
        background_graphics.graphics_clear(0);
        background_graphics.reset_clip();
    }
    canvas_graphics.draw_image_rect_rect_i(picture.bitmap, r.x, r.y, r.width, r.height, 0, 0, r.width,
                                           r.height);
    background_graphics.draw_image_rect_rect_i(picture.bitmap, r.x, r.y, r.width, r.height, 0, 0, r.width,
                                               r.height);
}
