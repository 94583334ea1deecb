/*
 * Turns a caption into pixels in stages that depend on each other: line breaks are normalised, the
 * text is split into placed pieces, and the pieces become either grid-fitted strings or one filled
 * outline, as ui_font_needs_grid_fit decides. Everything is painted into a private layer, halo
 * first and caption last, and the layer reaches the target in a single copy at the end. The public
 * drawing calls differ only in how they choose the halo before they meet in draw_text. The label
 * painter at the end draws its caption through the same route and adds a frame or glow around it.
 */
#include "skin/controls/paint/item_text.h"

#include "skin/controls/paint/state_steps.h"
#include "skin/controls/paint/text_lines.h"

#include "skin/controls/paint/item_drawing.h"
#include "skin/core/startup/globals.h"
#include "skin/core/startup/skin_kit.h"

#include <cmath>

namespace {

// Sizes below 10 pixels are drawn at 12.
int drawn_size(const ItemText& text) {
    // Measuring, string drawing and the outline all take their size from here, so they agree. A
    // size of 9, 0 or below gives 12, while 10 stays 10.
    return text.font_size < 10 ? 12 : text.font_size;
}

// The bits can be combined; with none set the result is 0, GDI+'s regular style.
INT font_style(const ItemText& text) {
    return (text.bold ? Gdiplus::FontStyleBold : 0) | (text.underline ? Gdiplus::FontStyleUnderline : 0) |
           (text.strikeout ? Gdiplus::FontStyleStrikeout : 0);
}

// The format is used both to measure lines and to draw them, so a flag changed here moves line
// placement as well as the glyphs. The two alignments carry GDI+'s own numbers: 0 near, 1 centre,
// 2 far.
void prepare_format(GdipStringFormat& format, const ItemText& text) {
    format.string_format_get_generic_default();
    format.set_string_format_align(static_cast<Gdiplus::StringAlignment>(text.align_h));
    format.set_string_format_line_align(static_cast<Gdiplus::StringAlignment>(text.align_v));
    // Trailing spaces count towards a line's width, which shifts centred and far-aligned text, and
    // glyphs may reach past the box instead of being cut or pulled in.
    INT flags = Gdiplus::StringFormatFlagsNoClip | Gdiplus::StringFormatFlagsMeasureTrailingSpaces |
                Gdiplus::StringFormatFlagsNoFitBlackBox;
    // The line limit lays out only lines that fit the box in full, so a box even slightly too low
    // loses its last line. Without wrapping, a long line simply runs on past the box.
    flags |= text.multi_line ? Gdiplus::StringFormatFlagsLineLimit : Gdiplus::StringFormatFlagsNoWrap;
    if (text.vertical)
        flags |= Gdiplus::StringFormatFlagsDirectionVertical;
    if (text.right_to_left)
        flags |= Gdiplus::StringFormatFlagsDirectionRightToLeft;
    // This call replaces the whole flag set, which is why the flags are gathered first and set
    // once.
    format.set_string_format_flags(flags);
}

// Smoothing serves the filled outline and interpolation serves the halo when it is stretched back.
// The text hint is already in force when text_pieces measures on this layer; the grid-fitted
// branch of draw_text_layer later overrides both hint and smoothing.
void prepare_layer_graphics(GdipGraphics& graphics) {
    graphics.set_smoothing_mode(Gdiplus::SmoothingModeAntiAlias);
    graphics.set_text_rendering_hint(Gdiplus::TextRenderingHintClearTypeGridFit);
    graphics.set_compositing_quality(Gdiplus::CompositingQualityHighSpeed);
    graphics.set_interpolation_mode(Gdiplus::InterpolationModeHighQualityBicubic);
    graphics.set_pixel_offset_mode(Gdiplus::PixelOffsetModeNone);
}

// The pieces a text is laid out in: the whole text in the whole box, or, for a text with line breaks,
// each line in its own box (text_lines.h).
struct TextPiece {
    std::string text;
    Gdiplus::RectF box;
};

// Expects text that has been through plain_line_breaks, as it looks for LF alone. Vertical text
// stays in one piece even with line breaks in it.
std::vector<TextPiece> text_pieces(const GdipGraphics& layer, const ItemText& text, int width, int height) {
    const Gdiplus::RectF area(0, 0, static_cast<float>(width), static_cast<float>(height));
    if (text.vertical || text.text.find('\n') == std::string::npos)
        return {{text.text, area}};
    // Lines are measured top-aligned because place_lines receives the real align_v separately and
    // works it into the boxes; leaving it in the format too would apply the vertical alignment
    // twice.
    ItemText top_aligned = text;
    top_aligned.align_v = 0;
    GdipStringFormat format;
    prepare_format(format, top_aligned);
    GdipFont font;
    font.create_from_family_name(ui_font_name, static_cast<float>(drawn_size(text)), font_style(text),
                                 Gdiplus::UnitPixel);
    std::vector<TextPiece> pieces;
    for (PlacedLine& line :
         place_lines(text.text, area, {layer, font, format, text.multi_line != 0, text.align_v}))
        pieces.push_back({std::move(line.text), line.box});
    return pieces;
}

// The text's outline, for faces drawn without grid fitting.
struct TextOutline {
    GdipFontFamily family;
    GdipPath path;
    TextOutline() = default;
    // The destructor releases the family, so a copy would release the same family a second time.
    TextOutline(const TextOutline&) = delete;
    TextOutline& operator=(const TextOutline&) = delete;
    ~TextOutline() { family.delete_font_family(); }

