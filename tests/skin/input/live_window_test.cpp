// A skinned window that is shown and rendered, so its three timers really run: messages are posted
// and dispatched through the window procedure, and the timers' work is watched between real ticks.
// The window's own surface is swapped for a bitmap after the first paint, so what the painters put
// "onto the window" can be read back.
#include "controls_fixture.h"
#include "skin/controls/add/box_control_args.h"
#include "skin/controls/add/value_control_args.h"
#include "skin/controls/items/item_store.h"
#include "skin/core/startup/globals.h"
#include "skin/core/window/window_args.h"
#include "skin/controls/animation/step_painters.h"
#include "skin/input/item_events.h"

#include "tests/support/import_hook.h"

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr const char* live_class = "LiveSkinPlain";
constexpr int live_width = 320, live_height = 240;

std::vector<std::int32_t> draw_codes;
std::int32_t __stdcall record_draw(std::int32_t, std::int32_t, ItemRect*, std::int32_t code,
                                   Gdiplus::GpGraphics*, Gdiplus::GpBitmap*) {
    draw_codes.push_back(code);
    return 0;
}

Gdiplus::ARGB red_of(Gdiplus::ARGB pixel) {
    return (pixel >> 16) & 0xFF;
}

// The source pixel drawn at alpha percent over an opaque one.
Gdiplus::ARGB faded_over(Gdiplus::ARGB source, Gdiplus::ARGB under, int percent) {
    const Gdiplus::ARGB alpha = ((source >> 24) * static_cast<Gdiplus::ARGB>(percent) + 50) / 100;
    return blend_over((source & 0xFFFFFF) | (alpha << 24), under);
}

class LiveWindowTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        load_lzma_module();
        ASSERT_EQ(skin_kit_init(), 0);
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        wc.lpszClassName = live_class;
        RegisterClassExA(&wc);
    }
    static void TearDownTestSuite() { skin_kit_shutdown(); }

    void SetUp() override {
        draw_codes.clear();
        window = std::make_unique<SkinWindow>();
        skin_window_init(*window);
        hwnd = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, live_class, "live", WS_POPUP, 10, 10,
                               live_width, live_height, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(hwnd, nullptr);
        ASSERT_EQ(window->skin_existing_window(hwnd, SkinWindowArgs{}), 0u);
        ShowWindow(hwnd, SW_SHOWNOACTIVATE);
        UpdateWindow(hwnd);
        ASSERT_TRUE(
            run_until([&] { return window->buffer_ready != 0 && window->timer_ids[2] != 0; }, 30000, false));
        pump();
        ASSERT_TRUE(surface.create_bitmap(live_width, live_height, PixelFormat32bppARGB));
        window->window_graphics.delete_graphics();
        ASSERT_TRUE(window->window_graphics.get_image_graphics_context(surface));
        window->window_graphics.graphics_clear(0xFF000000);
    }
    void TearDown() override {
        if (IsWindow(hwnd))
            DestroyWindow(hwnd);
        pump();
        window.reset();
    }

    void pump() {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    // Dispatches messages (only the window timers' when timers_only) until done() holds or the time is up.
    bool run_until(const std::function<bool()>& done, DWORD ms, bool timers_only = true) {
        const DWORD start = GetTickCount();
        while (GetTickCount() - start < ms) {
            if (done())
                return true;
            MSG message;
            const UINT low = timers_only ? WM_TIMER : 0, high = timers_only ? WM_TIMER : 0;
            if (PeekMessageA(&message, timers_only ? hwnd : nullptr, low, high, PM_REMOVE))
                DispatchMessageA(&message);
            else
                Sleep(1);
        }
        return done();
    }
    // Posts a pointer message and dispatches it alone (the leave that mouse tracking may queue waits).
    void post(UINT message, int x, int y, WPARAM wparam = 0) {
        PostMessageA(hwnd, message, wparam, MAKELPARAM(x, y));
        MSG m;
        while (PeekMessageA(&m, hwnd, message, message, PM_REMOVE))
            DispatchMessageA(&m);
    }
    // A progress bar three quarters full, across the lower part of the window.
    std::int32_t add_bar() {
        ProgressBarArgs args;
        args.x = 20;
        args.y = 150;
        args.width = 200;
        args.maximum = 200;
        args.value = 150;
        return window->add_progress_bar(args);
    }
    Gdiplus::ARGB buffer_pixel(int x, int y) const { return window->buffer_bitmap.bitmap_get_pixel(x, y); }
    Gdiplus::ARGB surface_pixel(int x, int y) const { return surface.bitmap_get_pixel(x, y); }
    bool same_area(const ItemRect& r) const {
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x)
                if (!near_colour(surface_pixel(x, y), buffer_pixel(x, y), 2))
                    return false;
        return true;
    }

    std::unique_ptr<SkinWindow> window;
    HWND hwnd = nullptr;
    GdipBitmap surface;
};

