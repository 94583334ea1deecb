// The scroll bars of a control host on a real skinned window, driven by window messages: every value
// they report goes to the host's companion, never to the bars' own change routines.
#include "host_companion_fixture.h"
#include "input_fixture.h"

#include "skin/controls/add/value_layout.h"
#include "skin/core/startup/module_startup.h"
#include "skin/core/window/window_args.h"

#include <memory>

namespace {

// Sends mouse and timer messages to a skinned window holding one control host, and compares what
// the host's companion recorded with the state of the bars. SetUp creates the window, skins it,
// gets it rendered and only then adds the host, whose two bars are looked up through the host's
// own item. Both bars also get a recording change routine, whose call count must stay 0. Held
// arrows advance only when a test sends the repeat tick itself, so the number of steps does not
// depend on time.
class HostScrollTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        load_lzma_module();
        ASSERT_EQ(skin_kit_init(), 0);
        ASSERT_TRUE(init_control_host());
    }
    static void TearDownTestSuite() { skin_kit_shutdown(); }

    void SetUp() override {
        recorded_events.clear();
        window = std::make_unique<SkinWindow>();
        skin_window_init(*window);
        // An unmanaged popup: hiding a window the window manager manages waits for it under Wine.
        hwnd = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
        ASSERT_TRUE(IsWindow(hwnd));
        window->skin_existing_window(hwnd, SkinWindowArgs{});
        // Rendered by hand only if skinning has not done so already; the timer check below relies
        // on it.
        if (window->buffer_bitmap.empty())
            window->render_window(0, 0);
        ShowWindow(hwnd, SW_SHOWNOACTIVATE);
        ASSERT_NE(window->timer_ids[2], 0u) << "rendered, so input reaches the items";
        // The timers stay known to the window procedure, but only the test's own WM_TIMER ticks it.
        for (const UINT_PTR id : window->timer_ids)
            KillTimer(hwnd, id);
        host = window->add_browser_host(host_at(&companion, hwnd, 20, 40, 300, 200, 1));
        ASSERT_NE(host, 0);
        // A host has no caret, and its edit_state fields serve another purpose: caret.height holds
        // the item index of the vertical bar and caret.index that of the horizontal one.
        vertical = bar(host).edit_state.caret.height;
        horizontal = bar(host).edit_state.caret.index;
        // The routines are there to prove a negative. Without them a bar that wrongly called its
        // own routine would go unnoticed.
        for (const std::int32_t index : {vertical, horizontal})
            window->set_change_handler(index, recorder());
    }
    void TearDown() override {
        if (IsWindow(hwnd))
            DestroyWindow(hwnd);
        // Messages left in the queue are drained here so that they can't reach the next test.
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
        // Last, so that the SkinWindow is still there while its window is destroyed and the
        // remaining messages run. It also goes before the companion member, whose address the host
        // was given.
        window.reset();
    }

    // The bars' change routine records every call it gets.
    static int change_routine_calls() { return static_cast<int>(recorded_events.size()); }
    // Looks the item up on each use, so no reference is kept while items are added.
    SkinItem& bar(std::int32_t index) { return *window->item_at(index); }
    void send(UINT message, WPARAM wparam, int x, int y) {
        SendMessageA(hwnd, message, wparam, MAKELPARAM(x, y));
    }
    void repeat_tick() { SendMessageA(hwnd, WM_TIMER, static_cast<WPARAM>(SkinTimer::Repeat), 0); }

    void expect_report(const ScrollReport& report, std::int32_t index, int x, int y, std::int32_t value,
                       ScrollBarPart part) {
        EXPECT_EQ(report.companion, &companion);
        EXPECT_EQ(report.kind, static_cast<std::int32_t>(ItemKind::ScrollBar));
        EXPECT_EQ(report.event, static_cast<std::int32_t>(ItemEvent::ValueChanged));
        EXPECT_EQ(report.index, index);
        EXPECT_EQ(report.x, x);
        EXPECT_EQ(report.y, y);
        EXPECT_EQ(report.value, value);
        EXPECT_EQ(report.part, static_cast<std::int32_t>(part));
        EXPECT_EQ(report.window, window.get());
    }

    std::unique_ptr<SkinWindow> window;
    HWND hwnd = nullptr;
    TestCompanion companion;
    std::int32_t host = 0, vertical = 0, horizontal = 0;
};

} // namespace

