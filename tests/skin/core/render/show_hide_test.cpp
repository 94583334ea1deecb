// The animated show and hide on a real skinned window: the frames as the canvas and the window see
// them after each push, the end states, the position handler's wiring and its re-entry guard.
#include "skin/core/render/render.h"
#include "skin/core/render/show_hide.h"
#include "tests/skin/core/window/window_test_support.h"
#include "tests/support/window_driver.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Some expected values are worked out from these sizes: H / 5 is 30, so effects 8 and 10 use a
// layered window 210 high that starts 30 above the window's own top.
constexpr std::int32_t W = 200;
constexpr std::int32_t H = 150;
constexpr Gdiplus::ARGB opaque_green = 0xFF20A040;

// Everything is copied at the moment of the push, because the canvas, the window rectangle and the
// busy state change again before the test can look at them.
struct Pushed {
    std::int32_t frame;
    std::uint8_t alpha;
    SIZE size;
    RECT window;                           // screen rectangle after the push
    std::vector<std::uint32_t> middle_row; // canvas pixels across the middle
    std::vector<std::uint32_t> middle_column;
    bool enabled;
    std::int32_t busy;
    std::uint32_t corner = 0; // canvas pixel (0, 0)
};

// The wParam is 1 for a show and 0 for a hide. The lParam is non-zero for the notice ahead of the
// animation and 0 for the one after it.
struct Notice {
    WPARAM show;
    LPARAM before;
    bool layered;
};

// The notice routine is a plain stdcall routine; it reaches the running test through these.
std::vector<Notice> notices;
// Returned for the notice ahead; any value but 0 refuses the animation.
LRESULT refuse_answer = 0;
// A plain function pointer, so a lambda stored here cannot capture; what it needs has to come
// through a global such as running.
void (*during_notice)(HWND hwnd, WPARAM show, LPARAM before) = nullptr;

LRESULT __stdcall notice_routine(HWND hwnd, UINT message, WPARAM show, LPARAM before) {
    if (message != static_cast<UINT>(SkinMessage::ShowHideNotify))
        return 0;
    // Recorded before during_notice runs, so a nested notice would be listed after the one that
    // caused it.
    notices.push_back({show, before, has_ex_style(hwnd, WS_EX_LAYERED) != 0});
    if (during_notice)
        during_notice(hwnd, show, before);
    return before ? refuse_answer : 0;
}

