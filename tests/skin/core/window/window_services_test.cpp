// Cursor, caret and focus services: the cursor each item kind gets, the edit caret created, shown and
// pulled back into the text rectangle, and focus and foreground calls that do nothing when not needed.
#include "tests/skin/core/window/window_test_support.h"

#include "skin/core/startup/cursor_table.h"
#include "tests/support/import_hook.h"

#include <vector>

namespace {

// The foreground and focus windows as the stand-ins report them, and every window the program asked
// to bring to the front or to focus.
HWND stand_in_reported = nullptr;
std::vector<HWND> windows_asked;
HWND WINAPI reported_window() {
    return stand_in_reported;
}
BOOL WINAPI record_set_foreground(HWND window) {
    windows_asked.push_back(window);
    return TRUE;
}
HWND WINAPI record_set_focus(HWND window) {
    windows_asked.push_back(window);
    return stand_in_reported;
}

class Services : public SkinnedWindowTest {
  protected:
    void SetUp() override {
        SkinnedWindowTest::SetUp();
        ASSERT_EQ(skin(), 0u);
    }
    void TearDown() override {
        DestroyCaret();
        arrow_cursor_only = 0;
        SkinnedWindowTest::TearDown();
    }
    std::int32_t add_item(ItemKind kind) {
        SkinItem item;
        item.kind = kind;
        item.inner_rect = ItemRect{20, 10, 100, 18};
        item.edit_state.caret.height = 16;
        object->items.push_back(item);
        return object->item_count();
    }
};

TEST_F(Services, EachKindGetsItsCursor) {
    struct Case {
        ItemKind kind;
        bool arrow_only;
        CursorRole role;
    } const cases[] = {
        {ItemKind::Edit, false, CursorRole::Text},       {ItemKind::Edit, true, CursorRole::Text},
        {ItemKind::MovingItem, false, CursorRole::Text}, {ItemKind::Label, false, CursorRole::Normal},
        {ItemKind::GroupBox, false, CursorRole::Normal}, {ItemKind::OwnerDrawn, false, CursorRole::Normal},
        {ItemKind::Button, false, CursorRole::Link},     {ItemKind::Button, true, CursorRole::Normal},
        {ItemKind::CheckBox, false, CursorRole::Link},   {ItemKind::Slider, false, CursorRole::Link},
        {ItemKind::Link, false, CursorRole::Link},       {static_cast<ItemKind>(2), false, CursorRole::Link},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        const std::int32_t index = add_item(c.kind);
        arrow_cursor_only = c.arrow_only ? 1 : 0;
        SetCursor(nullptr);
        EXPECT_EQ(object->set_item_cursor(index, 111), nullptr) << "returns the previous cursor";
        EXPECT_EQ(GetCursor(), cursor_for(c.role));
    }
    SetCursor(cursor_for(CursorRole::Link));
    EXPECT_EQ(object->set_item_cursor(0, 120), cursor_for(CursorRole::Link));
    EXPECT_EQ(GetCursor(), cursor_for(CursorRole::Normal));
}

TEST_F(Services, TheEditCaretIsCreatedOnceAndKeptInsideTheTextRectangle) {
    const std::int32_t edit = add_item(ItemKind::Edit);
    EXPECT_EQ(object->show_edit_caret(edit), 1);
    POINT caret{};
    ASSERT_TRUE(GetCaretPos(&caret));
    EXPECT_EQ(caret.x, 20);
    EXPECT_EQ(caret.y, 10);

    SetCaretPos(60, 20);
    EXPECT_EQ(object->show_edit_caret(edit), 0) << "the caret existed already";
    GetCaretPos(&caret);
    EXPECT_EQ(caret.x, 60) << "inside: left where it is";

    SetCaretPos(120, 28); // on the right and bottom edges
    object->show_edit_caret(edit);
    GetCaretPos(&caret);
    EXPECT_EQ(caret.x, 120);
    EXPECT_EQ(caret.y, 28);

    SetCaretPos(121, 20);
    object->show_edit_caret(edit);
    GetCaretPos(&caret);
    EXPECT_EQ(caret.x, 20);
    EXPECT_EQ(caret.y, 10);
    SetCaretPos(30, 9);
    object->show_edit_caret(edit);
    GetCaretPos(&caret);
    EXPECT_EQ(caret.y, 10);
}

// Tests share one display, so which window is in front is never asserted: only what reached this
// window. The foreground is asked for when another window has it (the window is activated) and not
// when the window has it already.
TEST_F(Services, FocusAndForegroundAreAskedForOnlyWhenMissing) {
    ShowWindow(plain, SW_SHOW);
    object->focus_window();
    EXPECT_EQ(GetFocus(), plain);
    received().clear();
    object->focus_window();
    EXPECT_FALSE(old_proc_saw(WM_SETFOCUS)) << "already focused";

    auto activated = [&] {
        for (const Received& r : received())
            if (r.hwnd == plain && r.message == WM_ACTIVATE && LOWORD(r.wparam) != WA_INACTIVE)
                return true;
        return false;
    };
    HWND other = make_plain_window(20, 20, WS_POPUP | WS_VISIBLE);
    SetForegroundWindow(other);
    received().clear();
    object->bring_to_front();
    EXPECT_TRUE(activated()) << "asked for while another window was in front";
    if (GetForegroundWindow() == plain) { // still in front: asking again changes nothing
        received().clear();
        object->bring_to_front();
        EXPECT_FALSE(activated());
    }
    DestroyWindow(other);
    EXPECT_EQ(object->get_hwnd(), plain);
}

// Whichever window the system reports in front (or focused), the foreground (or the focus) is asked
// for exactly when it is not this window. The display is shared, so the stand-ins say who has it.
TEST_F(Services, FocusAndForegroundAreAskedForExactlyWhenAnotherWindowHasThem) {
    HWND other = make_plain_window(20, 20, WS_POPUP | WS_VISIBLE);
    struct Service {
        const char *get, *set;
        void* stand_in;
        void (SkinWindow::*call)();
    } const services[] = {
        {"GetForegroundWindow", "SetForegroundWindow", reinterpret_cast<void*>(record_set_foreground),
         &SkinWindow::bring_to_front},
        {"GetFocus", "SetFocus", reinterpret_cast<void*>(record_set_focus), &SkinWindow::focus_window},
    };
    struct Case {
        HWND reported;
        std::vector<HWND> asked;
    } const cases[] = {{plain, {}}, {other, {plain}}, {nullptr, {plain}}};
    for (const Service& service : services) {
        ImportHook reported("user32.dll", service.get, reinterpret_cast<void*>(reported_window));
        ImportHook asked("user32.dll", service.set, service.stand_in);
        ASSERT_TRUE(reported.installed() && asked.installed()) << service.set;
        for (const Case& c : cases) {
            stand_in_reported = c.reported;
            windows_asked.clear();
            (object.get()->*service.call)();
            EXPECT_EQ(windows_asked, c.asked)
                << service.set << ", reported: " << (c.reported == plain ? "this window" : "another or none");
        }
    }
    DestroyWindow(other);
}

} // namespace