    // All pieces go into one path, so a single fill paints the whole text and the same outline
    // serves both the effect colour and the text colour.
    void build(const ItemText& text, const std::vector<TextPiece>& pieces, const GdipStringFormat& format) {
        family.create_font_family_from_name(ui_font_name);
        path.create_path(Gdiplus::FillModeAlternate);
        for (const TextPiece& piece : pieces)
            path.add_path_string_i(piece.text, family, drawn_size(text), integer_box(piece.box),
                                   font_style(text), format);
    }
    // Rounded outwards: a line limit would drop a line whose box came out a fraction too low.
    static Gdiplus::Rect integer_box(const Gdiplus::RectF& box) {
        // The far edges are rounded, not the sizes. A box at Y 10.9 with height 12.2 ends at 23.1:
        // the top becomes 10, the bottom 24 and the height 14. Rounding the height alone would
        // give 13 and end at 23, too early.
        const INT x = static_cast<INT>(std::floor(box.X)), y = static_cast<INT>(std::floor(box.Y));
        return Gdiplus::Rect(x, y, static_cast<INT>(std::ceil(box.X + box.Width)) - x,
                             static_cast<INT>(std::ceil(box.Y + box.Height)) - y);
    }
};

// The text in one colour onto the layer: a grid-fitted string two pixels lower, or the filled outline.
void draw_text_layer(GdipGraphics& layer, const ItemText& text, Gdiplus::ARGB colour,
                     const std::vector<TextPiece>& pieces, const GdipStringFormat& format,
                     const TextOutline& outline) {
    GdipSolidBrush brush;
    brush.create_solid_fill(colour);
    if (ui_font_needs_grid_fit == 1) {
        layer.set_text_rendering_hint(Gdiplus::TextRenderingHintAntiAliasGridFit);
        layer.set_smoothing_mode(Gdiplus::SmoothingModeNone);
        GdipFont font;
        font.create_from_family_name(ui_font_name, static_cast<float>(drawn_size(text)), font_style(text),
                                     Gdiplus::UnitPixel);
        // Without a font nothing is added to the layer, and draw_text goes on to copy whatever the
        // layer holds by then.
        if (font.empty())
            return;
        for (const TextPiece& piece : pieces)
            layer.draw_string(
                piece.text, font, brush,
                Gdiplus::RectF(piece.box.X, piece.box.Y + 2.0f, piece.box.Width, piece.box.Height), &format);
        return;
    }
    // Needs an outline that has been built; draw_text builds it under the opposite of the test
    // above, so the two conditions must change together.
    layer.fill_path(brush, outline.path);
}

void draw_text(GdipGraphics& graphics, const ItemRect& rect, const ItemText& given, bool effect) {
    if (given.text.empty() || rect.width <= 0 || rect.height <= 0)
        return;
    // The caller's record is const, so the normalised text goes into a copy that every later step
    // uses in place of the given one.
    ItemText text = given;
    text.text = plain_line_breaks(given.text);

    GdipBitmap layer_bitmap;
    if (!layer_bitmap.create_bitmap(rect.width, rect.height, PixelFormat32bppARGB))
        return;
    GdipGraphics layer;
    layer.get_image_graphics_context(layer_bitmap);
    prepare_layer_graphics(layer);

    // The pieces come before the drawing format, because their number decides its vertical
    // alignment.
    const std::vector<TextPiece> pieces = text_pieces(layer, text, rect.width, rect.height);
    ItemText piece_format = text;
    // A single piece fills the whole box and keeps align_v, leaving its vertical placement to
    // GDI+.
    if (pieces.size() > 1)
        piece_format.align_v = 0; // the lines are placed already
    GdipStringFormat format;
    prepare_format(format, piece_format);
    TextOutline outline;
    if (ui_font_needs_grid_fit != 1)
        outline.build(text, pieces, format);

    if (effect) {
        // This sharp copy is the source of the halo and also stays on the layer beneath it.
        draw_text_layer(layer, text, text.effect_colour, pieces, format, outline);
        // The halo: the effect-coloured text shrunk to a fifth and stretched back over itself.
        const int reduced_width = rect.width / 5, reduced_height = rect.height / 5;
        // The division drops fractions: 100 by 20 shrinks to 20 by 4, but a height of 4 gives 0.
        // The blur is then skipped and only the sharp effect text lies under the caption.
        GdipBitmap reduced;
        if (reduced_width > 0 && reduced_height > 0 &&
            reduced.create_bitmap(reduced_width, reduced_height, PixelFormat32bppARGB)) {
            GdipGraphics shrink;
            shrink.get_image_graphics_context(reduced);
            shrink.set_interpolation_mode(Gdiplus::InterpolationModeHighQualityBicubic);
            shrink.set_pixel_offset_mode(Gdiplus::PixelOffsetModeNone);
            shrink.draw_image_rect_i(layer_bitmap, 0, 0, reduced_width, reduced_height);
            // The context is closed before its bitmap is read as a source, so that all drawing
            // into it is finished.
            shrink.delete_graphics();
            layer.draw_image_rect_i(reduced, 0, 0, rect.width, rect.height);
        }
    }
    // The caption comes last so that it covers the halo.
    draw_text_layer(layer, text, text.text_colour, pieces, format, outline);
    layer.delete_graphics();
    // Source and target have the same size, so the copy does not scale the text.
    graphics.draw_image_rect_rect_i(layer_bitmap, rect.x, rect.y, rect.width, rect.height, 0, 0, rect.width,
                                    rect.height);
}

} // namespace