bool layered(HWND hwnd) {
    return (GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
}

// Counts pixels whose alpha byte is not zero. Gaps are not noticed, so the result is a width just
// when the drawn pixels are contiguous.
std::int32_t run_length(const std::vector<std::uint32_t>& pixels) {
    std::int32_t count = 0;
    for (std::uint32_t p : pixels)
        count += (p >> 24) != 0 ? 1 : 0;
    return count;
}

// Gives the index of the first pixel with a non-zero alpha, or -1 when the whole line is
// transparent.
std::int32_t first_drawn(const std::vector<std::uint32_t>& pixels) {
    for (std::size_t i = 0; i < pixels.size(); ++i)
        if (pixels[i] >> 24)
            return static_cast<std::int32_t>(i);
    return -1;
}

// Skins a W by H window and fills its rendered buffer with one opaque colour, so that alpha alone
// tells picture from empty canvas in a pushed frame. The tests either call play_show_hide directly
// with recording hooks or go through ShowWindow and the position handler.
class ShowHideTest : public SkinnedWindowTest {
  protected:
    static void SetUpTestSuite() { unmanaged_windows(); }

    void SetUp() override {
        SkinnedWindowTest::SetUp();
        notices.clear();
        refuse_answer = 0;
        during_notice = nullptr;
        ASSERT_EQ(skin({}, W, H), 0u);
        fill_rendered_buffer(*object, opaque_green);
        object->show_hide_notify_handler = reinterpret_cast<std::uintptr_t>(&notice_routine);
        // Taken after skinning, since the tests measure frame offsets from this rectangle.
        GetWindowRect(plain, &home);
    }
    void TearDown() override {
        // Cleared ahead of the base teardown, so that a notice sent while the window goes away
        // cannot run a finished test's callback.
        during_notice = nullptr;
        SkinnedWindowTest::TearDown();
    }

    // The hooks hold this, so they must not outlive the test. The pushed hook samples the middle
    // of the canvas, which can be larger than the window: effect 2 has a 240 by 190 canvas, read
    // along row 95 and column 120.
    ShowHideHooks recording_hooks() {
        ShowHideHooks hooks;
        hooks.pushed = [this](const LayeredCanvas& canvas, std::int32_t frame) {
            Pushed p{frame, canvas.constant_alpha(),     canvas.push_size(), {}, {},
                     {},    IsWindowEnabled(plain) != 0, object->busy};
            GetWindowRect(plain, &p.window);
            p.corner = canvas.pixel(0, 0);
            const RECT& area = canvas.canvas_rect();
            for (std::int32_t x = 0; x < area.right; ++x)
                p.middle_row.push_back(canvas.pixel(x, area.bottom / 2));
            for (std::int32_t y = 0; y < area.bottom; ++y)
                p.middle_column.push_back(canvas.pixel(area.right / 2, y));
            pushes.push_back(std::move(p));
        };
        // Records the requested time without sleeping, so the frames run through at full speed.
        hooks.pause = [this](std::uint32_t ms) { pauses.push_back(ms); };
        return hooks;
    }

    // Visible without animation, then given the effect and the layered style the position handler
    // gives a window about to be shown with one.
    void show_plainly_then_set(std::int32_t effect) {
        // The effect must still be 0 here. With one set, this ShowWindow would itself play the
        // animation through the position handler and add notices to those the test counts.
        ShowWindow(plain, SW_SHOWNOACTIVATE);
        ASSERT_TRUE(IsWindowVisible(plain));
        object->animation_settings(effect, 10);
        add_window_ex_style(plain, WS_EX_LAYERED);
    }

    RECT home{};
    std::vector<Pushed> pushes;
    std::vector<std::uint32_t> pauses;
};

// One effect's expected first and last frames. A first_width of -1 skips the pixel checks on frame
// 1, as for effects 8 and 10.
struct FrameCase {
    std::int32_t effect;
    std::int32_t frames;
    std::uint8_t first_alpha;
    std::uint8_t last_alpha;
    SIZE first_size;          // the layered window's size after frame 1
    POINT first_offset;       // its place after frame 1, from its own place
    std::int32_t first_width; // drawn pixels across the middle row of frame 1
    std::int32_t first_top;   // first drawn pixel down the middle column of frame 1
};

// Offset and first drawn row belong together. Effect 4 places its layered window 40 above home and
// draws from row 4, so the picture starts 36 above its place; effect 7 stays at home and draws
// from row 36, so it starts 36 below. Effect 2 centres a picture 20 smaller each way in a canvas
// 40 larger, which leaves a margin of 60 / 2 = 30.
TEST_F(ShowHideTest, ShowFramesPerEffect) {
    const FrameCase cases[] = {
        {1, 14, 17, 238, {W, H}, {0, 0}, W, 0},
        {2, 15, 120, 255, {W + 40, H + 40}, {-20, -20}, W - 20, 30},
        {3, 15, 120, 255, {W + 40, H + 40}, {-20, -20}, W - 20, 30},
        {4, 10, 30, 255, {W, H + 40}, {0, -40}, W, 4},
        {5, 10, 30, 255, {W + 40, H}, {-40, 0}, W, 0},
        {6, 10, 30, 255, {W + 40, H}, {0, 0}, W, 0},
        {7, 10, 30, 255, {W, H + 40}, {0, 0}, W, 36},
        {8, 15, 115, 255, {W, H + 2 * (H / 5)}, {0, -(H / 5)}, -1, -1},
        {10, 15, 115, 255, {W, H + 2 * (H / 5)}, {0, -(H / 5)}, -1, -1},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.effect);
        pushes.clear();
        pauses.clear();
        // Puts the window back at home at its plain size, so that each effect's offsets are
        // measured from the same start.
        SetWindowPos(plain, nullptr, home.left, home.top, W, H, SWP_NOZORDER | SWP_NOACTIVATE);
        show_plainly_then_set(c.effect);
        // Set so that the check for 0 further down shows that a completed show clears it; a
        // refused show leaves it alone.
        object->suspended = 1;
        play_show_hide(*object, true, recording_hooks());

        ASSERT_EQ(static_cast<std::int32_t>(pushes.size()), c.frames);
        const Pushed& first = pushes.front();
        EXPECT_EQ(first.alpha, c.first_alpha);
        EXPECT_EQ(first.size.cx, c.first_size.cx);
        EXPECT_EQ(first.size.cy, c.first_size.cy);
        EXPECT_EQ(first.window.left - home.left, c.first_offset.x);
        EXPECT_EQ(first.window.top - home.top, c.first_offset.y);
        EXPECT_EQ(first.window.right - first.window.left, c.first_size.cx);
        EXPECT_EQ(first.window.bottom - first.window.top, c.first_size.cy);
        if (c.first_width >= 0) {
            // A scaled picture may lose one edge pixel to the interpolation.
            EXPECT_NEAR(run_length(first.middle_row), c.first_width, 1);
            EXPECT_EQ(first_drawn(first.middle_column), c.first_top);
        }
        EXPECT_FALSE(first.enabled);
        EXPECT_EQ(first.busy, 1);
        for (std::size_t i = 1; i < pushes.size(); ++i)
            EXPECT_GT(pushes[i].alpha, pushes[i - 1].alpha) << "frame " << i + 1;
        const Pushed& last = pushes.back();
        EXPECT_EQ(last.alpha, c.last_alpha);
        EXPECT_EQ(last.window.left, home.left);
        EXPECT_EQ(last.window.top, home.top);
        EXPECT_EQ(last.size.cx, W);
        EXPECT_EQ(last.size.cy, H);
        // The last frame is the window's own picture at full size, corners cut.
        EXPECT_EQ(last.middle_row[W / 2], 0xFF20A040u);
        // The cut corners do not reach the middle of an edge, so the first pixel of the middle row
        // and column must already have the window's colour.
        EXPECT_EQ(last.middle_column[0], 0xFF20A040u);
        EXPECT_EQ(last.middle_row[0], 0xFF20A040u);

        // One pause per frame and one after, each the frame time.
        EXPECT_EQ(pauses, std::vector<std::uint32_t>(c.frames + 1, 10u));
        EXPECT_TRUE(IsWindowVisible(plain));
        // A completed show takes the layered style off again, which is why it is added anew in
        // each round.
        EXPECT_FALSE(layered(plain));
        EXPECT_TRUE(IsWindowEnabled(plain));
        EXPECT_EQ(object->busy, 0);
        EXPECT_EQ(object->suspended, 0);
        ASSERT_EQ(notices.size(), 2u);
        EXPECT_EQ(notices[0].show, 1u);
        EXPECT_EQ(notices[0].before, 1);
        EXPECT_EQ(notices[1].before, 0);
        notices.clear();
        // The effect is switched off before hiding; otherwise SW_HIDE would play a hide and leave
        // its notices in the next round's count.
        object->animation_settings(0, 10);
        ShowWindow(plain, SW_HIDE);
    }
}

