// A program's routines run in the middle of the component's own work: a draw routine that adds items
// (the store grows, and every record moves) or deletes its own item, on each path that calls one; and
// the values a slider's routine is told while it is dragged through window messages. This program
// links the freed-memory guard: a path that goes on with a record the routine made the store free
// ends the program.
#include "input_fixture.h"
#include "skin/controls/add/value_control_args.h"
#include "skin/controls/animation/step_painters.h"
#include "skin/core/window/window_args.h"

#include <cmath>
#include <functional>
#include <memory>

namespace {

// What the draw routine does when it is called with the draw code it waits for (any code when 0), once.
enum class Act { Nothing, Grow, DeleteItself };
struct Script {
    SkinWindow* window = nullptr;
    Act act = Act::Nothing;
    std::int32_t code = 0;
    std::vector<std::int32_t> codes; // every code the routine was called with
    bool acted = false;
} script;

// Adds hidden labels until the store has to move to a larger block.
void grow_store(SkinWindow& window) {
    const std::size_t capacity = window.items.capacity();
    LabelArgs args;
    args.width = 60;
    args.height = 20;
    args.text = "more";
    args.visible = 0;
    while (window.items.size() <= capacity)
        window.add_label(args);
}

std::int32_t __stdcall scripted_draw(std::int32_t, std::int32_t index, ItemRect*, std::int32_t code,
                                     Gdiplus::GpGraphics*, Gdiplus::GpBitmap*) {
    script.codes.push_back(code);
    if (script.acted || (script.code != 0 && code != script.code))
        return 0;
    script.acted = true;
    if (script.act == Act::Grow)
        grow_store(*script.window);
    else if (script.act == Act::DeleteItself)
        script.window->delete_item(index);
    return 0;
}

constexpr Gdiplus::ARGB picture_colour = 0xFFE03010;

class DrawRoutineTest : public LiveWindowTest {
  protected:
    void SetUp() override {
        LiveWindowTest::SetUp();
        script = Script{};
        script.window = &window;
        // A store large enough for the guard to watch its block.
        window.items.reserve(48);
        ASSERT_GE(window.items.capacity() * sizeof(SkinItem), 16u * 1024);
        ASSERT_TRUE(picture.create_bitmap(20, 20, PixelFormat32bppARGB));
        GdipGraphics g;
        g.get_image_graphics_context(picture);
        g.graphics_clear(picture_colour);
    }

    // The pixel of the bar's kept picture without its thumb (window coordinates).
    Gdiplus::ARGB bar_without_thumb(std::int32_t index, int x, int y) {
        const SkinItem* bar = record(index);
        if (!bar->composed_bitmap)
            return 0;
        GdipBorrowed<GdipBitmap> composed(bar->composed_bitmap);
        return composed->bitmap_get_pixel(x - bar->hit_rect.x, y - bar->hit_rect.y);
    }

    std::uintptr_t routine() const { return reinterpret_cast<std::uintptr_t>(&scripted_draw); }

    // A drawn vertical scroll bar at (x, 20), 200 high, its thumb half way, drawn by the routine first.
    std::int32_t add_bar(int x) {
        ScrollBarArgs args;
        args.x = x;
        args.y = 20;
        args.height = 200;
        args.arrows = 1;
        args.thumb_length = 30;
        args.orientation = 1;
        args.value = 50;
        const std::int32_t index = window.add_scroll_bar(args);
        window.set_owner_draw_handler(index, routine());
        return index;
    }
    // A disabled animation box at (x, 40) showing the picture, drawn by the routine first.
    std::int32_t add_box(int x) {
        SkinItem box;
        box.kind = ItemKind::AnimationBox;
        box.visible = 1;
        box.disabled = 1;
        box.hit_rect = {x, 40, 20, 20};
        box.image_4 = picture.image();
        box.draw_handler = routine();
        return window.set_item(window.item_count() + 1, box);
    }
    std::int32_t add_owner_drawn(int x) {
        OwnerDrawnArgs args;
        args.x = x;
        args.y = 40;
        args.width = 30;
        args.height = 30;
        args.visible = 1;
        args.draw = routine();
        return window.add_owner_drawn_item(args);
    }
    // Arms the routine; what the window then does with the item runs next.
    void arm(Act act, std::int32_t code = 0) {
        script.act = act;
        script.code = code;
        script.acted = false;
        script.codes.clear();
    }
    const SkinItem* record(std::int32_t index) { return window.item_at(index); }

