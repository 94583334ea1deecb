// A box driven from another process, the way end-to-end tests see the tool's boxes: found by its
// class, read through its window text, answered with keys.
#include "msgbox_fixture.h"

#include "tests/support/window_driver.h"
#include "tests/support/wine_path.h"

namespace {

TEST(MsgBoxProcess, ReadAndAnsweredFromOutside) {
    unmanaged_windows("msgbox_probe.exe");
    DrivenProcess probe(wine_path(MSGBOX_PROBE_EXE));
    ASSERT_TRUE(probe.started());
    const HWND box = probe.wait_for_window([](HWND w) { return class_name(w) == L"Dovane MsgBox"; });
    ASSERT_TRUE(box);
    EXPECT_EQ(window_text(box), widen("探针\r\n\r\nprobe message\r\n\r\n 是 否"));
    const HWND owner = GetWindow(box, GW_OWNER);
    ASSERT_TRUE(owner);
    EXPECT_EQ(window_text(owner), L"probe owner");
    EXPECT_FALSE(IsWindowEnabled(owner));
    // Keys count once the show has ended; until then they are ignored, so Enter is repeated.
    long code = -1;
    for (int i = 0; i < 100 && code == -1; ++i) {
        if (IsWindow(box))
            PostMessageW(box, WM_CHAR, 13, 0);
        code = probe.wait_for_exit(50);
    }
    EXPECT_EQ(code, static_cast<long>(MsgBoxResult::Yes)); // the default, leftmost button
}

} // namespace
