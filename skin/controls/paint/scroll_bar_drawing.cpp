/*
 * Assembles a scroll bar from skin images in two layers: track and arrows are cached in the item
 * as one image, while the thumb is drawn afresh on top at each paint. The item's draw routine is
 * asked first about the track and the thumb and can take over either. As that routine may delete
 * or repaint the item, the code carries on with the record the call gives back. The arrow and
 * thumb functions take a state number that selects the source cell.
 */
#include "skin/controls/paint/scroll_bar_drawing.h"

#include "gdip/gdip_brush.h"
#include "skin/controls/paint/item_drawing.h"
#include "skin/controls/items/item_store.h"
#include "skin/controls/paint/painter_steps.h"
#include "skin/core/render/stretch_piece.h"
#include "skin/core/startup/globals.h"
#include "skin/core/startup/skin_kit.h"

#include <cstdint>

namespace {

// Only the draw routine is told this kind; the item's own kind stays unchanged.
ItemKind reported_kind(const SkinItem& item) {
    return item.list_mode ? ItemKind::ListScrollBar : item.kind;
}

// Relative coordinates suit a bitmap whose corner is the bar's corner: with hit_rect at 200, 50 an
// area at 203, 52 moves to 3, 2. The size is kept.
ItemRect moved(const ItemRect& area, const SkinItem& item, bool relative) {
    if (!relative)
        return area;
    return ItemRect{area.x - item.hit_rect.x, area.y - item.hit_rect.y, area.width, area.height};
}

// Restores the previous interpolation mode on every way out, which matters because the thumb code
// has several early returns. It holds a reference, so the graphics must outlive it.
class NearestPixels {
  public:
    explicit NearestPixels(GdipGraphics& graphics)
        : graphics_(graphics), saved_(graphics.get_interpolation_mode()) {
        graphics_.set_interpolation_mode(Gdiplus::InterpolationModeNearestNeighbor);
    }
    ~NearestPixels() { graphics_.set_interpolation_mode(saved_); }
    NearestPixels(const NearestPixels&) = delete;
    NearestPixels& operator=(const NearestPixels&) = delete;

  private:
    GdipGraphics& graphics_;
    Gdiplus::InterpolationMode saved_;
};

void draw_piece(GdipGraphics& graphics, const GdipBitmap& list, const GdipImageAttributes* attributes,
                float x, float y, float w, float h, float sx, float sy, float sw, float sh) {
    graphics.draw_image_rect_rect(list, x, y, w, h, sx, sy, sw, sh, Gdiplus::UnitPixel, attributes);
}

// Metro thumb colours by state (COLORREF, red in the low byte).
constexpr std::uint32_t metro_thumb[] = {0xD1C7BE, 0xBDB0A3, 0xB2A292, 0xF9F6F2};

// Swaps red and blue and adds the alpha: 0xD1C7BE with alpha 250 becomes 0xFABEC7D1.
Gdiplus::ARGB argb_of(std::uint32_t colour_ref, int alpha) {
    const std::uint32_t r = colour_ref & 0xFF, g = (colour_ref >> 8) & 0xFF, b = (colour_ref >> 16) & 0xFF;
    return (static_cast<std::uint32_t>(alpha) << 24) | (r << 16) | (g << 8) | b;
}

} // namespace

void draw_scroll_bar_background(GdipGraphics& graphics, std::int32_t style, int x, int y, int width,
                                int height) {
    const auto fx = static_cast<float>(x), fy = static_cast<float>(y), fw = static_cast<float>(width),
               fh = static_cast<float>(height);
    // The source is a sliver 0.01 pixel deep at the image's edge. Stretched along the bar, it
    // leaves the pattern to vary across the track only.
    if (style == 1)
        graphics.draw_image_rect_rect(imagelist_ScrollBarVBkg, fx, fy, fw, fh, 0, 0, 16, 0.01f);
    else
        graphics.draw_image_rect_rect(imagelist_ScrollBarHBkg, fx, fy, fw, fh, 0, 0, 0.01f, 15);
}