// Looks one character ahead and drops a CR only if an LF follows: "a\r\nb" becomes "a\nb", while a
// CR at the very end or before another letter is kept.
std::string plain_line_breaks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            out.push_back(text[i]);
    return out;
}

// Ignores text.effect, just as the effect variant does; only draw_text_record lets the record
// choose.
void draw_text_plain(GdipGraphics& graphics, const ItemRect& rect, const ItemText& text) {
    draw_text(graphics, rect, text, false);
}

void draw_text_with_effect(GdipGraphics& graphics, const ItemRect& rect, const ItemText& text) {
    draw_text(graphics, rect, text, true);
}

void draw_text_record(GdipGraphics& graphics, const ItemRect& rect, const ItemText& text) {
    if (text.effect)
        draw_text_with_effect(graphics, rect, text);
    else
        draw_text_plain(graphics, rect, text);
}

void draw_text_gdip(GdipGraphics& graphics, int x, int y, int width, int height, const ItemText& text) {
    draw_text_record(graphics, ItemRect{x, y, width, height}, text);
}

// A size left out becomes 0, which draw_text treats as nothing to draw.
ItemRect make_rect_record(int x, int y, std::optional<int> width, std::optional<int> height) {
    return ItemRect{x, y, width.value_or(0), height.value_or(0)};
}

void paint_label_glow_rect(GdipGraphics& graphics, int x, int y, int width, int height) {
    paint_label_glow(graphics, make_rect_record(x, y, width, height));
}

void redraw_label(GdipGraphics& window_graphics, GdipGraphics& buffer_graphics, const GdipBitmap&,
                  SkinItem& item, int hot, int left_down, int redraw) {
    const ItemRect& box = item.inner_rect;
    paint_item_state(
        window_graphics, buffer_graphics, item, box, redraw,
        [&](GdipGraphics& graphics) {
            if (item.checked)
                paint_label_frame(graphics, 0, 0, box.width, box.height, 1, 50);
            // The callbacks draw with the label's corner as origin, so the text's place is taken
            // relative to inner_rect: a part_rect at x 46 in a box at x 40 starts at 6.
            draw_text_gdip(graphics, item.part_rect.x - box.x, item.part_rect.y - box.y, item.part_rect.width,
                           item.part_rect.height, item.text);
        },
        nullptr, nullptr,
        [&](GdipGraphics& graphics) {
            if (item.disabled || !hot || !item.checked)
                return;
            if (left_down)
                paint_label_frame(graphics, 0, 0, box.width, box.height, 4, 50);
            else
                paint_label_glow_rect(graphics, 0, 0, box.width, box.height);
        });
}