// The picture grows by 6 pixels a frame from 180 to 228 at frame 9, then shrinks by 6 to 198 at
// frame 14. Frame 15 is left out here because it jumps to the full picture at alpha 255 instead of
// following the step.
TEST_F(ShowHideTest, ZoomShowRunsOverTheOvershoot) {
    show_plainly_then_set(2);
    play_show_hide(*object, true, recording_hooks());
    ASSERT_EQ(pushes.size(), 15u);
    const std::int32_t widths[] = {W - 20, W - 14, W - 8,  W - 2,  W + 4,  W + 10, W + 16,
                                   W + 22, W + 28, W + 22, W + 16, W + 10, W + 4,  W - 2};
    for (std::size_t i = 0; i < 14; ++i) {
        EXPECT_NEAR(run_length(pushes[i].middle_row), widths[i], 1) << "frame " << i + 1;
        EXPECT_EQ(pushes[i].alpha, 120 + 10 * i) << "frame " << i + 1;
    }
}

struct HideCase {
    std::int32_t effect;
    std::int32_t frames;
    std::uint8_t first_alpha;
    std::uint8_t last_alpha;
    SIZE first_size;
    POINT first_offset;
};

// A hide differs from a show in three ways: it puts the layered style on itself and leaves it on,
// it adds a closing push numbered 0, and it pauses once per frame with no extra pause at the end.
TEST_F(ShowHideTest, HideFramesEndLayeredAtHomeWithTheLastAlpha) {
    const HideCase cases[] = {
        {1, 14, 238, 17, {W, H}, {0, 0}},
        {2, 15, 255, 0, {W + 40, H + 40}, {-20, -20}},
        {3, 15, 255, 0, {W + 36, H + 36}, {-18, -18}},
        {4, 10, 230, 5, {W, H + 40}, {0, -40}},
        {5, 10, 230, 5, {W + 40, H}, {-40, 0}},
        {6, 10, 230, 5, {W + 40, H}, {0, 0}},
        {7, 10, 230, 5, {W, H + 40}, {0, 0}},
        {8, 15, 235, 25, {W, H + 2 * (H / 5)}, {0, -(H / 5)}},
        {10, 15, 235, 25, {W, H + 2 * (H / 5)}, {0, -(H / 5)}},
    };
    for (const HideCase& c : cases) {
        SCOPED_TRACE(c.effect);
        pushes.clear();
        pauses.clear();
        notices.clear();
        // Shown with the effect still off, so the window starts this round visible and not
        // layered.
        ShowWindow(plain, SW_SHOWNOACTIVATE);
        object->animation_settings(c.effect, 10);
        play_show_hide(*object, false, recording_hooks());

        // The frames, then the closing push at the window's own place and size.
        ASSERT_EQ(static_cast<std::int32_t>(pushes.size()), c.frames + 1);
        const Pushed& first = pushes.front();
        EXPECT_EQ(first.alpha, c.first_alpha);
        EXPECT_EQ(first.size.cx, c.first_size.cx);
        EXPECT_EQ(first.size.cy, c.first_size.cy);
        EXPECT_EQ(first.window.left - home.left, c.first_offset.x);
        EXPECT_EQ(first.window.top - home.top, c.first_offset.y);
        EXPECT_FALSE(first.enabled);
        // The last animated frame is one before the end of the list, because the closing push
        // follows it. Both have the same alpha, so returning to home does not make the window
        // opaque again.
        EXPECT_EQ(pushes[c.frames - 1].alpha, c.last_alpha);
        const Pushed& closing = pushes.back();
        EXPECT_EQ(closing.frame, 0);
        EXPECT_EQ(closing.alpha, c.last_alpha);
        EXPECT_EQ(closing.size.cx, W);
        EXPECT_EQ(closing.size.cy, H);
        EXPECT_EQ(closing.window.left, home.left);
        EXPECT_EQ(closing.window.top, home.top);
        EXPECT_EQ(closing.window.right, home.right);
        EXPECT_EQ(closing.window.bottom, home.bottom);

        EXPECT_EQ(pauses.size(), static_cast<std::size_t>(c.frames));
        EXPECT_TRUE(layered(plain));
        EXPECT_TRUE(IsWindowEnabled(plain));
        EXPECT_EQ(object->busy, 0);
        ASSERT_EQ(notices.size(), 2u);
        EXPECT_EQ(notices[0].show, 0u);
        EXPECT_EQ(notices[1].before, 0);
        object->animation_settings(0, 10);
        ShowWindow(plain, SW_HIDE);
        // Removes what the hide left behind; otherwise the layered check in the next round would
        // pass without the hide having set the style.
        clear_window_ex_style(plain, WS_EX_LAYERED);
    }
}

