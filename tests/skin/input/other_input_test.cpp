// Right button, wheel, hover, key release and dropped files.
#include "input_fixture.h"
#include "tests/support/drop_files.h"

#include <string>

namespace {

using OtherInputTest = InputTest;

// Sends right-button, wheel, hover, drop and key-release input straight into the window's handler
// methods and compares what the registered routines hear with the expected events. The mouse-click
// cases listen through the fixture's recorder; the wheel, drop and key cases register a __stdcall
// routine by address, which copies the record behind its last argument into vectors at namespace
// level. Those vectors outlive a test, so a test clears the ones it reads before it sends input.
constexpr auto code = [](ItemEvent event) { return static_cast<std::int32_t>(event); };

TEST_F(OtherInputTest, RightClickNeedsPressAndReleaseOnTheSameItem) {
    const std::int32_t button = add_test_button(40, 60, 70, 34);
    const std::int32_t other = add_test_button(150, 60, 70, 34);
    window.set_right_click_handler(button, recorder());
    window.set_right_up_handler(other, recorder());

    // Only a RightClick routine: the press reports nothing, the release clicks.
    ASSERT_EQ(window.on_right_button_down(50, 70), 1);
    // The held-button flag is raised by hand between press and release, so that the release finds
    // the button down.
    window.right_down = 1;
    EXPECT_TRUE(recorded_events.empty());
    EXPECT_EQ(window.on_right_button_up(55, 72), 1);
    ASSERT_EQ(event_codes(), std::vector<std::int32_t>{code(ItemEvent::RightClick)});
    // Positions are reported relative to the item: the release at 55 minus the left edge at 40
    // gives 15. The press point would have given 10.
    EXPECT_EQ(recorded_events[0].x, 15);

    // Released on another item: no click; that item hears RightUp; the pressed index stays.
    recorded_events.clear();
    window.on_right_button_down(50, 70);
    window.right_down = 1;
    window.on_right_button_up(160, 70);
    ASSERT_EQ(event_codes(), std::vector<std::int32_t>{code(ItemEvent::RightUp)});
    EXPECT_EQ(recorded_events[0].index, other);
    EXPECT_EQ(window.right_down_item, button);

    EXPECT_EQ(window.on_right_button_down(10, 10), 0); // empty area
}

// The records a routine was handed, copied while the call lasted (they live on the caller's stack).
std::vector<WheelInfo> wheel_records;
std::vector<KeyStrokeInfo> key_records;
std::vector<std::int32_t> record_events;
std::int32_t __stdcall record_wheel(std::int32_t, std::int32_t event, std::int32_t, std::int32_t,
                                    std::int32_t, std::intptr_t, std::intptr_t, std::intptr_t extra_3) {
    // Event and record are pushed in the same call, so equal positions in the two vectors belong
    // together.
    record_events.push_back(event);
    wheel_records.push_back(*reinterpret_cast<const WheelInfo*>(extra_3));
    return 0;
}
// Reads the last argument as a KeyStrokeInfo without a check, so it may be registered only for
// events that pass that record.
std::int32_t __stdcall record_key(std::int32_t, std::int32_t event, std::int32_t, std::int32_t, std::int32_t,
                                  std::intptr_t, std::intptr_t, std::intptr_t extra_3) {
    record_events.push_back(event);
    key_records.push_back(*reinterpret_cast<const KeyStrokeInfo*>(extra_3));
    return 0;
}

TEST_F(OtherInputTest, WheelReachesOnlyTheFocusedItemUnderThePointer) {
    const std::int32_t button = add_test_button(40, 60, 70, 34);
    // The routine travels as an integer, so the compiler can't compare its signature with what the
    // window calls; a wrong parameter list would show up only at run time.
    window.item_event_handler(button, code(ItemEvent::Wheel), reinterpret_cast<std::uintptr_t>(&record_wheel),
                              true);
    struct Case {
        std::int32_t x, notches, keys;
        bool reported;
    };
    // The button spans x 40 to 109. The first two points fall inside it, the third at 200 does
    // not, although the same item is named in the call. Notches are plain signed counts, and the
    // flags must arrive unchanged.
    for (const Case& c : {Case{50, 2, MK_SHIFT, true}, Case{50, -1, MK_CONTROL | MK_LBUTTON, true},
                          Case{200, 1, MK_SHIFT, false}}) {
        record_events.clear();
        wheel_records.clear();
        window.on_mouse_wheel(button, c.x, 70, c.notches, c.keys);
        // An assertion that ends the test here keeps the lines below from indexing an empty
        // vector.
        ASSERT_EQ(wheel_records.size(), c.reported ? 1u : 0u) << c.x;
        if (c.reported) {
            EXPECT_EQ(record_events[0], code(ItemEvent::Wheel));
            EXPECT_EQ(wheel_records[0].notches, c.notches);
            EXPECT_EQ(wheel_records[0].key_state, c.keys);
        }
    }
}

TEST_F(OtherInputTest, HoverOverAnItemWithoutRoutineKeepsItFromTheWindow) {
    add_test_button(40, 60, 70, 34);
    // No routine is registered, so the return value is all there is to observe: 1 over the item, 0
    // over empty area.
    EXPECT_EQ(window.on_mouse_hover(50, 70), 1);
    EXPECT_EQ(window.on_mouse_hover(10, 10), 0);
}

// The names a routine saw, copied while the call lasted.
std::vector<std::string> dropped_names;
std::vector<std::int32_t> dropped_numbers;
std::int32_t __stdcall record_drop(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                   std::intptr_t, std::intptr_t, std::intptr_t extra_3) {
    const auto* info = reinterpret_cast<const DropFileInfo*>(extra_3);
    dropped_names.emplace_back(info->file_name);
    // Packs position and total into one number: the second of three files gives 2 * 10 + 3 = 23.
    // This stays readable while the total is below 10.
    dropped_numbers.push_back(info->file_number * 10 + info->file_count);
    return 0;
}

TEST_F(OtherInputTest, DroppedFilesReachTheItemOneByOne) {
    dropped_names.clear();
    dropped_numbers.clear();
    const std::int32_t button = add_test_button(40, 60, 70, 34);
    window.item_event_handler(button, code(ItemEvent::FilesDropped),
                              reinterpret_cast<std::uintptr_t>(&record_drop), true);
    const std::vector<std::string> names{"C:\\a.lib", "C:\\b.ddb", "C:\\c.lib"};
    // The count is passed beside the drop and has to match the list. File numbers start at 1,
    // which gives 13, 23 and 33 in list order.
    EXPECT_EQ(window.on_drop_files(50, 70, make_drop(names), 3), 1);
    EXPECT_EQ(dropped_names, names);
    EXPECT_EQ(dropped_numbers, (std::vector<std::int32_t>{13, 23, 33}));

    // On empty area without a window routine: finished, nobody called.
    dropped_names.clear();
    EXPECT_EQ(window.on_drop_files(10, 10, make_drop(names), 3), 0);
    EXPECT_TRUE(dropped_names.empty());
}

TEST_F(OtherInputTest, KeyReleaseCarriesTheKeyRecord) {
    // Read as a Windows key message parameter: the low word 0001 is the repeat count, bits 16 to
    // 23 hold 0x1C, and bits 24, 30 and 31 are set while bit 29 is clear. The scan code stays in
    // its place, hence 0x1C0000 and not 0x1C.
    const KeyStrokeInfo info = key_stroke_info(VK_RETURN, static_cast<LPARAM>(0xC11C0001u));
    EXPECT_EQ(info.virtual_key, VK_RETURN);
    EXPECT_EQ(info.repeat_count, 1);
    EXPECT_EQ(info.scan_code_bits, 0x1C0000);
    EXPECT_EQ(info.extended_key, 1);
    EXPECT_EQ(info.previous_state, 1);
    EXPECT_EQ(info.transition_state, 1);
    EXPECT_EQ(info.context_code, 0);

    const std::int32_t button = add_test_button(40, 60, 70, 34);
    window.set_key_up_handler(button, reinterpret_cast<std::uintptr_t>(&record_key));
    record_events.clear();
    key_records.clear();
    // The same unpacking is now checked on the way through the window: repeat 1, scan bits
    // 0x390000, and bits 30 and 31 set as for a released key.
    window.on_key_up(button, VK_SPACE, static_cast<LPARAM>(0xC0390001u));
    ASSERT_EQ(key_records.size(), 1u);
    EXPECT_EQ(record_events[0], code(ItemEvent::KeyUp));
    EXPECT_EQ(key_records[0].virtual_key, VK_SPACE);
    EXPECT_EQ(key_records[0].repeat_count, 1);
    EXPECT_EQ(key_records[0].scan_code_bits, 0x390000);
    EXPECT_EQ(key_records[0].previous_state, 1);
    EXPECT_EQ(key_records[0].transition_state, 1);
}

} // namespace