    GdipBitmap picture;
};

// Moving an item draws it at its new place, and the routine that grows the store meanwhile leaves the
// move to finish on the item's own record: drawn, cached and shown at the new place.
TEST_F(DrawRoutineTest, MovesFinishOnTheItemsRecordWhenTheRoutineGrowsTheStore) {
    struct Row {
        const char* what;
        std::function<std::int32_t()> add;
        std::int32_t code;
        std::function<void(std::int32_t)> check;
    };
    const Row rows[] = {
        {"owner-drawn item", [&] { return add_owner_drawn(40); }, 105,
         [&](std::int32_t index) {
             EXPECT_EQ(record(index)->kind, ItemKind::OwnerDrawn);
             EXPECT_EQ(record(index)->hit_rect.x, 100);
             EXPECT_NE(record(index)->under_bitmap, nullptr);
         }},
        {"animation box", [&] { return add_box(40); }, 100,
         [&](std::int32_t index) {
             EXPECT_EQ(record(index)->hit_rect.x, 100);
             EXPECT_EQ(buffer_pixel(105, 45), picture_colour) << "its picture at the new place";
             EXPECT_EQ(buffer_pixel(45, 45), backdrop) << "and gone from the old one";
         }},
        {"scroll bar", [&] { return add_bar(40); }, 100,
         [&](std::int32_t index) {
             const SkinItem* bar = record(index);
             EXPECT_EQ(bar->hit_rect.x, 100);
             EXPECT_NE(bar->kind_background, nullptr) << "its picture kept in its own record";
             EXPECT_NE(bar->composed_bitmap, nullptr);
             const int tx = bar->inner_rect.x + 5, ty = bar->inner_rect.y + bar->inner_rect.height / 2;
             EXPECT_NE(buffer_pixel(tx, ty), bar_without_thumb(index, tx, ty)) << "its thumb drawn over it";
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        window.buffer_graphics.graphics_clear(backdrop);
        const std::int32_t index = row.add();
        ASSERT_NE(record(index)->under_bitmap, nullptr);
        const std::size_t before = window.items.size();
        arm(Act::Grow, row.code);
        EXPECT_EQ(window.move_item(index, 100, std::nullopt, std::nullopt, std::nullopt), 1);
        ASSERT_TRUE(script.acted);
        EXPECT_GT(window.items.size(), before);
        row.check(index);
    }
}

// The state painters and the timers' painters call the routine too; growing the store there leaves
// them drawing from the item's own record.
TEST_F(DrawRoutineTest, RepaintsHoverAndStepFramesGoOnWithTheItemsRecord) {
    const std::int32_t bar = add_bar(40);
    arm(Act::Grow, 100);
    window.window_graphics.graphics_clear(0xFF000000);
    EXPECT_EQ(window.repaint_item(bar, 1), 1);
    ASSERT_TRUE(script.acted);
    const int tx = record(bar)->inner_rect.x + 5,
              ty = record(bar)->inner_rect.y + record(bar)->inner_rect.height / 2;
    EXPECT_NE(record(bar)->kind_background, nullptr);
    EXPECT_NE(record(bar)->composed_bitmap, nullptr);
    EXPECT_NE(surface_pixel(tx, ty), 0xFF000000u) << "the bar repainted onto the window";
    EXPECT_NE(surface_pixel(tx, ty), bar_without_thumb(bar, tx, ty)) << "with its thumb";

    // The hover fade offers the thumb first, in its resting state.
    arm(Act::Grow, 101);
    window.window_graphics.graphics_clear(0xFF000000);
    window.item_at(bar)->hover_fade = 100;
    window.on_hover_timer(hwnd, WM_TIMER, 0, 0);
    ASSERT_TRUE(script.acted);
    EXPECT_NE(surface_pixel(tx, ty), 0xFF000000u) << "the hover frame onto the window";
    EXPECT_NE(surface_pixel(tx, ty), bar_without_thumb(bar, tx, ty)) << "with its thumb";

    const std::int32_t box = add_box(200);
    arm(Act::Grow, 100);
    window.buffer_graphics.graphics_clear(backdrop);
    EXPECT_EQ(window.repaint_item(box, 1), 1);
    ASSERT_TRUE(script.acted);
    EXPECT_EQ(buffer_pixel(205, 45), picture_colour);

    // A looping box's next frame: the routine draws first, then the cell over the saved background.
    const AnimationStrip loop{
        -1, static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(picture.image())), 0, 1, 1, 1};
    SkinItem* looping = window.item_at(box);
    looping->disabled = 0;
    looping->spinner_on = 1;
    looping->image_1 = reinterpret_cast<Gdiplus::GpImage*>(const_cast<AnimationStrip*>(&loop));
    looping->animating = 1;
    looping->maximum = 1; // a frame every tick
    arm(Act::Grow, 104);
    window.window_graphics.graphics_clear(0xFF000000);
    window.on_step_timer(hwnd, WM_TIMER, 0, 0);
    ASSERT_TRUE(script.acted);
    EXPECT_EQ(surface_pixel(205, 45), picture_colour) << "step frame";
    EXPECT_EQ(buffer_pixel(205, 45), picture_colour);
}

// A press on the track moves the thumb and repaints the bar, whose routine grows the store: the press
// is kept in the bar's own record, which takes the pressed look.
TEST_F(DrawRoutineTest, ATrackPressGoesOnWithTheBarsRecordWhenTheRoutineGrowsTheStore) {
    const std::int32_t bar = add_bar(40);
    draw_once(bar);
    const ItemRect thumb_before = record(bar)->inner_rect;
    const int px = record(bar)->hit_rect.x + 8, py = record(bar)->hit_rect.y + 180; // below the thumb
    const std::size_t before = window.items.size();
    arm(Act::Grow);
    press(px, py);
    ASSERT_TRUE(script.acted) << "the bar was repainted through its routine";
    EXPECT_GT(window.items.size(), before);
    const SkinItem* pressed = record(bar);
    EXPECT_GT(pressed->inner_rect.y, thumb_before.y) << "the thumb moved towards the press";
    EXPECT_EQ(pressed->edit_state.caret.index, px) << "the press kept in the bar's record";
    EXPECT_EQ(pressed->edit_state.caret.height, py);
    EXPECT_EQ(pressed->edit_state.press_y, pressed->inner_rect.y);
    EXPECT_EQ(pressed->hover_fade, 100) << "and its pressed look";
    release(px, py);
}

// A routine that deletes its own item: the path stops drawing it, and the deleted record is left
// without images (nothing of the item comes back at the place it was moved to).
TEST_F(DrawRoutineTest, AnItemDeletedByItsRoutineIsNotDrawnOrCachedAgain) {
    struct Row {
        const char* what;
        std::function<std::int32_t()> add;
        std::int32_t code;
    };
    const Row rows[] = {
        {"owner-drawn item", [&] { return add_owner_drawn(40); }, 105},
        {"animation box", [&] { return add_box(40); }, 100},
        {"scroll bar", [&] { return add_bar(40); }, 100},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        window.buffer_graphics.graphics_clear(backdrop);
        const std::int32_t index = row.add();
        SkinItem filler; // after it, so that the deleted item's record stays, emptied
        filler.kind = ItemKind::Label;
        window.set_item(window.item_count() + 1, filler);
        arm(Act::DeleteItself, row.code);
        EXPECT_EQ(window.move_item(index, 100, std::nullopt, std::nullopt, std::nullopt), 1);
        ASSERT_TRUE(script.acted);
        const SkinItem* gone = record(index);
        ASSERT_NE(gone, nullptr);
        EXPECT_EQ(gone->kind, ItemKind::None);
        EXPECT_EQ(gone->kind_background, nullptr);
        EXPECT_EQ(gone->composed_bitmap, nullptr);
        EXPECT_EQ(gone->under_bitmap, nullptr);
        EXPECT_EQ(buffer_pixel(105, 45), backdrop);
        EXPECT_EQ(buffer_pixel(105, 120), backdrop);
        int picture_pixels = 0; // the box's picture, anywhere
        for (int y = 0; y < surface_height; ++y)
            for (int x = 0; x < surface_width; ++x)
                picture_pixels += buffer_pixel(x, y) == picture_colour ? 1 : 0;
        EXPECT_EQ(picture_pixels, 0);
    }
}

// ---- a slider dragged through the window's own messages ----

constexpr const char* drag_class = "SkinDragPlain";

SkinWindow* drag_window = nullptr;
struct DragReport {
    std::int32_t value, position, property;
    std::int32_t offset; // of the thumb along its travel, when reported
};
std::vector<DragReport> drag_reports;

// What a program does with a drag report: shows the value, and reads the slider's position as well.
std::int32_t __stdcall on_slider_change(std::int32_t, std::int32_t event, std::int32_t index, std::int32_t,
                                        std::int32_t, std::intptr_t value, std::intptr_t, std::intptr_t) {
    if (event == static_cast<std::int32_t>(ItemEvent::Drag))
        drag_reports.push_back(
            DragReport{static_cast<std::int32_t>(value), drag_window->item_position(index),
                       drag_window->item_number_property(index, 118),
                       drag_window->item_at(index)->hit_rect.x - drag_window->item_at(index)->anim_rect.x});
    return 0;
}

class SliderDragTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        load_lzma_module();
        ASSERT_EQ(skin_kit_init(), 0);
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        wc.lpszClassName = drag_class;
        RegisterClassExA(&wc);
    }
    static void TearDownTestSuite() { skin_kit_shutdown(); }