// Answers 1 just for the region stage, and then only with two different, non-null surfaces. Wrong
// arguments therefore give 0, the corners get cut and the test sees it.
std::int32_t __stdcall square_corners(std::int32_t stage, void*, void* snapshot, void* buffer) {
    return stage == static_cast<std::int32_t>(DrawStage::Region) && snapshot && buffer && snapshot != buffer
               ? 1
               : 0;
}

TEST_F(ShowHideTest, FadeFramesCutTheCornersUnlessTheHookKeepsThemSquare) {
    show_plainly_then_set(1);
    play_show_hide(*object, true, recording_hooks());
    ASSERT_EQ(pushes.size(), 14u);
    for (std::size_t i = 0; i < 14; ++i)
        EXPECT_EQ(pushes[i].alpha, 17 * (i + 1));
    EXPECT_EQ(run_length(pushes[0].middle_row), W);
    // Effect 1 has a canvas of the window's own size and place, so canvas pixel (0, 0) is the
    // window's corner and is transparent once cut.
    EXPECT_EQ(pushes[0].corner, 0u);

    pushes.clear();
    object->draw_hook = reinterpret_cast<std::uintptr_t>(&square_corners);
    // The first run ended by removing the layered style, and a show without it is refused.
    add_window_ex_style(plain, WS_EX_LAYERED);
    play_show_hide(*object, true, recording_hooks());
    ASSERT_EQ(pushes.size(), 14u);
    EXPECT_EQ(pushes[0].corner >> 24, 0xFFu);
    object->draw_hook = 0;
}