TEST_F(LiveWindowTest, AnimationBoxThroughPointerMessagesMovesTwiceAndDeletes) {
    GdipBitmap strip_image = column_strip(120, 20);                     // six cells of 20
    const AnimationStrip rest{2, handle_of(strip_image), 0, 6, 1, 6};   // shows cell 2 at rest
    const AnimationStrip hover{-1, handle_of(strip_image), 0, 6, 3, 6}; // hover run 3 to 6
    const ItemRect first{60, 80, 20, 20}, second{100, 120, 20, 20}, third{150, 60, 20, 20};
    Gdiplus::ARGB background[3];
    const ItemRect places[3] = {first, second, third};
    for (int k = 0; k < 3; ++k)
        background[k] = buffer_pixel(places[k].x + 5, places[k].y + 5);

    SkinItem box;
    box.kind = ItemKind::AnimationBox;
    box.visible = 1;
    box.hit_rect = first;
    box.image_1 = reinterpret_cast<Gdiplus::GpImage*>(const_cast<AnimationStrip*>(&rest));
    box.image_2 = reinterpret_cast<Gdiplus::GpImage*>(const_cast<AnimationStrip*>(&hover));
    box.maximum = 1;
    box.draw_handler = reinterpret_cast<std::uintptr_t>(&record_draw);
    const std::int32_t index = window->set_item(window->next_item_index(false), box);
    SkinItem* item = window->item_at(index);
    ASSERT_NE(item->under_bitmap, nullptr) << "drawn when stored";
    EXPECT_EQ(red_of(buffer_pixel(first.x + 5, first.y + 5)), 25u) << "cell 2 at rest";
    EXPECT_EQ(draw_codes, std::vector<std::int32_t>{100});

    // Enter: the hover strip plays forward on the step timer, then rests.
    post(WM_MOUSEMOVE, first.x + 10, first.y + 10);
    EXPECT_EQ(window->hot_item, index);
    EXPECT_EQ(item->animating, 1);
    EXPECT_EQ(item->anim_step, 2);
    ASSERT_TRUE(run_until([&] { return item->animating == 0; }, 30000));
    EXPECT_EQ(item->anim_step, 2);
    EXPECT_EQ(red_of(surface_pixel(first.x + 5, first.y + 5)), 105u) << "last frame, cell 6, on the window";
    EXPECT_EQ(red_of(buffer_pixel(first.x + 5, first.y + 5)), 105u) << "and in the back buffer";

    // Leave: backward down to cell 1.
    post(WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(window->hot_item, 0);
    EXPECT_EQ(item->anim_step, -6);
    ASSERT_TRUE(run_until([&] { return item->animating == 0; }, 30000));
    EXPECT_EQ(red_of(surface_pixel(first.x + 5, first.y + 5)), 5u);

    // Press and release: the owner's drawing for 102 and 103, the hover strip's last frame on the window
    // only.
    window->window_graphics.graphics_clear(0xFF000000);
    draw_codes.clear();
    const Gdiplus::ARGB resting = buffer_pixel(first.x + 5, first.y + 5);
    post(WM_LBUTTONDOWN, first.x + 10, first.y + 10, MK_LBUTTON);
    EXPECT_EQ(draw_codes, std::vector<std::int32_t>{102});
    EXPECT_EQ(red_of(surface_pixel(first.x + 5, first.y + 5)), 105u);
    EXPECT_EQ(buffer_pixel(first.x + 5, first.y + 5), resting);
    window->window_graphics.graphics_clear(0xFF000000);
    post(WM_LBUTTONUP, first.x + 10, first.y + 10);
    EXPECT_EQ(draw_codes, (std::vector<std::int32_t>{102, 103}));
    EXPECT_EQ(red_of(surface_pixel(first.x + 5, first.y + 5)), 105u);

    // Moved twice, each time erased with the background it kept and drawn at the new place.
    ASSERT_EQ(window->move_item(index, second.x, second.y), 1);
    item = window->item_at(index);
    EXPECT_NE(item->under_bitmap, nullptr);
    EXPECT_EQ(buffer_pixel(first.x + 5, first.y + 5), background[0]);
    EXPECT_EQ(red_of(buffer_pixel(second.x + 5, second.y + 5)), 25u);
    ASSERT_EQ(window->move_item(index, third.x, third.y), 1) << "it can be moved again";
    EXPECT_EQ(buffer_pixel(second.x + 5, second.y + 5), background[1]);
    EXPECT_EQ(red_of(buffer_pixel(third.x + 5, third.y + 5)), 25u);
    EXPECT_EQ(window->remove_item(index, 1), 1);
    EXPECT_EQ(buffer_pixel(third.x + 5, third.y + 5), background[2]);
}

TEST_F(LiveWindowTest, SpinnerBandRunsOnTheRepeatTimerAndTheFillReturnsWhenItStops) {
    const std::int32_t index = add_bar();
    SkinItem* item = window->item_at(index);
    ASSERT_NE(item->under_bitmap, nullptr);
    const ItemRect bar = item->inner_rect;
    std::vector<Gdiplus::ARGB> plain;
    for (int x = 0; x < bar.width; ++x)
        plain.push_back(buffer_pixel(bar.x + x, bar.y + bar.height / 2));

    window->set_progress_spinner(index, 1);
    EXPECT_EQ(item->spinner_on, 1);
    const std::int32_t start = item->anim_rect.x;
    ASSERT_TRUE(run_until([&] { return item->anim_rect.x >= start + 40; }, 30000)) << "5 px every 80 ms";
    int changed = 0;
    for (int x = 0; x < bar.width; ++x)
        changed += buffer_pixel(bar.x + x, bar.y + bar.height / 2) != plain[x] ? 1 : 0;
    EXPECT_GT(changed, 10) << "the band lies over the fill";

    window->set_progress_spinner(index, 0);
    const std::int32_t stopped = item->anim_rect.x;
    run_until([] { return false; }, 300);
    EXPECT_EQ(item->anim_rect.x, stopped);
    for (int x = 0; x < bar.width; ++x)
        ASSERT_TRUE(near_colour(buffer_pixel(bar.x + x, bar.y + bar.height / 2), plain[x], 2)) << x;
    for (int x = 0; x < bar.width; x += 7)
        EXPECT_TRUE(near_colour(surface_pixel(bar.x + x, bar.y + bar.height / 2), plain[x], 2)) << x;
    window->set_progress_spinner(window->add_button(button_at(20, 60)), 1);
    EXPECT_EQ(window->item_at(window->item_count())->spinner_on, 0) << "only progress bars spin";
}

TEST_F(LiveWindowTest, LinkBlinksOnHoverTicksAndEndsInItsOwnColour) {
    std::srand(7);
    LinkLabelArgs args;
    args.x = 40;
    args.y = 60;
    args.width = 120;
    args.height = 24;
    args.link_look = 1;
    args.text = "WWWWWW";
    const std::int32_t index = window->add_link_label(args);
    SkinItem* item = window->item_at(index);
    ASSERT_EQ(item->anim_steps, 3);
    const ItemRect r = item->hit_rect;
    post(WM_MOUSEMOVE, r.x + 10, r.y + 10);
    ASSERT_EQ(item->animating, 1);
    std::vector<std::int32_t> steps;
    bool flashed = false;
    ASSERT_TRUE(run_until(
        [&] {
            if (steps.empty() || steps.back() != item->anim_step) {
                steps.push_back(item->anim_step);
                if (item->anim_step == 1)
                    flashed = !same_area(r);
            }
            return item->animating == 0;
        },
        3000));
    EXPECT_EQ(steps, (std::vector<std::int32_t>{0, 1, 2, 3, 0}));
    EXPECT_TRUE(flashed) << "a random caption colour on the first step";
    EXPECT_TRUE(same_area(r)) << "the last step shows the link as the back buffer keeps it";
}

TEST_F(LiveWindowTest, ScrollBarArrowsFadeInAndOutOnHoverTicks) {
    ScrollBarArgs args;
    args.x = 250;
    args.y = 40;
    args.height = 120;
    args.arrows = 1;
    args.orientation = 1;
    const std::int32_t index = window->add_scroll_bar(args);
    SkinItem* item = window->item_at(index);
    ASSERT_NE(item->composed_bitmap, nullptr);
    const ItemRect arrow = item->part_rect;
    const int ax = 8, ay = 6; // inside the first arrow
    GdipBorrowed<GdipBitmap> composed(item->composed_bitmap);
    const Gdiplus::ARGB normal =
        composed->bitmap_get_pixel(arrow.x - item->hit_rect.x + ax, arrow.y - item->hit_rect.y + ay);
    const Gdiplus::ARGB hot_cell = imagelist_ScrollBarVRow.get().bitmap_get_pixel(17 + ax, ay); // state 2
    const auto arrow_pixel = [&] { return surface_pixel(arrow.x + ax, arrow.y + ay); };

    post(WM_MOUSEMOVE, arrow.x + 8, arrow.y + 6);
    ASSERT_EQ(item->hover_fade, 100);
    struct Step {
        std::int32_t counter;
        int blend;
    };
    for (const Step& s : {Step{60, 40}, Step{20, 80}, Step{0, 100}}) {
        ASSERT_TRUE(run_until([&] { return item->hover_fade == s.counter; }, 30000));
        EXPECT_TRUE(near_colour(arrow_pixel(), faded_over(hot_cell, normal, s.blend), 4))
            << "blend " << s.blend;
    }
    post(WM_MOUSELEAVE, 0, 0);
    ASSERT_EQ(item->hover_fade, -100);
    for (const Step& s : {Step{-40, 40}, Step{0, 0}}) {
        ASSERT_TRUE(run_until([&] { return item->hover_fade == s.counter; }, 30000));
        EXPECT_TRUE(near_colour(arrow_pixel(), faded_over(hot_cell, normal, s.blend), 4))
            << "blend " << s.blend;
    }
    EXPECT_TRUE(near_colour(arrow_pixel(), normal, 2)) << "back to the resting arrow";
}

// A navigation tile fades its hover frame in and out on hover ticks: at each step its frame is the tile
// without picture and selection under the hover cell (cell x 0 of the frame set) at the blend's
// opacity, over the hot picture while the blend is not 0.
TEST_F(LiveWindowTest, NavigationTileFadesItsHoverFrameOnHoverTicks) {
    constexpr Gdiplus::ARGB rest_colour = 0xFF2E8B57, hot_colour = 0xFFFFA500;
    NavigationTileArgs args;
    args.x = 40;
    args.y = 40;
    args.icon = solid_picture(40, 40, rest_colour);
    args.checked_picture = solid_picture(40, 40, hot_colour);
    args.text = "Tile";
    args.font_size = 12;
    const std::int32_t index = window->add_navigation_tile(args);
    SkinItem* item = window->item_at(index);
    ASSERT_NE(item->composed_bitmap, nullptr);
    const ItemRect tile = item->hit_rect, picture = item->inner_rect;
    ASSERT_EQ(tile.width, 74);
    ASSERT_EQ(tile.height, 69);
    // A point on the frame's edge, away from the picture and the caption, where the hover cell shows.
    const int fx = 1, fy = 30;
    const Gdiplus::ARGB hover_cell = imagelist_NavigationEx.get().bitmap_get_pixel(fx, fy);
    ASSERT_GT(hover_cell >> 24, 40u) << "the hover cell is seen at the edge";
    GdipBorrowed<GdipBitmap> composed(item->composed_bitmap);
    const Gdiplus::ARGB plain = composed->bitmap_get_pixel(fx, fy);
    const auto frame_pixel = [&] { return surface_pixel(tile.x + fx, tile.y + fy); };
    const int px = picture.x - tile.x + 20, py = picture.y - tile.y + 20;
    const Gdiplus::ARGB hover_over_picture = imagelist_NavigationEx.get().bitmap_get_pixel(px, py);
    const auto picture_pixel = [&] { return surface_pixel(tile.x + px, tile.y + py); };

    post(WM_MOUSEMOVE, tile.x + 37, tile.y + 30);
    ASSERT_EQ(item->hover_fade, 100);
    struct Step {
        std::int32_t counter;
        int blend;
    };
    for (const Step& s : {Step{60, 40}, Step{20, 80}, Step{0, 100}}) {
        ASSERT_TRUE(run_until([&] { return item->hover_fade == s.counter; }, 30000));
        SCOPED_TRACE(s.blend);
        EXPECT_TRUE(near_colour(frame_pixel(), faded_over(hover_cell, plain, s.blend), 4));
        EXPECT_TRUE(near_colour(picture_pixel(), faded_over(hover_over_picture, hot_colour, s.blend), 4))
            << "the hot picture under the frame";
    }
    EXPECT_TRUE(near_colour(buffer_pixel(tile.x + fx, tile.y + fy), faded_over(hover_cell, plain, 100), 4))
        << "the full frame also stays in the back buffer";
    post(WM_MOUSELEAVE, 0, 0);
    ASSERT_EQ(item->hover_fade, -100);
    for (const Step& s : {Step{-60, 60}, Step{-20, 20}}) {
        ASSERT_TRUE(run_until([&] { return item->hover_fade == s.counter; }, 30000));
        SCOPED_TRACE(s.blend);
        EXPECT_TRUE(near_colour(frame_pixel(), faded_over(hover_cell, plain, s.blend), 4));
    }
    ASSERT_TRUE(run_until([&] { return item->hover_fade == 0; }, 30000));
    EXPECT_TRUE(near_colour(frame_pixel(), plain, 2)) << "back to the resting tile";
    EXPECT_TRUE(near_colour(picture_pixel(), rest_colour, 2));
    EXPECT_TRUE(near_colour(buffer_pixel(tile.x + fx, tile.y + fy), plain, 2));
}

// The last tick of a step animation draws its last frame: a switch clicked through pointer messages
// ends with the knob at rest at its new end (hot, the pointer being on it) on the window and plain in
// the back buffer, as a resting switch draws itself; the slide's frames are all gone.
TEST_F(LiveWindowTest, ASwitchSlideEndsOnTheRestingKnob) {
    SwitchArgs args;
    args.x = 60;
    args.y = 60;
    args.animated = 1;
    const std::int32_t index = window->add_switch(args);
    SkinItem* item = window->item_at(index);
    ASSERT_GT(item->anim_steps, 1);
    const ItemRect r = item->inner_rect;
    post(WM_MOUSEMOVE, r.x + 10, r.y + 10);
    ASSERT_TRUE(run_until([&] { return item->hover_fade == 0; }, 30000)) << "the hot look faded in";
    post(WM_LBUTTONDOWN, r.x + 10, r.y + 10, MK_LBUTTON);
    post(WM_LBUTTONUP, r.x + 10, r.y + 10);
    ASSERT_EQ(item->checked, 1);
    ASSERT_EQ(item->animating, 1) << "the knob slides";
    ASSERT_TRUE(run_until([&] { return item->animating == 0; }, 30000));
    std::vector<Gdiplus::ARGB> shown, kept;
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x) {
            shown.push_back(surface_pixel(x, y));
            kept.push_back(buffer_pixel(x, y));
        }
    draw_switch(window->window_graphics, window->buffer_graphics, *item, true, false, true);
    int differing = 0;
    for (int y = r.y, k = 0; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x, ++k)
            differing +=
                near_colour(shown[k], surface_pixel(x, y), 2) && near_colour(kept[k], buffer_pixel(x, y), 2)
                    ? 0
                    : 1;
    EXPECT_EQ(differing, 0) << "the slide's last frame is the resting knob, hot on the window";
}

