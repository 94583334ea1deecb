// SkinWindow set-up: thunks in place, messages and timer ticks reaching the object through them with
// its cell, the frame items, and release.
#include "skin/core/startup/function_cast.h"
#include "skin/core/window/skin_window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <type_traits>

// The tests initialise a SkinWindow, send real window messages and timer ticks through the thunks
// on its page, and check what arrives. PlainWindow creates a STATIC control, and subclass() puts
// the window thunk in place of its procedure while saving the old one for forwarding. The
// recording functions write to the global delivered, which SetUp resets because it outlives a
// test. Thunks hold the addresses of the object's own fields, so a test can redirect one after
// init by overwriting the address field. A subclassed window must get its old procedure back
// before the SkinWindow goes out of scope.
static_assert(!std::is_copy_constructible_v<SkinWindow>, "a copy would share the thunk page");
static_assert(!std::is_copy_assignable_v<SkinWindow>, "a copy would share the thunk page");

namespace {

struct Delivered {
    // Points at the object's self field rather than at the object, so it is compared with
    // &window.self and takes one more dereference to reach the SkinWindow.
    SkinWindow* const* cell = nullptr;
    HWND hwnd = nullptr;
    std::vector<UINT> messages;
    WPARAM last_wparam = 0;
    int ticks = 0;
};
Delivered delivered;

// Stands in for the object's window procedure: records what the thunk passed, then lets the object
// forward the message as its own procedure does.
LRESULT __stdcall recording_window_proc(SkinWindow* const* cell, HWND hwnd, UINT message, WPARAM wparam,
                                        LPARAM lparam) {
    delivered.cell = cell;
    delivered.hwnd = hwnd;
    delivered.messages.push_back(message);
    delivered.last_wparam = wparam;
    // Forwarding lets the old procedure do the real work; without it WM_SETTEXT would be recorded
    // but the window text would not change.
    return (*cell)->window_proc(hwnd, message, wparam, lparam);
}

// Has a timer callback's four parameters with the cell put in front. It forwards nothing, and the
// tick time in the last parameter is ignored.
LRESULT __stdcall recording_timer(SkinWindow* const* cell, HWND hwnd, UINT message, WPARAM timer_id, LPARAM) {
    delivered.cell = cell;
    delivered.hwnd = hwnd;
    delivered.messages.push_back(message);
    delivered.last_wparam = timer_id;
    ++delivered.ticks;
    return 0;
}

std::uintptr_t word(const void* p) {
    return reinterpret_cast<std::uintptr_t>(p);
}
std::uintptr_t word_of_function(WNDPROC p) {
    return reinterpret_cast<std::uintptr_t>(function_cast<void*>(p));
}

// Rectangles are compared byte by byte against a value-initialised one, strings by being empty,
// and the remaining fields against zero, None or null.
bool item_is_zero(const SkinItem& item) {
    const ItemRect zero{};
    auto same = [&](const ItemRect& r) { return std::memcmp(&r, &zero, sizeof r) == 0; };
    return item.kind == ItemKind::None && item.index == 0 && item.visible == 0 && item.style == 0 &&
           item.events.handlers_present == 0 && item.events.click == 0 && item.text.text.empty() &&
           item.text.font_size == 0 && item.edit_state.real_text.empty() &&
           item.edit_state.caret.index == 0 && item.edit_state.caret.height == 0 && same(item.full_rect) &&
           same(item.hit_rect) && same(item.inner_rect) && same(item.part_rect) && same(item.anim_rect) &&
           item.image_1 == nullptr && item.draw_handler == 0;
}

class PlainWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        // A STATIC control has a working system procedure to subclass. Without WS_VISIBLE it stays
        // hidden during the run.
        hwnd = CreateWindowExA(0, "STATIC", "before", WS_OVERLAPPED, 0, 0, 100, 50, nullptr, nullptr, nullptr,
                               nullptr);
        ASSERT_NE(hwnd, nullptr);
        delivered = Delivered{};
    }
    void TearDown() override {
        // TearDown also runs when the assertion in SetUp failed, and then there is no window to
        // destroy.
        if (hwnd)
            DestroyWindow(hwnd);
    }
    // Reads at most 63 characters. On a subclassed window this call itself sends WM_GETTEXT
    // through the thunk, so check delivered.messages.back() before calling it.
    std::string text() {
        char buffer[64] = {};
        GetWindowTextA(hwnd, buffer, sizeof buffer);
        return buffer;
    }
    void subclass(SkinWindow& window) {
        window.hwnd = hwnd;
        // SetWindowLongPtrA returns the procedure it replaces, which the object needs to pass
        // messages on.
        window.old_window_proc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(window.window_proc_thunk)));
        ASSERT_NE(window.old_window_proc, nullptr);
    }
    // Call this while the object is alive: otherwise DestroyWindow in TearDown would send its
    // messages through a thunk whose cell no longer exists.
    void unsubclass(SkinWindow& window) {
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(window.old_window_proc));
    }
    HWND hwnd = nullptr;
};

} // namespace