// Through the window itself: ShowWindow and hiding run the animation once each, as the position
// handler calls it.
TEST_F(ShowHideTest, ShowingAndHidingTheWindowAnimatesWithAnEffect) {
    // Set while the window is still hidden, so that ShowWindow itself sets off the animation.
    object->animation_settings(1, 10);
    ShowWindow(plain, SW_SHOWNOACTIVATE);
    EXPECT_TRUE(IsWindowVisible(plain));
    EXPECT_FALSE(layered(plain));
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].show, 1u);
    EXPECT_TRUE(notices[0].layered); // freshly layered before it became visible
    EXPECT_EQ(notices[1].before, 0);

    notices.clear();
    ShowWindow(plain, SW_HIDE);
    EXPECT_FALSE(IsWindowVisible(plain));
    EXPECT_TRUE(layered(plain)); // stays layered until its next animated show
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].show, 0u);
    EXPECT_EQ(notices[1].show, 0u);

    notices.clear();
    ShowWindow(plain, SW_SHOWNOACTIVATE);
    EXPECT_TRUE(IsWindowVisible(plain));
    EXPECT_FALSE(layered(plain));
    EXPECT_EQ(notices.size(), 2u);
    EXPECT_EQ(object->busy, 0);
    // The window has now been shown, hidden and shown again; a busy flag or guard left set would
    // have kept a later animation out.
    EXPECT_EQ(object->position_guard, 0);
    EXPECT_TRUE(IsWindowEnabled(plain));
}

TEST_F(ShowHideTest, HostedControlsComeBackAtTheirPlaceAfterAShow) {
    // Both children are created hidden, at the origin and 5 by 5, so being visible at the item's
    // rectangle can only come from the show.
    HWND shown_child =
        CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 5, 5, plain, nullptr, nullptr, nullptr);
    HWND hidden_child =
        CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 5, 5, plain, nullptr, nullptr, nullptr);
    SkinItem host;
    host.kind = ItemKind::ControlHost;
    host.visible = 1;
    host.child_window = shown_child;
    // Left, top, width and height: the control should end up from (20, 30) to (60, 55).
    host.part_rect = ItemRect{20, 30, 40, 25};
    // Differs from host just in its visible flag and child window, so the flag decides that this
    // child stays hidden.
    SkinItem invisible_host = host;
    invisible_host.visible = 0;
    invisible_host.child_window = hidden_child;
    object->items.push_back(host);
    object->items.push_back(invisible_host);

    show_plainly_then_set(4);
    play_show_hide(*object, true, recording_hooks());
    EXPECT_TRUE(IsWindowVisible(shown_child));
    RECT placed{};
    GetWindowRect(shown_child, &placed);
    // Treats the rectangle as two points and turns screen coordinates into client coordinates of
    // the parent, in which part_rect is given.
    MapWindowPoints(nullptr, plain, reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_EQ(placed.left, 20);
    EXPECT_EQ(placed.top, 30);
    EXPECT_EQ(placed.right, 60);
    EXPECT_EQ(placed.bottom, 55);
    EXPECT_FALSE(IsWindowVisible(hidden_child));
    // Drops the two items pushed above, leaving the list as skinning made it.
    object->items.resize(object->items.size() - 2);
}

