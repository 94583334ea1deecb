/*
 * Drives live galleries through a table of states, copies the window's pixels for each item, and
 * lays the copies out as one captioned picture. Each table row holds a function that brings a
 * state about and, where the state must be left again, one that undoes it. take_looks walks the
 * table and fills a map keyed by state and kind; compose_looks then reads only that map and needs
 * an entry for every pair, even for states a kind refuses. The resting row has to come first,
 * since later rows compare their pixels with it.
 */
#include "tests/skin/gallery/gallery_looks.h"

#include "skin/controls/paint/item_text.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace {

constexpr int margin = 4;

// How a state is brought about on one item: false when the kind does not take it. Both report in
// settled whether the window came to rest.
struct State {
    GalleryState state;
    // The result becomes Look::taken. settled comes in with the value so far and may only be
    // lowered, so one failed wait marks the whole look.
    std::function<bool(Gallery&, ItemKind, std::int32_t, bool& settled)> bring;
    // Null where nothing has to be put back before the next item; a checked or disabled item stays
    // so until its gallery is destroyed.
    std::function<void(Gallery&, bool& settled)> undo;
};

// Where the pointer goes to reach the item: the thumb of a scroll bar, else the middle of the item.
POINT target(Gallery& g, ItemKind kind) {
    const SkinItem& item = g.item(kind);
    const ItemRect r = kind == ItemKind::ScrollBar ? item.inner_rect : item.hit_rect;
    return POINT{r.x + r.width / 2, r.y + r.height / 2};
}

const std::vector<State>& states() {
    static const std::vector<State> all = {
        {GalleryState::Rest, [](Gallery&, ItemKind, std::int32_t, bool&) { return true; }, nullptr},
        {GalleryState::Hot,
         [](Gallery& g, ItemKind kind, std::int32_t, bool& settled) {
             const POINT p = target(g, kind);
             g.move_to(p.x, p.y);
             // settle() stands on the left so that it runs even when settled is already false; the
             // other way round, && would skip the wait and the pixels would be read in mid-fade.
             settled = g.settle() && settled;
             return true;
         },
         [](Gallery& g, bool& settled) { settled = g.rest() && settled; }},
        {GalleryState::Pressed,
         [](Gallery& g, ItemKind kind, std::int32_t, bool& settled) {
             const POINT p = target(g, kind);
             g.press(p.x, p.y);
             settled = g.settle() && settled;
             return true;
         },
         [](Gallery& g, bool& settled) {
             // Let go off the item: a press, not a click.
             g.release(gallery_width - 12, gallery_height - 12);
             settled = g.rest() && settled;
         }},
        {GalleryState::Checked,
         [](Gallery& g, ItemKind, std::int32_t index, bool& settled) {
             g.skin().item_checked(index, 1);
             settled = g.settle() && settled;
             // Reading the flag back tells whether the kind took it: a kind that ignores the
             // setter does not report 1, and its look is left without pixels.
             return g.skin().item_checked(index) == 1;
         },
         nullptr},
        {GalleryState::Disabled,
         [](Gallery& g, ItemKind, std::int32_t index, bool& settled) {
             g.skin().item_disabled(index, 1);
             settled = g.settle() && settled;
             return g.skin().item_disabled(index) == 1;
         },
         nullptr},
    };
    return all;
}

// The item's drawn rectangle grown by the margin and cut to the window. An item at x 2 with width
// 50 gives x 0 and a right edge of 56, so the area is 56 wide and not 58.
ItemRect shown_area(Gallery& g, ItemKind kind) {
    const ItemRect r = Gallery::drawn_rect(g.item(kind));
    const int x = std::max(0, r.x - margin), y = std::max(0, r.y - margin);
    return ItemRect{x, y, std::min(gallery_width, r.x + r.width + margin) - x,
                    std::min(gallery_height, r.y + r.height + margin) - y};
}

void put_text(GdipGraphics& graphics, const ItemRect& box, const char* text, int align_h) {
    ItemText caption;
    caption.text = text;
    caption.text_colour = 0xFF404040;
    caption.font_size = 12;
    caption.align_h = align_h;
    caption.align_v = 1;
    draw_text_record(graphics, box, caption);
}

} // namespace

const char* state_name(GalleryState state) {
    switch (state) {
    case GalleryState::Rest:
        return "rest";
    case GalleryState::Hot:
        return "hot";
    case GalleryState::Pressed:
        return "pressed";
    case GalleryState::Checked:
        return "checked";
    case GalleryState::Disabled:
        return "disabled";
    }
    return "?";
}