TEST(SkinWindowInit, ThunksSitAtTheirPageOffsetsAndFrameItemsAreZero) {
    SkinWindow window;
    EXPECT_FALSE(window.thunk_page);
    skin_window_init(window);
    ASSERT_TRUE(window.thunk_page);
    const std::uintptr_t page = word(window.thunk_page.base());
    EXPECT_EQ(window.self, &window);
    EXPECT_EQ(window.class_table, &skin_window_class_table);
    EXPECT_EQ(window.window_proc_address, skin_window_class_table.window_proc);
    EXPECT_EQ(window.timer_addresses[0], skin_window_class_table.on_hover_timer);
    EXPECT_EQ(window.timer_addresses[2], skin_window_class_table.on_repeat_timer);
    EXPECT_EQ(word_of_function(window.window_proc_thunk), page + 256);
    // A four-argument thunk takes 43 bytes, so the timer thunks follow the window thunk without
    // gaps: 256 + 43 = 299, then 342 and 385.
    const std::uintptr_t timer_offsets[3] = {299, 342, 385};
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(function_cast<void*>(window.timer_thunks[k])),
                  page + timer_offsets[k]);

    // The page holds exactly the thunks the generator makes for the object's cells.
    const auto proc = build_call_thunk(4, &window.self, &window.window_proc_address);
    // The cell addresses are part of the bytes, so a match also proves that the thunk refers to
    // this object's fields.
    EXPECT_EQ(0, std::memcmp(window.thunk_page.base() + 256, proc.data(), proc.size()));
    const auto repeat = build_call_thunk(4, &window.self, &window.timer_addresses[2]);
    EXPECT_EQ(0, std::memcmp(window.thunk_page.base() + 385, repeat.data(), repeat.size()));
    GUID owner;
    std::memcpy(&owner, window.thunk_page.base() + 12, sizeof owner);
    EXPECT_TRUE(IsEqualGUID(owner, skin_window_owner_id));

    ASSERT_EQ(window.items.size(), 7u);
    for (const SkinItem& item : window.items)
        EXPECT_TRUE(item_is_zero(item));
    // item_at counts from one: 0 and 8 fall outside the seven items, and 7 gives items[6].
    EXPECT_EQ(window.item_at(0), nullptr);
    EXPECT_EQ(window.item_at(7), &window.items[6]);
    EXPECT_EQ(window.item_at(8), nullptr);
}

TEST(SkinWindowInit, SecondInitKeepsThePageAndThunksAndReplacesTheFrameItems) {
    SkinWindow window;
    skin_window_init(window);
    ASSERT_TRUE(window.thunk_page);
    std::uint8_t* page = window.thunk_page.base();
    WNDPROC thunk = window.window_proc_thunk;
    // Dirty one item and grow the list, so that the second init has to both clear and shrink it.
    window.items[2].kind = ItemKind::Label;
    window.items[2].text.text = "title";
    window.items.resize(10);

    skin_window_init(window);
    EXPECT_EQ(window.thunk_page.base(), page) << "a window subclassed to the old thunks keeps working";
    EXPECT_EQ(window.window_proc_thunk, thunk);
    ASSERT_EQ(window.items.size(), 7u);
    EXPECT_TRUE(item_is_zero(window.items[2]));
}

TEST(SkinWindowInit, WithoutAPageNoThunkExistsAndDestroySkipsThePage) {
    SkinWindow window;
    // An empty page leaves the thunk pointers null, while the address fields and the seven items
    // are still filled in.
    skin_window_init(window, ThunkPage());
    EXPECT_FALSE(window.thunk_page);
    EXPECT_EQ(window.window_proc_thunk, nullptr);
    EXPECT_EQ(window.timer_thunks[0], nullptr);
    EXPECT_EQ(window.window_proc_address, skin_window_class_table.window_proc);
    EXPECT_EQ(window.items.size(), 7u);
    window.destroy();
    EXPECT_TRUE(window.items.empty());
}