void draw_scroll_bar_rows(GdipGraphics& graphics, const SkinItem& item, const GdipImageAttributes* attributes,
                          int state, bool relative) {
    const ItemRect first = moved(item.part_rect, item, relative);
    const ItemRect second = moved(item.anim_rect, item, relative);
    const auto s = static_cast<float>(state);
    auto draw = [&](const GdipBitmap& list, const ItemRect& r, float sx, float sy, float sw, float sh) {
        if (r.width > 0 && r.height > 0)
            draw_piece(graphics, list, attributes, static_cast<float>(r.x), static_cast<float>(r.y),
                       static_cast<float>(r.width), static_cast<float>(r.height), sx, sy, sw, sh);
    };
    // The lists hold seven cells: the second arrow starts on the first arrow's disabled cell.
    if (item.style == 1) {
        // Cells are 17 pixels apart and 16 wide. State 2 reads x 17 for the first arrow and 68 for
        // the second; state 4 of the second reads 102, the seventh cell.
        draw(imagelist_ScrollBarVRow, first, 17 * (s - 1), 0, 16, 12);
        draw(imagelist_ScrollBarVRow, second, 17 * (s + 2), 0, 16, 12);
    } else {
        // The horizontal list has the arrows in the opposite order: in state 1 the first arrow
        // reads y 48 and the second y 0.
        draw(imagelist_ScrollBarHRow, first, 0, 16 * (s + 2), 12, 15);
        draw(imagelist_ScrollBarHRow, second, 0, 16 * (s - 1), 12, 15);
    }
}

SkinItem* draw_scroll_bar_parts(GdipGraphics& graphics, SkinItem& bar, const GdipImageAttributes* attributes,
                                int state, bool relative, std::optional<int> blend) {
    const ItemRect thumb = moved(bar.inner_rect, bar, relative);
    // The routine gets a pointer to this copy, so whatever it writes there leaves the thumb used
    // below untouched.
    ItemRect rect = thumb;
    // The routine's last word carries the fade's progress for the thumb codes.
    auto* blend_word = reinterpret_cast<Gdiplus::GpBitmap*>(static_cast<std::uintptr_t>(blend.value_or(0)));
    const DrawRoutineCall call =
        call_item_draw_routine(bar, reported_kind(bar), &rect, static_cast<ItemDrawCode>(100 + state),
                               graphics.native(), blend_word);
    // A nonzero result means the routine has handled the thumb; a null item means there is no bar
    // left to draw.
    if (!call.item || call.result != 0)
        return call.item;
    // From here on only the returned record is used, as bar may refer to an item that is gone.
    const SkinItem& item = *call.item;
    const auto x = static_cast<float>(thumb.x), y = static_cast<float>(thumb.y),
               w = static_cast<float>(thumb.width), h = static_cast<float>(thumb.height);
    if (metro_look == 1) {
        // The state indexes a table of four colours, so other values must stop here.
        if (state < 1 || state > 4)
            return call.item;
        GdipSolidBrush brush;
        // A fade progress of 0 to 100 gives an alpha of 0 to 200; without a fade the thumb is
        // drawn at 250.
        brush.create_solid_fill(argb_of(metro_thumb[state - 1], blend ? 2 * *blend : 250));
        graphics.fill_rectangle(brush, x, y, w, h);
        return call.item;
    }
    NearestPixels nearest(graphics);
    const auto s = static_cast<float>(state - 1);
    if (item.style == 1) {
        // Two arrows of 12 pixels fill a bar of 24, leaving no room for a thumb.
        if (item.hit_rect.height <= 24 || thumb.height <= 0)
            return call.item;
        // Thumb cells are 11 wide and 12 apart, so state 3 reads from x 24.
        const float cx = 12 * s;
        draw_piece(graphics, imagelist_ScrollBarVThumb, attributes, x, y, 11, 5, cx, 0, 11, 5);
        // Each cap takes 5 pixels, so a middle exists only above 10: a thumb 30 high gets 20
        // pixels stretched from a thin slice of the cell.
        if (thumb.height > 10)
            draw_stretched_line(graphics, imagelist_ScrollBarVThumb, Gdiplus::RectF(x, y + 5, 11, h - 10),
                                Gdiplus::RectF(cx, 6, 11, 0.1f), attributes);
        draw_piece(graphics, imagelist_ScrollBarVThumb, attributes, x, y + h - 5, 11, 5, cx, 8, 11, 5);
        // Cutting the offset to a whole pixel keeps the grip on the pixel grid: a height of 30
        // gives 13.5, drawn at 13.
        const float k = static_cast<float>(static_cast<int>((h - 5) / 2 + 1));
        draw_piece(graphics, imagelist_ScrollBarVDecorate, attributes, x, y + k, 11, 5, cx, 0, 11, 5);
    } else {
        if (item.hit_rect.width <= 24 || thumb.width <= 0)
            return call.item;
        const float cx = 16 * s;
        draw_piece(graphics, imagelist_ScrollBarHThumb, attributes, x, y, 6, 11, cx, 0, 6, 11);
        if (thumb.width > 12)
            draw_stretched_line(graphics, imagelist_ScrollBarHThumb, Gdiplus::RectF(x + 6, y, w - 12, 11),
                                Gdiplus::RectF(cx + 7, 0, 0.1f, 11), attributes);
        draw_piece(graphics, imagelist_ScrollBarHThumb, attributes, x + w - 6, y, 6, 11, cx + 9, 0, 6, 11);
        const float k = static_cast<float>(static_cast<int>((w - 5) / 2 + 1));
        // Grip cells are 5 wide and 6 apart, unlike the 16 of the thumb cells, so cx cannot be
        // used here: state 3 reads x 12, not 32.
        draw_piece(graphics, imagelist_ScrollBarHDecorate, attributes, x + k, y, 5, 11, 6 * s, 0, 5, 11);
    }
    return call.item;
}