// The edit-focus frame glides from the focused edit to the one clicked next, through pointer messages
// and real step ticks; its last tick puts it exactly on the target, keeps it in the back buffer and shows
// on the window what the back buffer holds.
TEST_F(LiveWindowTest, TheFocusFrameGlideEndsOnTheClickedEdit) {
    EditArgs first_args;
    first_args.x = 20, first_args.y = 40, first_args.width = 97, first_args.height = 23;
    EditArgs second_args;
    second_args.x = 123, second_args.y = 151, second_args.width = 140, second_args.height = 26;
    const std::int32_t first = window->add_edit(first_args), second = window->add_edit(second_args);
    const ItemRect from = window->item_at(first)->hit_rect, to = window->item_at(second)->hit_rect;
    post(WM_LBUTTONDOWN, from.x + 5, from.y + 5, MK_LBUTTON);
    post(WM_LBUTTONUP, from.x + 5, from.y + 5);
    SkinItem* moving = window->item_at(7);
    ASSERT_EQ(moving->kind, ItemKind::MovingItem);
    ASSERT_EQ(moving->animating, 0) << "the first focus places the frame at once";
    std::vector<Gdiplus::ARGB> before;
    for (int d = 0; d < 4; ++d)
        before.push_back(buffer_pixel(to.x + d, to.y + to.height / 2));

    post(WM_LBUTTONDOWN, to.x + 5, to.y + 5, MK_LBUTTON);
    post(WM_LBUTTONUP, to.x + 5, to.y + 5);
    ASSERT_EQ(moving->animating, 1) << "the frame glides";
    const ItemRect area = moving->anim_rect;
    ASSERT_TRUE(run_until([&] { return moving->animating == 0; }, 30000));
    EXPECT_EQ(moving->hit_rect.x, to.x);
    EXPECT_EQ(moving->hit_rect.y, to.y);
    EXPECT_EQ(moving->hit_rect.width, to.width);
    EXPECT_EQ(moving->hit_rect.height, to.height);
    bool kept = false;
    for (int d = 0; d < 4; ++d)
        kept = kept || buffer_pixel(to.x + d, to.y + to.height / 2) != before[static_cast<std::size_t>(d)];
    EXPECT_TRUE(kept) << "the last frame stays in the back buffer";
    EXPECT_TRUE(same_area(area)) << "the window shows the last frame, as the back buffer keeps it";
}

