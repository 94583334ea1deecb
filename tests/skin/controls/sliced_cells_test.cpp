// Sliced skin cells stretched over sizes of their own: every pixel of a button face, a label, edit or
// glow frame, the window frame and a list border shows the pixel of the cell piece the slicing puts
// there, up to the last column and row of each stretched edge.
#include "controls_fixture.h"
#include "sliced_pictures.h"
#include "skin/controls/paint/item_drawing.h"
#include "skin/controls/paint/list_border_painters.h"
#include "skin/core/render/render.h"
#include "skin/core/startup/globals.h"

namespace {

using SlicedCellsTest = ControlsTest;

struct Size {
    int width, height;
};
// The main window's 70 x 34 buttons and sizes on either side, where a stretch lands differently.
constexpr Size kSizes[] = {{70, 34}, {40, 34}, {88, 30}, {123, 41}, {200, 26}};

TEST_F(SlicedCellsTest, ButtonFacesOfEveryState) {
    ASSERT_FALSE(imagelist_Button.empty());
    for (int state = 1; state <= 4; ++state)
        for (const Size& s : kSizes) {
            const GdipBitmap face = drawn(
                s.width, s.height, [&](GdipGraphics& g) { draw_button_image(g, s.width, s.height, state); });
            EXPECT_TRUE(shows_its_sources(
                face, imagelist_Button, s.width, s.height,
                nine_slice(sliced((state - 1) * 14, 13, 5, 5), sliced(0, 28, 4, 8), true, s.width, s.height)))
                << "state " << state;
        }
}

TEST_F(SlicedCellsTest, LabelEditAndGlowFrames) {
    struct Case {
        const char* name;
        const GdipBitmap* image;
        int cell_x, cell_width, cell_height, side, end; // the corners are side x end
        bool centre;
        std::function<void(GdipGraphics&, int, int)> draw;
    };
    const Case cases[] = {
        {"label frame", &imagelist_Label, 0, 22, 26, 8, 10, true,
         [](GdipGraphics& g, int w, int h) { paint_label_frame(g, 0, 0, w, h, 1, 100); }},
        {"edit frame", &imagelist_Label, 23, 22, 26, 8, 10, true,
         [](GdipGraphics& g, int w, int h) { paint_label_frame(g, 0, 0, w, h, 2, 100); }},
        {"pressed label frame", &imagelist_Label, 69, 22, 26, 8, 10, false,
         [](GdipGraphics& g, int w, int h) { paint_label_frame(g, 0, 0, w, h, 4, 100); }},
        {"flat edit frame", &imagelist_Edit, 0, 22, 26, 8, 10, true,
         [](GdipGraphics& g, int w, int h) {
             paint_metro_edit_frame(g, ItemRect{0, 0, w, h}, 1);
         }},
        {"flat disabled edit frame", &imagelist_Edit, 69, 22, 26, 8, 10, true,
         [](GdipGraphics& g, int w, int h) {
             paint_metro_edit_frame(g, ItemRect{0, 0, w, h}, 4);
         }},
        {"glow", &imagelist_Label_Light, 0, 19, 19, 8, 8, false,
         [](GdipGraphics& g, int w, int h) {
             paint_label_glow(g, ItemRect{0, 0, w, h});
         }},
    };
    for (const Case& c : cases) {
        ASSERT_FALSE(c.image->empty()) << c.name;
        const Axis columns = sliced(c.cell_x, c.cell_width, c.side, c.side);
        const Axis rows = sliced(0, c.cell_height, c.end, c.end);
        for (const Size& s : kSizes) {
            const GdipBitmap frame =
                drawn(s.width, s.height, [&](GdipGraphics& g) { c.draw(g, s.width, s.height); });
            EXPECT_TRUE(shows_its_sources(frame, *c.image, s.width, s.height,
                                          nine_slice(columns, rows, c.centre, s.width, s.height)))
                << c.name;
        }
    }
}

// The window frame: corners 7 x 6 above and 7 x 7 below, the top and bottom edges from the column 8, the
// left edge from the row 7, the right edge from the row 10, nothing inside.
TEST_F(SlicedCellsTest, WindowFrameEdges) {
    ASSERT_FALSE(imagelist_FrameBorder.empty());
    for (const Size& s : {Size{680, 420}, Size{611, 477}, Size{200, 150}, Size{173, 97}, Size{1280, 1000}}) {
        const int W = s.width, H = s.height;
        const Sources sources = [=](int x, int y) {
            const bool left = x < 7, right = x >= W - 7, top = y < 6, bottom = y >= H - 7;
            const int cx = left ? x : right ? 10 + x - (W - 7) : 8;
            const int cy = top ? y : bottom ? 9 + y - (H - 7) : left ? 7 : 10;
            if (!left && !right && !top && !bottom)
                return std::vector<POINT>{};
            return std::vector<POINT>{{cx, cy}};
        };
        const GdipBitmap frame = drawn(W, H, [&](GdipGraphics& g) {
            draw_frame_border(g, static_cast<float>(W), static_cast<float>(H));
        });
        EXPECT_TRUE(shows_its_sources(frame, imagelist_FrameBorder, W, H, sources));
    }
}

// The list border: sides 4 wide, a top band of 27 rows and a bottom band of 6, the middle from the
// column 5 and the body from the rows 28 to 57.
TEST_F(SlicedCellsTest, ListBorderBandsAndBody) {
    ASSERT_FALSE(imagelist_ListBorder.empty());
    for (const Size& s : {Size{578, 106}, Size{200, 150}, Size{173, 97}}) {
        const GdipBitmap border = drawn(
            s.width, s.height, [&](GdipGraphics& g) { paint_list_border_frame(g, 0, 0, s.width, s.height); });
        EXPECT_TRUE(shows_its_sources(
            border, imagelist_ListBorder, s.width, s.height,
            nine_slice({0, 4, 5, 6, 7, 4}, {0, 27, 28, 58, 79, 6}, true, s.width, s.height)));
    }
}

} // namespace
