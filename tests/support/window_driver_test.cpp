// The driver's own clicks, on a list box of this process: a line is clicked only when the list box
// gives its place.
#include "tests/support/window_driver.h"

#include <gtest/gtest.h>

namespace {

class WindowDriverTest : public ::testing::Test {
  protected:
    void SetUp() override {
        parent_ = CreateWindowExW(0, L"STATIC", L"driver", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(parent_, nullptr);
        list_ = CreateWindowExW(0, L"LISTBOX", L"", WS_CHILD | WS_VISIBLE | LBS_NOTIFY, 0, 0, 180, 180,
                                parent_, nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(list_, nullptr);
        for (const wchar_t* line : {L"first", L"second", L"third"})
            SendMessageW(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
    }
    void TearDown() override { DestroyWindow(parent_); }
    static void pump() {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }

    HWND parent_ = nullptr, list_ = nullptr;
};

TEST_F(WindowDriverTest, ClickListLineSelectsTheLineAndRefusesOneTheListHasNot) {
    struct Case {
        int line;
        bool clicked;
        int selected_after; // the selection is the second line before each case
    } const cases[] = {{2, true, 2}, {0, true, 0}, {3, false, 1}, {-1, false, 1}, {50, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        SendMessageW(list_, LB_SETCURSEL, 1, 0);
        EXPECT_EQ(click_list_line(list_, c.line, false), c.clicked);
        pump();
        EXPECT_EQ(driven_list_selection(list_), c.selected_after);
    }
}

} // namespace