TEST_F(HostScrollTest, TrackClickReportsThePointerAndNewValueToTheCompanion) {
    const ItemRect track = bar(vertical).hit_rect;
    const int x = track.x + 8, y = track.y + track.height - 20; // below the thumb, above the arrow
    send(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
    send(WM_LBUTTONUP, 0, x, y);
    // Press and release together give one report: the jump comes with one of them and the other
    // adds nothing.
    ASSERT_EQ(companion.reports.size(), 1u);
    EXPECT_GT(companion.reports[0].value, 0);
    // The part is Thumb although the click hit the bare track, since it is the thumb that moved.
    expect_report(companion.reports[0], vertical, x, y, scroll_bar_thumb_value(bar(vertical)),
                  ScrollBarPart::Thumb);
    EXPECT_EQ(change_routine_calls(), 0);
}

TEST_F(HostScrollTest, ThumbDragReportsEveryNewValueToTheCompanion) {
    const ItemRect thumb = bar(horizontal).inner_rect;
    const int x = thumb.x + thumb.width / 2, y = thumb.y + thumb.height / 2;
    send(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
    ASSERT_TRUE(companion.reports.empty()) << "pressing the thumb moves nothing";
    send(WM_MOUSEMOVE, MK_LBUTTON, x + 30, y);
    send(WM_MOUSEMOVE, MK_LBUTTON, x + 60, y + 3);
    send(WM_LBUTTONUP, 0, x + 60, y + 3);
    // Two moves, two reports. The release happens at the last position and brings no third one.
    ASSERT_EQ(companion.reports.size(), 2u);
    EXPECT_LT(companion.reports[0].value, companion.reports[1].value);
    // The pointer is passed on as it was, including the drift of 3 pixels across the bar, which
    // has no bearing on a horizontal value.
    expect_report(companion.reports[1], horizontal, x + 60, y + 3, scroll_bar_thumb_value(bar(horizontal)),
                  ScrollBarPart::Thumb);
    EXPECT_EQ(companion.reports[0].x, x + 30);
    EXPECT_EQ(change_routine_calls(), 0);
}

TEST_F(HostScrollTest, HeldArrowReportsEachStepToTheCompanion) {
    const ItemRect arrow = bar(vertical).anim_rect; // the second arrow, at the bottom
    const int x = arrow.x + arrow.width / 2, y = arrow.y + arrow.height / 2;
    const std::int32_t before = scroll_bar_thumb_value(bar(vertical));
    send(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
    // The repeat ticks below step the bar that was pressed, so the press has to have made it the
    // focused item.
    ASSERT_EQ(window->focused_item, vertical);
    repeat_tick();
    // Read between the two ticks, so that the first report can be checked against the value the
    // bar had at that moment.
    const std::int32_t after_first_step = scroll_bar_thumb_value(bar(vertical));
    repeat_tick();
    send(WM_LBUTTONUP, 0, x, y);
    repeat_tick(); // released: no more steps
    ASSERT_EQ(companion.reports.size(), 2u);
    EXPECT_LT(before, after_first_step);
    // Steps made by the timer carry 0, 0 as the position, not the place where the arrow is held.
    expect_report(companion.reports[0], vertical, 0, 0, after_first_step, ScrollBarPart::SecondArrow);
    expect_report(companion.reports[1], vertical, 0, 0, scroll_bar_thumb_value(bar(vertical)),
                  ScrollBarPart::SecondArrow);
    EXPECT_LT(companion.reports[0].value, companion.reports[1].value);
    EXPECT_EQ(change_routine_calls(), 0);
}

TEST_F(HostScrollTest, BarOfAnItemThatIsNoHostReportsNothing) {
    // The host is gone and its slot holds another kind: the bar still moves but tells nobody.
    const std::int32_t button = window->add_button(ButtonArgs{});
    // The bar finds its host through linked_item. Pointing it at a button shows that the kind of
    // the linked item is checked before anything is reported.
    bar(vertical).linked_item = button;
    const ItemRect track = bar(vertical).hit_rect;
    const int x = track.x + 8, y = track.y + track.height - 20;
    const std::int32_t before = scroll_bar_thumb_value(bar(vertical));
    send(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
    send(WM_LBUTTONUP, 0, x, y);
    EXPECT_NE(scroll_bar_thumb_value(bar(vertical)), before);
    EXPECT_TRUE(companion.reports.empty());
    EXPECT_EQ(change_routine_calls(), 0);
}