    void SetUp() override {
        drag_reports.clear();
        window = std::make_unique<SkinWindow>();
        skin_window_init(*window);
        drag_window = window.get();
        hwnd = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, drag_class, "drag", WS_POPUP, 10, 10, 320,
                               240, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(hwnd, nullptr);
        // The real pointer off the window: only the posted moves drag.
        SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 2, GetSystemMetrics(SM_CYSCREEN) - 2);
        ASSERT_EQ(window->skin_existing_window(hwnd, SkinWindowArgs{}), 0u);
        ShowWindow(hwnd, SW_SHOWNOACTIVATE);
        UpdateWindow(hwnd);
        const DWORD start = GetTickCount();
        while (window->buffer_ready == 0 && GetTickCount() - start < 20000)
            pump_once();
        ASSERT_NE(window->buffer_ready, 0);
    }
    void TearDown() override {
        if (IsWindow(hwnd))
            DestroyWindow(hwnd);
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&m);
        drag_window = nullptr;
        window.reset();
    }
    void pump_once() {
        MSG m;
        if (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&m);
        else
            Sleep(1);
    }
    // Straight to the window procedure: a move the system makes up meanwhile (a window of another test
    // appearing, the capture taken) waits in the queue instead of dragging the thumb to the real pointer.
    void send(UINT message, WPARAM wparam, int x, int y) {
        SendMessageA(hwnd, message, wparam, MAKELPARAM(x, y));
    }

    std::unique_ptr<SkinWindow> window;
    HWND hwnd = nullptr;
};