Looks take_looks() {
    Looks looks;
    for (const State& state : states()) {
        // A new gallery for each state keeps the items checked in one row from showing up in the
        // next.
        Gallery g;
        for (const ItemKind kind : gallery_kinds()) {
            Look look;
            look.settled = g.settled_at_start();
            look.taken = state.bring(g, kind, g.index_of(kind), look.settled);
            if (look.taken)
                look.pixels = g.window().screen(shown_area(g, kind));
            if (state.undo) {
                state.undo(g, look.settled);
                // Hot and pressed looks live on the window only: a repaint from the back buffer (another
                // test's window crossing the shared display) takes them away. Such a look is taken again,
                // a few times, since a busy display can take it away more than once.
                const Look& rest = looks[{GalleryState::Rest, kind}];
                // No pixel differing by more than 8 counts as a lost look. A kind that truly looks
                // the same as at rest, such as a link without a blink style, goes through all
                // three repeats and ends with the same pixels.
                for (int again = 0;
                     again < 3 && look.taken && count_differences(look.pixels, rest.pixels, 8) == 0;
                     ++again) {
                    state.bring(g, kind, g.index_of(kind), look.settled);
                    look.pixels = g.window().screen(shown_area(g, kind));
                    state.undo(g, look.settled);
                }
            }
            // Stored even when not taken, because compose_looks uses at(), which throws on a
            // missing key.
            looks[{state.state, kind}] = look;
        }
    }
    return looks;
}

GdipBitmap compose_looks(const Looks& looks) {
    constexpr int name_width = 110, header = 30, gap = 10;
    std::vector<int> column_width(gallery_state_count, 0);
    std::vector<int> row_height;
    for (const ItemKind kind : gallery_kinds()) {
        int height = 0;
        // The casts from s rely on the enumerators running from 0 to gallery_state_count - 1. A
        // look not taken has an empty area and adds nothing to the sizes.
        for (int s = 0; s < gallery_state_count; ++s) {
            const Pixels& p = looks.at({static_cast<GalleryState>(s), kind}).pixels;
            column_width[static_cast<std::size_t>(s)] =
                std::max(column_width[static_cast<std::size_t>(s)], p.area.width);
            height = std::max(height, p.area.height);
        }
        row_height.push_back(height);
    }
    int width = name_width, height = header;
    // Five columns of 100 would give 110 + 5 * (100 + 10) = 660.
    for (const int w : column_width)
        width += w + gap;
    for (const int h : row_height)
        height += h + gap;

    GdipBitmap picture;
    picture.create_bitmap(width, height, PixelFormat32bppARGB);
    GdipGraphics graphics;
    graphics.get_image_graphics_context(picture);
    graphics.graphics_clear(0xFFFFFFFF);
    int x = name_width;
    for (int s = 0; s < gallery_state_count; ++s) {
        put_text(graphics, ItemRect{x, 0, column_width[static_cast<std::size_t>(s)], header},
                 state_name(static_cast<GalleryState>(s)), 1);
        x += column_width[static_cast<std::size_t>(s)] + gap;
    }
    int y = header;
    for (std::size_t k = 0; k < gallery_kinds().size(); ++k) {
        const ItemKind kind = gallery_kinds()[k];
        put_text(graphics, ItemRect{8, y, name_width - 8, row_height[k]}, kind_name(kind), 0);
        x = name_width;
        for (int s = 0; s < gallery_state_count; ++s) {
            const Look& look = looks.at({static_cast<GalleryState>(s), kind});
            if (look.taken) {
                const Pixels& p = look.pixels;
                GdipBitmap cell;
                cell.create_bitmap(p.area.width, p.area.height, PixelFormat32bppARGB);
                // Pixels::at takes window positions, so the area's corner is added to the cell's
                // own offsets.
                for (int py = 0; py < p.area.height; ++py)
                    for (int px = 0; px < p.area.width; ++px)
                        cell.bitmap_set_pixel(px, py, p.at(p.area.x + px, p.area.y + py));
                // Source and target sizes are equal, so nothing is scaled. A look 30 high in a row
                // of 40 starts 5 below the row's top.
                graphics.draw_image_rect_rect_i(cell, x, y + (row_height[k] - p.area.height) / 2,
                                                p.area.width, p.area.height, 0, 0, p.area.width,
                                                p.area.height);
            }
            // Moves on for a look not taken too, leaving a white gap so that later looks stay
            // under their column names.
            x += column_width[static_cast<std::size_t>(s)] + gap;
        }
        y += row_height[k] + gap;
    }
    return picture;
}
