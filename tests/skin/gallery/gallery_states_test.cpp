// The gallery in every look a user can bring about: each kind at rest, hot (the pointer resting on it),
// pressed (the left button held on it), checked and disabled (their setters), read off the window,
// where the hot and pressed looks are drawn. The looks are kept as the README's second picture.
#include "tests/skin/gallery/gallery_fixture.h"

#include "gdip/gdip_brush.h"
#include "skin/controls/paint/item_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

namespace {

constexpr int margin = 4; // around each item: glows and focus frames reach past its rectangle

// How a state is brought about on one item; false when the kind does not take it.
using Bring = std::function<bool(Gallery&, ItemKind, std::int32_t)>;

struct State {
    const char* name;
    Bring bring;
    std::function<void(Gallery&)> undo;
};

// Where the pointer goes to reach the item: the thumb of a scroll bar, else the middle of the item.
POINT target(Gallery& g, ItemKind kind) {
    const SkinItem& item = g.item(kind);
    const ItemRect r = kind == ItemKind::ScrollBar ? item.inner_rect : item.hit_rect;
    return POINT{r.x + r.width / 2, r.y + r.height / 2};
}

const std::vector<State>& states() {
    static const std::vector<State> all = {
        {"rest", [](Gallery&, ItemKind, std::int32_t) { return true; }, nullptr},
        {"hot",
         [](Gallery& g, ItemKind kind, std::int32_t) {
             const POINT p = target(g, kind);
             g.move_to(p.x, p.y);
             g.settle();
             return true;
         },
         [](Gallery& g) { g.rest(); }},
        {"pressed",
         [](Gallery& g, ItemKind kind, std::int32_t) {
             const POINT p = target(g, kind);
             g.press(p.x, p.y);
             g.settle();
             return true;
         },
         [](Gallery& g) {
             // Let go off the item: a press, not a click.
             g.release(gallery_width - 12, gallery_height - 12);
             g.rest();
         }},
        {"checked",
         [](Gallery& g, ItemKind, std::int32_t index) {
             g.skin().item_checked(index, 1);
             g.settle();
             return g.skin().item_checked(index) == 1;
         },
         nullptr},
        {"disabled",
         [](Gallery& g, ItemKind, std::int32_t index) {
             g.skin().item_disabled(index, 1);
             g.settle();
             return g.skin().item_disabled(index) == 1;
         },
         nullptr},
    };
    return all;
}

ItemRect shown_area(Gallery& g, ItemKind kind) {
    const ItemRect r = Gallery::drawn_rect(g.item(kind));
    const int x = std::max(0, r.x - margin), y = std::max(0, r.y - margin);
    return ItemRect{x, y, std::min(gallery_width, r.x + r.width + margin) - x,
                    std::min(gallery_height, r.y + r.height + margin) - y};
}

// One look: what the window shows of the item, or nothing when the kind does not take the state.
struct Look {
    bool taken = false;
    Pixels pixels;
};

using Looks = std::map<std::pair<int, ItemKind>, Look>;

Looks take_looks() {
    Looks looks;
    for (std::size_t s = 0; s < states().size(); ++s) {
        const State& state = states()[s];
        Gallery g;
        for (const ItemKind kind : gallery_kinds()) {
            Look look;
            look.taken = state.bring(g, kind, g.index_of(kind));
            if (look.taken)
                look.pixels = g.window().screen(shown_area(g, kind));
            if (state.undo) {
                state.undo(g);
                // Hot and pressed looks live on the window only: a repaint from the back buffer (another
                // test's window crossing the shared display) takes them away. Such a look is taken again,
                // a few times, since a busy display can take it away more than once.
                const Look& rest = looks[{0, kind}];
                for (int again = 0;
                     again < 3 && look.taken && count_differences(look.pixels, rest.pixels, 8) == 0;
                     ++again) {
                    state.bring(g, kind, g.index_of(kind));
                    look.pixels = g.window().screen(shown_area(g, kind));
                    state.undo(g);
                }
            }
            looks[{static_cast<int>(s), kind}] = look;
        }
    }
    return looks;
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

// Rows of kinds, columns of states, each look at its own size in a cell of its column.
GdipBitmap compose(const Looks& looks) {
    constexpr int name_width = 110, header = 30, gap = 10;
    const int columns = static_cast<int>(states().size());
    std::vector<int> column_width(static_cast<std::size_t>(columns), 0);
    std::vector<int> row_height;
    for (const ItemKind kind : gallery_kinds()) {
        int height = 0;
        for (int s = 0; s < columns; ++s) {
            const Pixels& p = looks.at({s, kind}).pixels;
            column_width[static_cast<std::size_t>(s)] =
                std::max(column_width[static_cast<std::size_t>(s)], p.area.width);
            height = std::max(height, p.area.height);
        }
        row_height.push_back(height);
    }
    int width = name_width, height = header;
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
    for (int s = 0; s < columns; ++s) {
        put_text(graphics, ItemRect{x, 0, column_width[static_cast<std::size_t>(s)], header},
                 states()[static_cast<std::size_t>(s)].name, 1);
        x += column_width[static_cast<std::size_t>(s)] + gap;
    }
    int y = header;
    for (std::size_t k = 0; k < gallery_kinds().size(); ++k) {
        const ItemKind kind = gallery_kinds()[k];
        put_text(graphics, ItemRect{8, y, name_width - 8, row_height[k]}, kind_name(kind), 0);
        x = name_width;
        for (int s = 0; s < columns; ++s) {
            const Look& look = looks.at({s, kind});
            if (look.taken) {
                const Pixels& p = look.pixels;
                GdipBitmap cell;
                cell.create_bitmap(p.area.width, p.area.height, PixelFormat32bppARGB);
                for (int py = 0; py < p.area.height; ++py)
                    for (int px = 0; px < p.area.width; ++px)
                        cell.bitmap_set_pixel(px, py, p.at(p.area.x + px, p.area.y + py));
                graphics.draw_image_rect_rect_i(cell, x, y + (row_height[k] - p.area.height) / 2,
                                                p.area.width, p.area.height, 0, 0, p.area.width,
                                                p.area.height);
            }
            x += column_width[static_cast<std::size_t>(s)] + gap;
        }
        y += row_height[k] + gap;
    }
    return picture;
}

class GalleryStatesTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { gallery_environment_setup(); }
    static void TearDownTestSuite() { gallery_environment_teardown(); }
};

TEST_F(GalleryStatesTest, EveryKindShowsTheStatesItTakesAndThePictureIsKept) {
    const Looks looks = take_looks();
    // The looks each kind must show apart from its rest look (1 hot, 2 pressed, 3 checked, 4 disabled).
    // A pressed check box or radio button shows its plain box, a link without a blink style does not
    // change under the pointer, and a slider has no disabled thumb: those are left out.
    const std::vector<std::pair<ItemKind, std::vector<int>>> changing = {
        {ItemKind::Button, {1, 2, 4}},
        {ItemKind::Link, {4}},
        {ItemKind::CheckBox, {1, 3, 4}},
        {ItemKind::RadioButton, {1, 3, 4}},
        {ItemKind::ImageBox, {1, 2, 4}},
        {ItemKind::Edit, {2, 4}},
        {ItemKind::NavigationTile, {1, 2, 3}},
        {ItemKind::ScrollBar, {1, 2}},
        {ItemKind::Slider, {1, 2}},
        {ItemKind::Switch, {1, 2, 3, 4}},
        {ItemKind::AnimationBox, {1, 2}},
    };
    for (const auto& [kind, wanted] : changing) {
        const Pixels& rest = looks.at({0, kind}).pixels;
        for (const int s : wanted) {
            SCOPED_TRACE(std::string(kind_name(kind)) + " " + states()[static_cast<std::size_t>(s)].name);
            const Look& look = looks.at({s, kind});
            ASSERT_TRUE(look.taken);
            EXPECT_GT(count_differences(look.pixels, rest, 8), 0) << "the state has a look of its own";
        }
    }
    GdipBitmap picture = compose(looks);
    EXPECT_TRUE(save_png(picture, GALLERY_STATES_PICTURE));
}

} // namespace