// What an item routine was handed, the wheel record copied while the call lasted.
struct PointerCall {
    std::int32_t kind, event, index, x, y;
    std::intptr_t extra_1, extra_2;
    WheelInfo wheel;
};
std::vector<PointerCall> pointer_calls;
std::int32_t __stdcall record_pointer(std::int32_t kind, std::int32_t event, std::int32_t index,
                                      std::int32_t x, std::int32_t y, std::intptr_t extra_1,
                                      std::intptr_t extra_2, std::intptr_t extra_3) {
    WheelInfo wheel{};
    if (event == static_cast<std::int32_t>(ItemEvent::Wheel))
        wheel = *reinterpret_cast<const WheelInfo*>(extra_3);
    pointer_calls.push_back(PointerCall{kind, event, index, x, y, extra_1, extra_2, wheel});
    return 0;
}
constexpr std::int32_t code(ItemEvent event) {
    return static_cast<std::int32_t>(event);
}

// Enter, move and leave through pointer messages, for each payload class: the point relative to the
// item, the leave at the item's corner on the side the pointer went (the window's bottom-right corner
// for a leave of the window, top-left for a move to the empty space above and left of the item), and
// the event data: a checked box its state, a list scroll bar its own kind with the part under the
// pointer and no value, a tile the address of its checked word.
TEST_F(LiveWindowTest, EnterMoveAndLeaveCarryThePointAndThePayloadOfTheKind) {
    const std::int32_t button = window->add_button(button_at(20, 60));
    CheckBoxArgs check;
    check.x = 120, check.y = 60, check.width = 90, check.height = 20;
    check.text = "Tick";
    check.checked = 1;
    const std::int32_t box = window->add_check_box(check);
    ListScrollBarArgs list_bar;
    list_bar.x = 240, list_bar.y = 60;
    list_bar.visible = 1;
    const std::int32_t bar = window->add_list_scroll_bar(list_bar);
    NavigationTileArgs tile_args;
    tile_args.x = 40, tile_args.y = 120;
    tile_args.icon = solid_picture(40, 40, 0xFF2E8B57);
    tile_args.text = "Tile";
    const std::int32_t tile = window->add_navigation_tile(tile_args);
    for (std::int32_t index : {button, box, bar, tile})
        for (ItemEvent event : {ItemEvent::MouseEnter, ItemEvent::MouseMove, ItemEvent::MouseLeave})
            window->item_event_handler(index, code(event), reinterpret_cast<std::uintptr_t>(&record_pointer),
                                       true);
    ASSERT_EQ(window->item_at(bar)->list_mode, 1);

    const auto checked_word = [&](std::int32_t index) {
        return reinterpret_cast<std::intptr_t>(&window->item_at(index)->checked);
    };
    struct Row {
        const char* name;
        std::int32_t index;
        ItemKind kind;
        POINT enter, move;                   // relative to the item
        std::intptr_t extra_1;               // the same in all three reports
        std::intptr_t enter_part, move_part; // extra 2; the leave reports none
    } rows[] = {
        {"button", button, ItemKind::Button, {10, 5}, {30, 20}, 0, 0, 0},
        {"checked check box", box, ItemKind::CheckBox, {4, 6}, {40, 9}, 1, 0, 0},
        {"list scroll bar",
         bar,
         ItemKind::ListScrollBar,
         {5, 7},
         {17, 7},
         0,
         static_cast<std::intptr_t>(ScrollBarPart::FirstArrow),
         static_cast<std::intptr_t>(ScrollBarPart::SecondArrow)},
        {"navigation tile", tile, ItemKind::NavigationTile, {37, 30}, {20, 10}, checked_word(tile), 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ItemRect r = window->item_at(row.index)->hit_rect;
        pointer_calls.clear();
        post(WM_MOUSEMOVE, 5, 50); // empty space
        post(WM_MOUSEMOVE, r.x + row.enter.x, r.y + row.enter.y);
        EXPECT_EQ(window->hot_item, row.index);
        post(WM_MOUSEMOVE, r.x + row.move.x, r.y + row.move.y);
        post(WM_MOUSELEAVE, 0, 0);
        EXPECT_EQ(window->hot_item, 0);
        post(WM_MOUSEMOVE, r.x + row.enter.x, r.y + row.enter.y);
        post(WM_MOUSEMOVE, 5, 50);
        struct Expected {
            ItemEvent event;
            std::int32_t x, y;
            std::intptr_t part;
        };
        const Expected expected[] = {{ItemEvent::MouseEnter, row.enter.x, row.enter.y, row.enter_part},
                                     {ItemEvent::MouseMove, row.move.x, row.move.y, row.move_part},
                                     {ItemEvent::MouseLeave, r.width, r.height, 0},
                                     {ItemEvent::MouseEnter, row.enter.x, row.enter.y, row.enter_part},
                                     {ItemEvent::MouseLeave, 0, 0, 0}};
        ASSERT_EQ(pointer_calls.size(), std::size(expected));
        for (std::size_t i = 0; i < std::size(expected); ++i) {
            SCOPED_TRACE(i);
            const PointerCall& call = pointer_calls[i];
            EXPECT_EQ(call.event, code(expected[i].event));
            EXPECT_EQ(call.kind, static_cast<std::int32_t>(row.kind));
            EXPECT_EQ(call.index, row.index);
            EXPECT_EQ(call.x, expected[i].x);
            EXPECT_EQ(call.y, expected[i].y);
            EXPECT_EQ(call.extra_1, row.extra_1);
            EXPECT_EQ(call.extra_2, expected[i].part);
        }
    }
    // The tile's routine may write its state through the address it was given.
    *reinterpret_cast<std::int32_t*>(pointer_calls[0].extra_1) = 1;
    EXPECT_EQ(window->item_at(tile)->checked, 1);
}

// WM_MOUSEWHEEL as the system sends it (screen coordinates, the delta and key flags in wParam) reaches
// the focused item under the pointer as its wheel record: the delta in whole notches, truncated
// toward zero.
TEST_F(LiveWindowTest, WheelMessagesBecomeTheFocusedItemsWheelRecord) {
    const std::int32_t button = window->add_button(button_at(40, 60));
    const std::int32_t other = window->add_button(button_at(160, 60));
    for (std::int32_t index : {button, other})
        window->item_event_handler(index, code(ItemEvent::Wheel),
                                   reinterpret_cast<std::uintptr_t>(&record_pointer), true);
    window->focus_item(button);
    ASSERT_EQ(window->focused_item, button);
    RECT frame;
    GetWindowRect(hwnd, &frame);
    struct Row {
        const char* name;
        POINT at; // client pixels
        short delta;
        WORD keys;
        bool reported;
        std::int32_t notches;
    } rows[] = {
        {"half a notch", {50, 70}, 60, MK_SHIFT, true, 0},
        {"two notches away", {50, 70}, 240, MK_CONTROL | MK_LBUTTON, true, 2},
        {"one notch back", {100, 90}, -120, 0, true, -1},
        {"a notch and a half back", {50, 70}, -180, MK_SHIFT, true, -1},
        {"outside the focused item", {20, 70}, 120, 0, false, 0},
        {"over another item", {170, 70}, 120, 0, false, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        pointer_calls.clear();
        SendMessageA(hwnd, WM_MOUSEWHEEL, MAKEWPARAM(row.keys, static_cast<WORD>(row.delta)),
                     MAKELPARAM(frame.left + row.at.x, frame.top + row.at.y));
        ASSERT_EQ(pointer_calls.size(), row.reported ? 1u : 0u);
        if (!row.reported)
            continue;
        const PointerCall& call = pointer_calls[0];
        EXPECT_EQ(call.event, code(ItemEvent::Wheel));
        EXPECT_EQ(call.index, button);
        EXPECT_EQ(call.x, row.at.x - 40);
        EXPECT_EQ(call.y, row.at.y - 60);
        EXPECT_EQ(call.wheel.notches, row.notches);
        EXPECT_EQ(call.wheel.key_state, row.keys);
    }
}

// Slide styles 2 to 4 at blend 60 (fade step 3 of 5), read down (styles 2, 3) or across (style 4)
// the picture: where the outgoing picture still lies, where the incoming one has come to, and the
// tile's own face in between, the hover frame faded over all of it.
//   2: the outgoing picture in the lower half, the incoming one opaque in the lower two thirds;
//   3: the outgoing picture pushed down to the last two fifths, the incoming one faded in the first;
//   4: the same from left to right.
TEST_F(LiveWindowTest, NavigationTileSlideStylesMoveThePicturesByTheFadeStep) {
    constexpr Gdiplus::ARGB rest_colour = 0xFF2E8B57, hot_colour = 0xFFFFA500;
    enum class Shows { Face, Outgoing, Incoming, FadedIncoming };
    struct Row {
        std::int32_t style;
        bool across; // the samples run across the picture, else down it
        Shows at[3]; // at 4, 16 and 32 of the 40 picture pixels
    } rows[] = {
        {2, false, {Shows::Face, Shows::Incoming, Shows::Incoming}},
        {3, false, {Shows::FadedIncoming, Shows::Face, Shows::Outgoing}},
        {4, true, {Shows::FadedIncoming, Shows::Face, Shows::Outgoing}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.style);
        NavigationTileArgs args;
        args.x = 40;
        args.y = 40;
        args.style_low = row.style;
        args.icon = solid_picture(40, 40, rest_colour);
        args.checked_picture = solid_picture(40, 40, hot_colour);
        args.text = "Tile";
        args.font_size = 12;
        const std::int32_t index = window->add_navigation_tile(args);
        SkinItem* item = window->item_at(index);
        ASSERT_NE(item->composed_bitmap, nullptr);
        const ItemRect tile = item->hit_rect, picture = item->inner_rect;
        ASSERT_EQ(picture.width, 40);
        ASSERT_EQ(picture.height, 40);
        GdipBorrowed<GdipBitmap> composed(item->composed_bitmap);

        post(WM_MOUSEMOVE, tile.x + 37, tile.y + 30);
        ASSERT_TRUE(run_until([&] { return item->hover_fade == 40; }, 30000)) << "blend 60";
        const int samples[3] = {4, 16, 32};
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(samples[k]);
            const int px = picture.x - tile.x + (row.across ? samples[k] : 20),
                      py = picture.y - tile.y + (row.across ? 20 : samples[k]);
            const Gdiplus::ARGB face = composed->bitmap_get_pixel(px, py);
            Gdiplus::ARGB under = face;
            switch (row.at[k]) {
            case Shows::Face:
                break;
            case Shows::Outgoing:
                under = rest_colour;
                break;
            case Shows::Incoming:
                under = hot_colour;
                break;
            case Shows::FadedIncoming:
                under = faded_over(hot_colour, face, 60);
                break;
            }
            const Gdiplus::ARGB hover_cell = imagelist_NavigationEx.get().bitmap_get_pixel(px, py);
            EXPECT_TRUE(
                near_colour(surface_pixel(tile.x + px, tile.y + py), faded_over(hover_cell, under, 60), 6));
        }
        post(WM_MOUSELEAVE, 0, 0);
        ASSERT_TRUE(run_until([&] { return item->hover_fade == 0; }, 30000));
        window->remove_item(index, 0);
    }
}

} // namespace