TEST_F(ShowHideTest, AFrameTimeBelowTheShortestPausesTheShortest) {
    show_plainly_then_set(1);
    // Written after the helper, which calls animation_settings with 10 and would replace it.
    // Effect 1 then asks for 14 + 1 pauses of 10, not 0.
    object->frame_ms = 0;
    play_show_hide(*object, true, recording_hooks());
    EXPECT_EQ(pauses, std::vector<std::uint32_t>(15, 10u));
}

// Lets the captureless lambda below reach the window object.
SkinWindow* running = nullptr;

TEST_F(ShowHideTest, ReEntryDuringAnAnimationIsRefused) {
    object->animation_settings(1, 10);
    running = object.get();
    during_notice = [](HWND hwnd, WPARAM, LPARAM before) {
        // The nested calls are tried during the notice ahead, when the outer animation already
        // counts as busy.
        if (!before)
            return;
        // A nested animation and a nested hide through the position handler both stay out.
        running->animate_show_hide(false);
        WINDOWPOS hide{hwnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW};
        running->on_window_pos(hwnd, WM_WINDOWPOSCHANGING, &hide);
        // The refused hide must not disturb the layered style that the outer show still needs for
        // its frames.
        EXPECT_TRUE(has_ex_style(hwnd, WS_EX_LAYERED));
        EXPECT_EQ(running->busy, 1);
    };
    ShowWindow(plain, SW_SHOWNOACTIVATE);
    ASSERT_EQ(notices.size(), 2u); // the nested ones would have added their own
    EXPECT_EQ(notices[0].show, 1u);
    EXPECT_EQ(notices[1].show, 1u);
    EXPECT_TRUE(IsWindowVisible(plain));
    EXPECT_FALSE(layered(plain));
    EXPECT_EQ(object->busy, 0);
    // The object belongs to the fixture, so the pointer must not stay set past this test.
    running = nullptr;
}

TEST_F(ShowHideTest, RefusedByTheNoticeNoFrameIsPlayed) {
    show_plainly_then_set(2);
    refuse_answer = 1;
    // A refusal has to leave this at 1, whereas a completed show sets it to 0.
    object->suspended = 1;
    play_show_hide(*object, true, recording_hooks());
    EXPECT_TRUE(pushes.empty());
    EXPECT_TRUE(pauses.empty());
    ASSERT_EQ(notices.size(), 1u); // no notice after
    EXPECT_TRUE(layered(plain));
    EXPECT_EQ(object->suspended, 1);
    EXPECT_TRUE(IsWindowEnabled(plain));
    EXPECT_EQ(object->busy, 0);

    // A show of a window that is not layered is refused the same way, after the notice ahead.
    refuse_answer = 0;
    notices.clear();
    clear_window_ex_style(plain, WS_EX_LAYERED);
    play_show_hide(*object, true, recording_hooks());
    EXPECT_TRUE(pushes.empty());
    EXPECT_EQ(notices.size(), 1u);
}

TEST_F(ShowHideTest, WithoutAnEffectNothingAnimates) {
    ASSERT_EQ(object->show_effect, 0);
    ShowWindow(plain, SW_SHOWNOACTIVATE);
    EXPECT_TRUE(IsWindowVisible(plain));
    EXPECT_FALSE(layered(plain));
    ShowWindow(plain, SW_HIDE);
    EXPECT_FALSE(IsWindowVisible(plain));
    EXPECT_FALSE(layered(plain));
    EXPECT_TRUE(notices.empty());

    // Called directly as well, since ShowWindow alone would not tell whether the player itself
    // stays idle without an effect, in both directions and without sending a notice.
    for (bool show : {true, false}) {
        play_show_hide(*object, show, recording_hooks());
        EXPECT_TRUE(pushes.empty());
        EXPECT_TRUE(pauses.empty());
    }
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(object->busy, 0);
    EXPECT_TRUE(IsWindowEnabled(plain));
}

} // namespace