// Every report of the drag, at every pixel of the travel, tells the routine the value the slider reads
// as at that moment: the same that item_position and the value property give inside the routine, and
// the value nearest to where the thumb stands.
TEST_F(SliderDragTest, EveryDragReportIsTheValueTheSliderReads) {
    struct Row {
        std::int32_t minimum, maximum;
    };
    for (const Row row : {Row{0, 7}, Row{-40, 173}, Row{0, 3}}) {
        SCOPED_TRACE(row.maximum);
        SliderArgs args;
        args.x = 30;
        args.y = 100;
        args.width = 220; // travel from 33, 200 long
        args.minimum = row.minimum;
        args.maximum = row.maximum;
        args.value = row.minimum;
        const std::int32_t index = window->add_slider(args);
        window->set_change_handler(index, reinterpret_cast<std::uintptr_t>(&on_slider_change));
        const ItemRect thumb = window->item_at(index)->hit_rect;
        const ItemRect travel = window->item_at(index)->anim_rect;
        ASSERT_EQ(thumb.x, travel.x);
        drag_reports.clear();
        const int grab_x = thumb.x + 7, y = thumb.y + 8;
        send(WM_MOUSEMOVE, 0, grab_x, y);
        send(WM_LBUTTONDOWN, MK_LBUTTON, grab_x, y);
        for (int step = 1; step <= travel.width; ++step)
            send(WM_MOUSEMOVE, MK_LBUTTON, grab_x + step, y);
        send(WM_LBUTTONUP, 0, grab_x + travel.width, y);
        ASSERT_EQ(drag_reports.size(), static_cast<std::size_t>(travel.width)) << "one report a pixel";
        int disagreeing = 0;
        for (std::size_t i = 0; i < drag_reports.size(); ++i) {
            const DragReport& r = drag_reports[i];
            if (r.value != r.position || r.value != r.property)
                ++disagreeing;
            EXPECT_EQ(r.value, r.position) << "pixel " << i + 1;
            EXPECT_EQ(r.value, r.property) << "pixel " << i + 1;
            const double exact =
                row.minimum + static_cast<double>(r.offset) * (row.maximum - row.minimum) / travel.width;
            EXPECT_LE(std::abs(r.value - exact), 0.5) << "pixel " << i + 1;
        }
        EXPECT_EQ(disagreeing, 0);
        EXPECT_EQ(drag_reports.back().value, row.maximum) << "the end of the travel is the maximum";
        window->delete_item(index);
    }
}

} // namespace
