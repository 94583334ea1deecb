// Right button, wheel, hover, key release and dropped files.
#include "input_fixture.h"

#include <shlobj.h>

#include <cstring>
#include <string>

namespace {

using OtherInputTest = InputTest;

constexpr auto code = [](ItemEvent event) { return static_cast<std::int32_t>(event); };

TEST_F(OtherInputTest, RightClickNeedsPressAndReleaseOnTheSameItem) {
    const std::int32_t button = add_test_button(40, 60, 70, 34);
    const std::int32_t other = add_test_button(150, 60, 70, 34);
    window.set_right_click_handler(button, recorder());
    window.set_right_up_handler(other, recorder());

    // Only a RightClick routine: the press reports nothing, the release clicks.
    ASSERT_EQ(window.on_right_button_down(50, 70), 1);
    window.right_down = 1;
    EXPECT_TRUE(recorded_events.empty());
    EXPECT_EQ(window.on_right_button_up(55, 72), 1);
    ASSERT_EQ(event_codes(), std::vector<std::int32_t>{code(ItemEvent::RightClick)});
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

TEST_F(OtherInputTest, WheelReachesOnlyTheFocusedItemUnderThePointer) {
    const std::int32_t button = add_test_button(40, 60, 70, 34);
    window.item_event_handler(button, code(ItemEvent::Wheel), recorder(), true);
    struct Case {
        std::int32_t x, notches;
        bool reported;
    };
    for (const Case& c : {Case{50, 2, true}, Case{50, -1, true}, Case{200, 1, false}}) {
        recorded_events.clear();
        window.on_mouse_wheel(button, c.x, 70, c.notches, MK_SHIFT);
        ASSERT_EQ(recorded_events.size(), c.reported ? 1u : 0u);
        if (c.reported) {
            const auto* info = reinterpret_cast<const WheelInfo*>(recorded_events[0].extra_3);
            EXPECT_EQ(recorded_events[0].event, code(ItemEvent::Wheel));
            EXPECT_NE(info, nullptr);
        }
    }
}

TEST_F(OtherInputTest, HoverOverAnItemWithoutRoutineKeepsItFromTheWindow) {
    add_test_button(40, 60, 70, 34);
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
    dropped_numbers.push_back(info->file_number * 10 + info->file_count);
    return 0;
}

// A drop handle as the shell builds it: DROPFILES then the ANSI names, double zero at the end.
HDROP make_drop(const std::vector<std::string>& names) {
    std::size_t size = sizeof(DROPFILES) + 1;
    for (const std::string& n : names)
        size += n.size() + 1;
    HGLOBAL memory = GlobalAlloc(GHND, size);
    auto* files = static_cast<DROPFILES*>(GlobalLock(memory));
    files->pFiles = sizeof(DROPFILES);
    files->fWide = FALSE;
    char* at = reinterpret_cast<char*>(files) + sizeof(DROPFILES);
    for (const std::string& n : names) {
        std::memcpy(at, n.c_str(), n.size() + 1);
        at += n.size() + 1;
    }
    GlobalUnlock(memory);
    return static_cast<HDROP>(memory);
}

TEST_F(OtherInputTest, DroppedFilesReachTheItemOneByOne) {
    dropped_names.clear();
    dropped_numbers.clear();
    const std::int32_t button = add_test_button(40, 60, 70, 34);
    window.item_event_handler(button, code(ItemEvent::FilesDropped),
                              reinterpret_cast<std::uintptr_t>(&record_drop), true);
    const std::vector<std::string> names{"C:\\a.lib", "C:\\b.ddb", "C:\\c.lib"};
    EXPECT_EQ(window.on_drop_files(50, 70, make_drop(names), 3), 1);
    EXPECT_EQ(dropped_names, names);
    EXPECT_EQ(dropped_numbers, (std::vector<std::int32_t>{13, 23, 33}));

    // On empty area without a window routine: finished, nobody called.
    dropped_names.clear();
    EXPECT_EQ(window.on_drop_files(10, 10, make_drop(names), 3), 0);
    EXPECT_TRUE(dropped_names.empty());
}

TEST_F(OtherInputTest, KeyReleaseCarriesTheKeyRecord) {
    const KeyStrokeInfo info = key_stroke_info(VK_RETURN, static_cast<LPARAM>(0xC11C0001u));
    EXPECT_EQ(info.virtual_key, VK_RETURN);
    EXPECT_EQ(info.repeat_count, 1);
    EXPECT_EQ(info.scan_code_bits, 0x1C0000);
    EXPECT_EQ(info.extended_key, 1);
    EXPECT_EQ(info.previous_state, 1);
    EXPECT_EQ(info.transition_state, 1);
    EXPECT_EQ(info.context_code, 0);

    const std::int32_t button = add_test_button(40, 60, 70, 34);
    window.set_key_up_handler(button, recorder());
    window.on_key_up(button, VK_SPACE, 0);
    ASSERT_EQ(recorded_events.size(), 1u);
    EXPECT_NE(recorded_events[0].extra_3, 0); // the key record, valid during the call
    EXPECT_EQ(recorded_events[0].x, 0);
}

} // namespace