TEST(SkinWindowDestroy, ReleasesThePageAndEveryMember) {
    SkinWindow window;
    skin_window_init(window);
    ASSERT_TRUE(window.thunk_page);
    // Saved now because destroy() empties thunk_page; the address is later used just for a query.
    void* page = window.thunk_page.base();
    window.free_indexes = {9, 8};
    window.timer_ids = {1, 2, 3};
    window.tray_icon.id = 9339;

    window.destroy();
    MEMORY_BASIC_INFORMATION info{};
    ASSERT_NE(VirtualQuery(page, &info, sizeof info), 0u);
    EXPECT_EQ(info.State, static_cast<DWORD>(MEM_FREE));
    EXPECT_FALSE(window.thunk_page);
    EXPECT_EQ(window.window_proc_thunk, nullptr);
    EXPECT_TRUE(window.items.empty());
    EXPECT_TRUE(window.free_indexes.empty());
    EXPECT_EQ(window.timer_ids[2], 0u);
    EXPECT_EQ(window.tray_icon.id, 0u);
    EXPECT_TRUE(window.buffer_bitmap.empty());
    EXPECT_TRUE(window.window_graphics.empty());
    window.destroy(); // a second release finds nothing left
}

TEST_F(PlainWindow, SubclassedWindowDeliversItsMessagesToTheObjectWithItsCell) {
    SkinWindow window;
    skin_window_init(window);
    ASSERT_TRUE(window.thunk_page);
    // Set after init, which fills this field from the class table. The thunk reads the field when
    // called, so it needs no rebuilding.
    window.window_proc_address = recording_window_proc;
    subclass(window);

    EXPECT_TRUE(SetWindowTextA(hwnd, "through the thunk"));
    EXPECT_EQ(delivered.cell, &window.self);
    EXPECT_EQ(delivered.hwnd, hwnd);
    ASSERT_FALSE(delivered.messages.empty());
    EXPECT_EQ(delivered.messages.back(), static_cast<UINT>(WM_SETTEXT));
    EXPECT_EQ(text(), "through the thunk") << "the object passed the message on to the old procedure";
    // "through the thunk" has 17 characters; the terminator is not counted.
    EXPECT_EQ(SendMessageA(hwnd, WM_GETTEXTLENGTH, 0, 0), 17);
    EXPECT_EQ(delivered.messages.back(), static_cast<UINT>(WM_GETTEXTLENGTH));
    unsubclass(window);
}

TEST_F(PlainWindow, ObjectsOwnWindowProcedureKeepsThePlainWindowWorking) {
    SkinWindow window;
    skin_window_init(window);
    ASSERT_TRUE(window.thunk_page);
    subclass(window);
    EXPECT_TRUE(SetWindowTextA(hwnd, "skinned"));
    EXPECT_EQ(text(), "skinned");
    unsubclass(window);
}

TEST_F(PlainWindow, TimerThunkDeliversTicksWithTheCell) {
    SkinWindow window;
    skin_window_init(window);
    ASSERT_TRUE(window.thunk_page);
    window.timer_addresses[1] = recording_timer;
    // With a callback given, DispatchMessageA calls it directly for WM_TIMER, so the window need
    // not be subclassed here.
    ASSERT_NE(SetTimer(hwnd, 77, 10, window.timer_thunks[1]), 0u);
    // The timer fires every 10 ms or so; three seconds bounds the wait if no tick arrives.
    const DWORD deadline = GetTickCount() + 3000;
    MSG msg;
    while (delivered.ticks == 0 && GetTickCount() < deadline) {
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
        Sleep(5);
    }
    // Stopped before the fatal assertion, so a failure cannot leave a timer aimed at the thunk.
    KillTimer(hwnd, 77);
    ASSERT_GT(delivered.ticks, 0);
    EXPECT_EQ(delivered.cell, &window.self);
    EXPECT_EQ(delivered.hwnd, hwnd);
    EXPECT_EQ(delivered.messages.back(), static_cast<UINT>(WM_TIMER));
    EXPECT_EQ(delivered.last_wparam, 77u);
}
