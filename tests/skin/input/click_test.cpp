// The left button over items: press, release and click reports, caption buttons, focus moves.
#include "tests/support/import_hook.h"
#include "input_fixture.h"
#include "skin/core/window/window_args.h"

namespace {

using ClickTest = InputTest;

constexpr auto code = [](ItemEvent event) { return static_cast<std::int32_t>(event); };

TEST_F(ClickTest, ButtonClicksOnceWhenPressedAndReleasedInsideIt) {
    const std::int32_t button = add_test_button(40, 60, 70, 34);
    ASSERT_GE(button, 8);
    record_all(button);

    EXPECT_EQ(press(50, 70), 1);
    EXPECT_EQ(window.hot_item, button);
    EXPECT_EQ(window.focused_item, button);
    EXPECT_EQ(release(52, 71), 1);

    // The press reports LeftDown then GotFocus; the release ends the held hover (MouseLeave), enters
    // the button again where the pointer rests (MouseEnter), then reports LeftUp and Click there.
    EXPECT_EQ(event_codes(),
              (std::vector<std::int32_t>{code(ItemEvent::LeftDown), code(ItemEvent::GotFocus),
                                         code(ItemEvent::MouseLeave), code(ItemEvent::MouseEnter),
                                         code(ItemEvent::LeftUp), code(ItemEvent::Click)}));
    EXPECT_EQ(window.hot_item, button);
    const EventCall& entered = recorded_events[3];
    EXPECT_EQ(entered.x, 12);
    EXPECT_EQ(entered.y, 11);
    const EventCall& clicked = recorded_events.back();
    EXPECT_EQ(clicked.kind, static_cast<std::int32_t>(ItemKind::Button));
    EXPECT_EQ(clicked.index, button);
    EXPECT_EQ(clicked.x, 12);
    EXPECT_EQ(clicked.y, 11);
    EXPECT_EQ(recorded_events[0].x, 10); // the press point, relative to the button
    EXPECT_EQ(window.left_down, 0);
}

TEST_F(ClickTest, ReleaseAwayFromThePressedButtonMakesNoClick) {
    const std::int32_t first = add_test_button(40, 60, 70, 34);
    const std::int32_t second = add_test_button(150, 60, 70, 34);
    record_all(first);
    record_all(second);

    struct Case {
        const char* name;
        POINT release_at;
        int left_ups_of_second;
        std::int32_t hot_after; // the item under the release point is the one left hot
    };
    const Case cases[] = {
        {"on empty space", {20, 20}, 0, 0},
        {"on the button's edge", {40, 70}, 0, 0},    // the hit test is strict
        {"on another button", {160, 70}, 1, second}, // that button only hears the button go up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorded_events.clear();
        press(50, 70);
        release(c.release_at.x, c.release_at.y);
        EXPECT_EQ(count_of(ItemEvent::Click), 0);
        int second_left_ups = 0;
        for (const EventCall& call : recorded_events)
            second_left_ups += call.index == second && call.event == code(ItemEvent::LeftUp) ? 1 : 0;
        EXPECT_EQ(second_left_ups, c.left_ups_of_second);
        EXPECT_EQ(window.hot_item, c.hot_after);
    }

    // A release without a held press (the second press of a double click) clicks nothing either.
    recorded_events.clear();
    window.left_down = 0;
    release(50, 70);
    EXPECT_EQ(count_of(ItemEvent::Click), 0);
    EXPECT_EQ(count_of(ItemEvent::LeftUp), 1);
}

TEST_F(ClickTest, DisabledAndHiddenButtonsTakeNoPress) {
    const std::int32_t disabled = add_test_button(40, 60, 70, 34, true);
    const std::int32_t hidden = add_test_button(150, 60, 70, 34);
    window.item_at(hidden)->visible = 0;
    record_all(disabled);
    record_all(hidden);

    EXPECT_EQ(press(50, 70), 0);
    release(50, 70);
    EXPECT_EQ(press(160, 70), 0);
    release(160, 70);
    EXPECT_TRUE(recorded_events.empty());
    EXPECT_EQ(window.focused_item, 0);

    // Disabled between press and release: the release makes no click.
    const std::int32_t button = add_test_button(40, 120, 70, 34);
    record_all(button);
    press(50, 130);
    window.item_at(button)->disabled = 1;
    release(50, 130);
    EXPECT_EQ(count_of(ItemEvent::Click), 0);
}

TEST_F(ClickTest, PressFadesTheButtonInAndMovesTheFocusFrame) {
    const std::int32_t a = add_test_button(40, 60, 70, 34);
    const std::int32_t b = add_test_button(150, 60, 70, 34);
    record_all(a);
    record_all(b);
    click(50, 70);
    EXPECT_EQ(window.item_at(a)->hover_fade, 100); // released on it: it fades into its hot look again
    EXPECT_EQ(window.hot_item, a);
    EXPECT_NE(window.item_at(a)->focus_region, nullptr);

    recorded_events.clear();
    press(160, 75);
    // The old button loses the focus with the window point, then its frame; the new one gains it.
    ASSERT_EQ(event_codes(), (std::vector<std::int32_t>{code(ItemEvent::LostFocus), code(ItemEvent::LeftDown),
                                                        code(ItemEvent::GotFocus)}));
    EXPECT_EQ(recorded_events[0].index, a);
    EXPECT_EQ(recorded_events[0].x, 160);
    EXPECT_EQ(recorded_events[0].y, 75);
    EXPECT_EQ(recorded_events[2].index, b);
    EXPECT_EQ(recorded_events[2].x, 10);
    EXPECT_EQ(window.item_at(a)->focus_region, nullptr);
    EXPECT_EQ(window.item_at(a)->hover_fade, -20);
    EXPECT_EQ(window.item_at(b)->hover_fade, 100);
    EXPECT_NE(window.item_at(b)->focus_region, nullptr);
    release(160, 75);
}

TEST_F(ClickTest, CheckBoxReportsItsOldStateOnPressAndTheNewOnClick) {
    CheckBoxArgs args;
    args.x = 40;
    args.y = 60;
    args.width = 90;
    args.height = 20;
    args.text = "选项";
    const std::int32_t box = window.add_check_box(args);
    ASSERT_GE(box, 8);
    record_all(box);
    click(45, 70);
    ASSERT_EQ(count_of(ItemEvent::Click), 1);
    EXPECT_EQ(recorded_events.front().extra_1, 0); // LeftDown: not yet checked
    EXPECT_EQ(recorded_events.back().extra_1, 1);  // Click: checked now
    EXPECT_EQ(window.item_at(box)->checked, 1);
    EXPECT_EQ(window.item_at(box)->animating, 1);
}

// The close caption button as the frame builder leaves it: a plain code, routines flagged, none set.
std::int32_t put_caption_button(SkinWindow& window, std::int32_t index, CaptionButton kind, int x) {
    SkinItem* item = window.item_at(index);
    item->kind = caption_kind(kind);
    item->visible = 1;
    item->hit_rect = ItemRect{x, 0, 30, 22};
    item->events.handlers_present = 1;
    return index;
}

TEST_F(ClickTest, CloseCaptionButtonClosesTheWindowUnlessItsRoutineRefuses) {
    const std::int32_t close = put_caption_button(window, 6, CaptionButton::Close, 280);

    // Its Click routine returning non-zero keeps the window.
    window.set_click_handler(close, recorder());
    recorded_result = 1;
    click(290, 10);
    pump();
    EXPECT_TRUE(IsWindow(hwnd));
    EXPECT_EQ(count_of(ItemEvent::Click), 1);

    // Released outside: nothing.
    recorded_result = 0;
    press(290, 10);
    release(200, 100);
    pump();
    EXPECT_TRUE(IsWindow(hwnd));

    // Without objection the close request goes to the window, which then ends.
    record_all(close);
    recorded_events.clear();
    click(290, 10);
    EXPECT_EQ(event_codes(),
              (std::vector<std::int32_t>{code(ItemEvent::LeftDown), code(ItemEvent::MouseLeave),
                                         code(ItemEvent::MouseEnter), code(ItemEvent::LeftUp),
                                         code(ItemEvent::Click)}));
    EXPECT_EQ(recorded_events.back().kind, static_cast<std::int32_t>(CaptionButton::Close));
    pump();
    EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(ClickTest, CloseCaptionButtonWithoutRoutinesCloses) {
    put_caption_button(window, 6, CaptionButton::CloseAlone, 280);
    click(290, 10);
    pump();
    EXPECT_FALSE(IsWindow(hwnd));
}

// The zoom itself is the system's (under a window manager, the manager's, which may refuse it for a
// window it does not manage): the button asks for it and reads the state back on its next click.
std::vector<int> shown_commands;
BOOL WINAPI record_show_async(HWND, int command) {
    shown_commands.push_back(command);
    return TRUE;
}

TEST_F(ClickTest, MaximiseCaptionButtonRecordsTheZoomedState) {
    const std::int32_t maximise = put_caption_button(window, 5, CaptionButton::Maximise, 250);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    shown_commands.clear();
    ImportHook show("user32.dll", "ShowWindowAsync", reinterpret_cast<void*>(record_show_async));
    ASSERT_TRUE(show.installed());
    click(260, 10);
    EXPECT_EQ(window.item_at(maximise)->checked, 1);
    EXPECT_EQ(shown_commands, std::vector<int>{SW_MAXIMIZE});
    // Zoomed as the system would leave it: the next click restores.
    SetWindowLongA(hwnd, GWL_STYLE, GetWindowLongA(hwnd, GWL_STYLE) | WS_MAXIMIZE);
    ASSERT_TRUE(IsZoomed(hwnd));
    click(260, 10);
    EXPECT_EQ(window.item_at(maximise)->checked, 0);
    EXPECT_EQ(shown_commands, (std::vector<int>{SW_MAXIMIZE, SW_SHOWNORMAL}));
}

TEST_F(ClickTest, PressOnNoItemAskesForSizingOnlyInTheBorderZones) {
    window.resizable = 1;
    EXPECT_EQ(window.on_left_button_down(3, surface_height / 2), 0xF001);
    MSG message;
    ASSERT_TRUE(PeekMessageA(&message, hwnd, WM_SYSCOMMAND, WM_SYSCOMMAND, PM_REMOVE));
    EXPECT_EQ(message.wParam, 0xF001u);
    EXPECT_EQ(window.on_left_button_down(100, 100), 0);
    EXPECT_FALSE(PeekMessageA(&message, hwnd, WM_SYSCOMMAND, WM_SYSCOMMAND, PM_REMOVE));
}

} // namespace

namespace {

TEST_F(ClickTest, RoutineWordsByEventCode) {
    const std::int32_t button = add_test_button(40, 60, 70, 34);
    const std::int32_t label_like = add_test_button(150, 60, 70, 34);
    window.item_at(label_like)->events = ItemEvents{};

    // A query marks the item as having routines even when it finds none.
    EXPECT_EQ(window.item_event_handler(label_like, 111, 0, false), 0u);
    EXPECT_EQ(window.item_at(label_like)->events.handlers_present, 1);

    // Drag, ValueChanged and TextChanged share one word; OwnerDraw is the draw routine.
    window.item_event_handler(button, 117, 0x123456, true);
    EXPECT_EQ(window.item_event_handler(button, 122, 0, false), 0x123456u);
    EXPECT_EQ(window.item_event_handler(button, 130, 0, false), 0x123456u);
    EXPECT_EQ(window.set_text_change_handler(button, 0x222222), 0x222222u);
    EXPECT_EQ(window.item_at(button)->events.change, 0x222222u);
    EXPECT_EQ(window.item_event_handler(button, 121, 0x333333, true), 0x333333u);
    EXPECT_EQ(window.item_at(button)->draw_handler, 0x333333u);
    EXPECT_EQ(window.item_event_handler(button, 134, 0x444444, true), 0u);
    EXPECT_EQ(window.item_event_handler(window.item_count() + 1, 115, 0x444444, true), 0u);
    EXPECT_EQ(window.set_click_handler(window.item_count() + 1, 0x444444), 0u);

    // Small values are ids, not routines: never called.
    SkinItem& item = *window.item_at(button);
    EXPECT_FALSE(routine_present(item, 0x8000));
    EXPECT_FALSE(routine_present(item, 0xFFFF));
    EXPECT_TRUE(routine_present(item, 0x10000));

    // The hot index accepts 0 and valid indexes only.
    EXPECT_EQ(window.hover_item_index(button), button);
    EXPECT_EQ(window.hover_item_index(window.item_count() + 1), button);
    EXPECT_EQ(window.hover_item_index(0), 0);
}

} // namespace