void paint_scroll_bar_item(GdipGraphics& graphics, SkinItem& item, const GdipBitmap& bitmap) {
    // A copy, because the rectangle is still needed after the draw routine may have deleted the
    // item.
    const ItemRect r = item.hit_rect;
    // Done before the visibility test, so a hidden bar also passes through this step.
    capture_item_background(bitmap, item.under_bitmap, r, item.paint_suppressed);
    if (!item.visible || r.width <= 0 || r.height <= 0)
        return;
    SkinItem* bar = &item;
    if (!bar->kind_background) {
        // The image stays local until it is complete. An early return discards it and leaves
        // nothing half drawn in the item's cache.
        GdipBitmap image;
        if (!image.create_bitmap(r.width, r.height, PixelFormat32bppARGB))
            return;
        {
            GdipGraphics g;
            g.get_image_graphics_context(image);
            ItemRect rect{0, 0, r.width, r.height};
            // The routine may draw the track itself; the arrows are always the skin's.
            const DrawRoutineCall call = call_item_draw_routine(
                *bar, reported_kind(*bar), &rect, ItemDrawCode::Paint, g.native(), bitmap.bitmap());
            bar = call.item;
            // The routine deleted the bar, so there is no record left to cache into or draw from.
            if (!bar)
                return;
            if (call.result == 0)
                draw_scroll_bar_background(g, bar->style, 0, 0, r.width, r.height);
            // The arrows are drawn relative because the image starts at the bar's corner.
            draw_scroll_bar_rows(g, *bar, nullptr, 1, true);
        }
        release_cached_image(bar->kind_background); // one the routine's own repaint may have made
        // Detaching hands the image to the item; otherwise it would be destroyed at the end of
        // this block.
        bar->kind_background = static_cast<Gdiplus::GpBitmap*>(image.detach());
    }
    {
        GdipBorrowed<GdipBitmap> image(bar->kind_background);
        draw_item_image(graphics, *image, r);
    }
    // Composed from background, track and arrows; the thumb is not part of it.
    compose_item_bitmap(bar->under_bitmap, bar->kind_background, bar->composed_bitmap, r.width, r.height);
    // Drawn straight into the target, hence in absolute coordinates.
    draw_scroll_bar_parts(graphics, *bar, nullptr, bar->disabled ? 4 : 1, false);
}