namespace {

// The window timers' ticks seen while dispatching messages, by timer.
struct Ticks {
    std::size_t hover = 0, step = 0, repeat = 0;
    std::size_t total() const { return hover + step + repeat; }
};

// Every SetTimer the program makes, by timer id, passed on to the system.
std::map<UINT_PTR, int> timer_sets;
ImportHook* set_timer_hook = nullptr;
UINT_PTR WINAPI counting_set_timer(HWND window, UINT_PTR id, UINT period_ms, TIMERPROC routine) {
    ++timer_sets[id];
    return reinterpret_cast<decltype(&SetTimer)>(set_timer_hook->original())(window, id, period_ms, routine);
}
int sets_of(SkinTimer timer) {
    const auto found = timer_sets.find(static_cast<UINT_PTR>(timer));
    return found == timer_sets.end() ? 0 : found->second;
}

} // namespace

class LiveTimerTest : public LiveWindowTest {
  protected:
    void SetUp() override {
        LiveWindowTest::SetUp();
        timer_sets.clear();
        hook = std::make_unique<ImportHook>("user32.dll", "SetTimer",
                                            reinterpret_cast<void*>(counting_set_timer));
        set_timer_hook = hook.get();
        ASSERT_TRUE(hook->installed());
    }
    void TearDown() override {
        hook.reset();
        set_timer_hook = nullptr;
        LiveWindowTest::TearDown();
    }
    bool none_running() const {
        for (bool running : window->timer_running)
            if (running)
                return false;
        return true;
    }
    // Dispatches every message until done(ticks so far) holds, or for ms milliseconds when done is
    // empty; between, each message posted by between (if any) every 20 ms, the way a pointer moving
    // over the window keeps messages coming. The deadline of a wait only keeps a broken run from
    // hanging: what is asserted is what came, never when.
    Ticks watch(DWORD ms, const std::function<void()>& between = nullptr,
                const std::function<bool(const Ticks&)>& done = nullptr) {
        Ticks ticks;
        const DWORD start = GetTickCount();
        DWORD last_poke = start;
        while (GetTickCount() - start < ms && !(done && done(ticks))) {
            if (between && GetTickCount() - last_poke >= 20) {
                between();
                last_poke = GetTickCount();
            }
            MSG message;
            while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
                if (message.message == WM_TIMER && message.hwnd == hwnd) {
                    if (message.wParam == static_cast<WPARAM>(SkinTimer::HoverFade))
                        ++ticks.hover;
                    else if (message.wParam == static_cast<WPARAM>(SkinTimer::Step))
                        ++ticks.step;
                    else if (message.wParam == static_cast<WPARAM>(SkinTimer::Repeat))
                        ++ticks.repeat;
                }
                DispatchMessageA(&message);
            }
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 2, QS_ALLINPUT);
        }
        return ticks;
    }

    std::unique_ptr<ImportHook> hook;
};

