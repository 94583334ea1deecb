// Sizing zones, the size handler's caption layout and back-buffer size, the fixed size, and painting:
// WM_PAINT copies the paint rectangle of the back buffer, WM_ERASEBKGND the whole buffer.
#include "tests/skin/core/window/window_test_support.h"

#include "skin/core/startup/cursor_table.h"

namespace {

class Sizing : public SkinnedWindowTest {
  protected:
    // Asks for both buttons, the icon and the title, so the close button is item 6 and maximise is
    // item 5 throughout these tests.
    void skin_resizable(std::int32_t width = 400, std::int32_t height = 300) {
        SkinWindowArgs args;
        args.options = SkinWindowOption::CaptionButtons | SkinWindowOption::Minimise |
                       SkinWindowOption::Maximise | SkinWindowOption::Resizable |
                       SkinWindowOption::CaptionIcon | SkinWindowOption::Title;
        ASSERT_EQ(skin(args, width, height), 0u);
    }
    // Delivers only the message and leaves the real window size alone, so a test can give the
    // handler sizes the window does not have.
    void send_size(WPARAM type, std::int32_t w, std::int32_t h) {
        SendMessageA(plain, WM_SIZE, type, MAKELPARAM(w, h));
    }
};

// In a window 400 wide the left zone takes x above 0 and below 8, and the right zone starts above
// 392. The point (8, 3) hits nothing: it is past the corner, and the top zone has not begun yet.
TEST_F(Sizing, ZonesAreEightPixelsDeepWithStrictEdges) {
    skin_resizable();
    struct Case {
        std::int32_t x, y, code;
        CursorRole cursor;
    } const cases[] = {
        {3, 3, 0xF004, CursorRole::Diagonal1},    {396, 3, 0xF005, CursorRole::Diagonal2},
        {3, 297, 0xF007, CursorRole::Diagonal2},  {396, 297, 0xF008, CursorRole::Diagonal1},
        {3, 150, 0xF001, CursorRole::Horizontal}, {396, 150, 0xF002, CursorRole::Horizontal},
        {200, 3, 0xF003, CursorRole::Vertical},   {200, 297, 0xF006, CursorRole::Vertical},
        {0, 150, 0, CursorRole::Normal},          {8, 3, 0, CursorRole::Normal},
        {200, 150, 0, CursorRole::Normal},        {392, 150, 0, CursorRole::Normal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
        // Cleared for each row, so a cursor left by the row before cannot pass for one set by this
        // call.
        SetCursor(nullptr);
        EXPECT_EQ(object->hit_test_sizing_border(c.x, c.y), c.code);
        EXPECT_EQ(GetCursor(), c.code ? cursor_for(c.cursor) : nullptr) << "no zone leaves the cursor alone";
    }
    object->item_at(5)->checked = 1; // maximised
    EXPECT_EQ(object->hit_test_sizing_border(3, 3), 0);
    // Put back before the next check, so that resizable = 0 is the only reason left for a result
    // of 0.
    object->item_at(5)->checked = 0;
    object->resizable = 0;
    EXPECT_EQ(object->hit_test_sizing_border(3, 3), 0);
}

TEST_F(Sizing, SizeLaysTheCaptionOutAndAppliesPendingOffsetsOnce) {
    skin_resizable(500, 300);
    send_size(SIZE_RESTORED, 400, 300);
    // From the right edge: 400 - 48 = 352, 352 - 29 = 323, 323 - 30 = 293. The title then gets 293
    // - 30 = 263.
    EXPECT_EQ(object->item_at(6)->hit_rect.x, 352);
    EXPECT_EQ(object->item_at(5)->hit_rect.x, 323);
    EXPECT_EQ(object->item_at(4)->hit_rect.x, 293);
    EXPECT_EQ(object->item_at(1)->hit_rect.width, 293);
    EXPECT_EQ(object->item_at(1)->inner_rect.width, 400);
    EXPECT_EQ(object->item_at(3)->inner_rect.width, 263);
    EXPECT_EQ(object->item_at(5)->checked, 0);
    EXPECT_EQ(object->width, 400);

    // For this button inner_rect.x acts as a pending offset: the next size message adds it, 352 +
    // 5 = 357, and sets it back to 0. The message after that gives 352 again.
    object->item_at(6)->inner_rect.x = 5;
    send_size(SIZE_RESTORED, 400, 300);
    EXPECT_EQ(object->item_at(6)->hit_rect.x, 357);
    EXPECT_EQ(object->item_at(6)->inner_rect.x, 0);
    send_size(SIZE_RESTORED, 400, 300);
    EXPECT_EQ(object->item_at(6)->hit_rect.x, 352);
    EXPECT_FALSE(object->window_graphics.empty()) << "recreated on the window";
}

// The stored size and the buffer change only when a side differs by more than one pixel, so a
// one-pixel change does not cost a new buffer.
TEST_F(Sizing, AOnePixelChangeKeepsTheBufferSize) {
    skin_resizable();
    ASSERT_EQ(object->buffer_bitmap.get_image_width(), 400u);
    send_size(SIZE_RESTORED, 401, 300);
    EXPECT_EQ(object->item_at(6)->hit_rect.x, 353) << "the buttons still follow";
    EXPECT_EQ(object->width, 400);
    EXPECT_EQ(object->buffer_bitmap.get_image_width(), 400u);
    send_size(SIZE_RESTORED, 401, 301);
    EXPECT_EQ(object->height, 300);
    // Compared with the stored width of 400 and not with the 401 sent before: the difference is 2,
    // so the buffer is rebuilt. Single-pixel steps therefore add up and are not lost.
    send_size(SIZE_RESTORED, 402, 300);
    EXPECT_EQ(object->width, 402);
    EXPECT_EQ(object->buffer_bitmap.get_image_width(), 402u) << "rebuilt at the new size";
    EXPECT_EQ(object->item_at(1)->paint_suppressed, 0);
}

TEST_F(Sizing, ARestoredWindowIsHeldToItsFixedSizeAndAMaximisedOneIsNot) {
    SkinWindowArgs args;
    args.options = SkinWindowOption::CaptionButtons | SkinWindowOption::FixedSize;
    ASSERT_EQ(skin(args, 300, 200), 0u);
    // A real resize to 320 by 240, which sends WM_SIZE; the handler moves the window back to 300
    // by 200 before the call returns.
    MoveWindow(plain, 100, 100, 320, 240, FALSE);
    std::int32_t w = 0, h = 0;
    ASSERT_TRUE(window_size(plain, w, h));
    EXPECT_EQ(w, 300);
    EXPECT_EQ(h, 200);
    EXPECT_EQ(object->width, 300);

    send_size(SIZE_MAXIMIZED, 640, 480);
    EXPECT_EQ(object->width, 640);
    ASSERT_TRUE(window_size(plain, w, h));
    EXPECT_EQ(w, 300) << "only the message changed";
}

// Fills the back buffer red on the left half and blue from x = 100, then shows the window so its
// pixels can be read. The colours tell old content from new in each test.
class Painting : public SkinnedWindowTest {
  protected:
    void SetUp() override {
        SkinnedWindowTest::SetUp();
        SkinWindowArgs args;
        args.options = 0;
        ASSERT_EQ(skin(args, 200, 120), 0u);
        fill_rendered_buffer(*object, 0xFFFF0000);
        fill_buffer_rect(*object, 0xFF0000FF, 100, 0, 100, 120);
        // Topmost, so that no other window covers the pixels the tests read from it, and shown
        // without taking the focus.
        SetWindowPos(plain, HWND_TOPMOST, 50, 50, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        UpdateWindow(plain);
        pump_messages();
    }
    // Asks for no background erase, because the erase handler copies the whole buffer and would
    // hide what WM_PAINT alone does. UpdateWindow makes the paint happen before the helper
    // returns.
    void repaint(const RECT& area) {
        InvalidateRect(plain, &area, FALSE);
        UpdateWindow(plain);
    }
};

TEST_F(Painting, PaintCopiesTheBackBufferToTheWindow) {
    EXPECT_EQ(window_pixel(plain, 10, 10), RGB(255, 0, 0));
    EXPECT_EQ(window_pixel(plain, 150, 100), RGB(0, 0, 255));
    EXPECT_EQ(window_pixel(plain, 199, 119), RGB(0, 0, 255));
}

TEST_F(Painting, OnlyThePaintRectangleIsCopied) {
    fill_buffer(*object, 0xFF00FF00);
    // The right and bottom of a RECT are exclusive: (29, 39) is the last pixel copied, while x =
    // 30 and y = 40 keep the old red although the buffer is green all over.
    repaint(RECT{10, 10, 30, 40});
    EXPECT_EQ(window_pixel(plain, 10, 10), RGB(0, 255, 0));
    EXPECT_EQ(window_pixel(plain, 29, 39), RGB(0, 255, 0));
    EXPECT_EQ(window_pixel(plain, 30, 20), RGB(255, 0, 0));
    EXPECT_EQ(window_pixel(plain, 20, 40), RGB(255, 0, 0));
    EXPECT_EQ(window_pixel(plain, 150, 20), RGB(0, 0, 255));
}

TEST_F(Painting, ASuspendedWindowPaintsNothingButEraseStillCopiesTheWholeBuffer) {
    object->suspended = 1;
    fill_buffer(*object, 0xFF00FF00);
    repaint(RECT{0, 0, 200, 120});
    EXPECT_EQ(window_pixel(plain, 10, 10), RGB(255, 0, 0));

    // Erase draws into the device context it is handed, so a memory canvas can stand in for the
    // screen. Its odd starting colour shows whether anything was copied.
    MemoryCanvas canvas(200, 120);
    canvas.fill(RGB(1, 2, 3));
    EXPECT_EQ(SendMessageA(plain, WM_ERASEBKGND, reinterpret_cast<WPARAM>(canvas.dc()), 0), 1);
    EXPECT_EQ(canvas.pixel(0, 0), RGB(0, 255, 0));
    EXPECT_EQ(canvas.pixel(199, 119), RGB(0, 255, 0));
    EXPECT_FALSE(old_proc_saw(WM_ERASEBKGND));
}

TEST_F(Painting, WithoutABufferEraseCopiesNothingAndPaintRendersOnTheSpot) {
    // The graphics object draws on the bitmap, so it is deleted first and the bitmap after it.
    object->buffer_graphics.delete_graphics();
    object->buffer_bitmap.dispose_image();
    MemoryCanvas canvas(200, 120);
    canvas.fill(RGB(1, 2, 3));
    // The message still reports 1, handled, although there is nothing to copy and the canvas keeps
    // its colour.
    EXPECT_EQ(SendMessageA(plain, WM_ERASEBKGND, reinterpret_cast<WPARAM>(canvas.dc()), 0), 1);
    EXPECT_EQ(canvas.pixel(5, 5), RGB(1, 2, 3));
    repaint(RECT{0, 0, 200, 120});
    ASSERT_FALSE(object->buffer_bitmap.empty());
    EXPECT_EQ(object->buffer_bitmap.get_image_width(), 200u);
}

TEST_F(Painting, PaintSetsTheRoundedWindowRegion) {
    repaint(RECT{0, 0, 10, 10});
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    // GetWindowRgn returns ERROR when the window has no region and otherwise copies it into the
    // one made here, which the test must delete. The point probed is the middle of the 200 by 120
    // window, well away from the rounded corners.
    ASSERT_NE(GetWindowRgn(plain, region), ERROR);
    EXPECT_TRUE(PtInRegion(region, 100, 60));
    DeleteObject(region);
}

TEST_F(Painting, RedrawRequestsInvalidateAndTheRebuildRendersAnew) {
    // Clears any invalid area first, so the update rectangle read below comes from the message
    // alone.
    ValidateRect(plain, nullptr);
    // The position is packed in wParam and the size in lParam, so the right edge is 10 + 30 = 40
    // and the bottom 20 + 40 = 60.
    EXPECT_EQ(SendMessageA(plain, 1026, MAKEWPARAM(10, 20), MAKELPARAM(30, 40)), 1);
    RECT update{};
    ASSERT_TRUE(GetUpdateRect(plain, &update, FALSE));
    EXPECT_EQ(update.left, 10);
    EXPECT_EQ(update.top, 20);
    EXPECT_EQ(update.right, 40);
    EXPECT_EQ(update.bottom, 60);
    ValidateRect(plain, nullptr);
    EXPECT_EQ(SendMessageA(plain, 1026, 0, 0), 1);
    ASSERT_TRUE(GetUpdateRect(plain, &update, FALSE));
    EXPECT_EQ(update.right, 200) << "both 0: the whole window";
    ValidateRect(plain, nullptr);

    received().clear();
    EXPECT_EQ(SendMessageA(plain, 1025, 0, 0), 1);
    EXPECT_FALSE(old_proc_saw(1025));
    ASSERT_FALSE(object->buffer_bitmap.empty());
    // Pixel (10, 10) lies in the red half that SetUp filled, so any other colour shows that the
    // buffer was rendered again.
    EXPECT_NE(object->buffer_bitmap.bitmap_get_pixel(10, 10), 0xFFFF0000u) << "the test's fill is gone";
}

} // namespace