// A window that stands still has no timer running; an animation starts the one that drives it, which
// is set once and keeps running while it runs (also while other messages keep coming: a timer set
// again on every message would not tick at all), and stops after the first tick that finds no work.
TEST_F(LiveTimerTest, TimersRunOnlyWhileAnAnimationNeedsThem) {
    ASSERT_TRUE(run_until([&] { return none_running(); }, 30000, false))
        << "whatever the first render started runs out";
    EXPECT_EQ(watch(400).total(), 0u) << "nothing moves: no tick at all";

    // The spinner starts from a property call, outside the window's messages: the repeat timer only,
    // set once however many ticks and other messages come.
    timer_sets.clear();
    const std::int32_t bar = add_bar();
    window->set_progress_spinner(bar, 1);
    EXPECT_TRUE(window->timer_running[2]);
    for (int k = 0; k < 10; ++k)
        post(WM_MOUSEMOVE, 300, 100 + k);
    ASSERT_EQ(sets_of(SkinTimer::Repeat), 1) << "other messages leave a running timer alone";
    const auto pointer_over_nothing = [&] { PostMessageA(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(300, 100)); };
    const Ticks spinning = watch(20000, pointer_over_nothing, [](const Ticks& t) { return t.repeat >= 6; });
    ASSERT_GE(spinning.repeat, 6u) << "the spinner's timer keeps ticking";
    EXPECT_EQ(spinning.hover, 0u);
    EXPECT_EQ(spinning.step, 0u);
    EXPECT_EQ(sets_of(SkinTimer::Repeat), 1) << "a running timer is never set again";
    EXPECT_EQ(timer_sets.size(), 1u) << "no other timer started";

    window->set_progress_spinner(bar, 0);
    const Ticks after_spin = watch(20000, nullptr, [&](const Ticks&) { return !window->timer_running[2]; });
    EXPECT_FALSE(window->timer_running[2]);
    EXPECT_LE(after_spin.repeat, 1u) << "the tick that finds no work stops its timer";
    EXPECT_EQ(watch(300).total(), 0u);

    // A hover fade, started by the pointer, with pointer messages still coming: the hover timer is set
    // once and ticks until the fade is done, then stops.
    timer_sets.clear();
    const std::int32_t button = window->add_button(button_at(40, 40));
    const ItemRect r = window->item_at(button)->hit_rect;
    post(WM_MOUSEMOVE, r.x + 5, r.y + 5);
    ASSERT_NE(window->item_at(button)->hover_fade, 0);
    for (int k = 0; k < 10; ++k)
        post(WM_MOUSEMOVE, r.x + 6, r.y + 5 + k % 2);
    ASSERT_EQ(sets_of(SkinTimer::HoverFade), 1) << "the pointer's moves leave the running fade timer alone";
    const Ticks fading = watch(
        20000, [&] { PostMessageA(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(r.x + 6, r.y + 6)); },
        [&](const Ticks&) { return window->item_at(button)->hover_fade == 0; });
    EXPECT_EQ(window->item_at(button)->hover_fade, 0) << "the fade ran to its end while the pointer moved";
    EXPECT_GE(fading.hover, 5u) << "one tick a fade step";
    EXPECT_EQ(sets_of(SkinTimer::HoverFade), 1) << "a running timer is never set again";
    watch(20000, nullptr, [&](const Ticks&) { return !window->timer_running[0]; });
    EXPECT_FALSE(window->timer_running[0]);
    EXPECT_EQ(watch(300).total(), 0u) << "the fade is done: no tick";
}
