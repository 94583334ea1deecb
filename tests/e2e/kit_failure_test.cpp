// The tool with a failed skin_kit_init (its skin package cannot be opened): the window still shows as
// far as the created handler got, with both lists filled, and it still closes with code 0 through its
// frame's close button, the skinning having been done without a skin.
#include "tests/e2e/e2e_support.h"
#include "tests/support/screen_pixels.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wine_path.h"

#include <gtest/gtest.h>

namespace {

// The caption band at the frame's close button, as the window shows it: drawn from the skin's frame
// pictures only when the component started.
Pixels caption_band(HWND main) {
    RECT client;
    GetClientRect(main, &client);
    const RECT band = client_area_on_screen(main);
    return capture_screen(
        RECT{band.left + client.right - 60, band.top, band.left + client.right, band.top + 24});
}

// Shown, with nothing left to paint; false when that did not come.
bool painted(HWND main) {
    return wait_until([&] {
        RECT pending;
        return IsWindowVisible(main) && !GetUpdateRect(main, &pending, FALSE);
    });
}

// How many pixels of the client area's rectangle differ from its top-left pixel: a picture drawn there
// makes many, a window that drew nothing there none.
int drawn_pixels(HWND main, const RECT& area) {
    const RECT client = client_area_on_screen(main);
    const Pixels shown = capture_screen(RECT{client.left + area.left, client.top + area.top,
                                             client.left + area.right, client.top + area.bottom});
    int drawn = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            drawn += near_colour(shown.at(x, y), shown.at(0, 0), 24) ? 0 : 1;
    return drawn;
}

Pixels caption_band_of_the_skinned_tool() {
    DrivenProcess tool(wine_path(QUILLON_EXE));
    if (!tool.started())
        return {};
    HWND main = tool.wait_for_window([](HWND w) { return window_text(w) == L"Quillon v2.5"; });
    if (!main || !painted(main))
        return {};
    Pixels band = caption_band(main);
    PostMessageW(main, WM_CLOSE, 0, 0);
    tool.wait_for_exit();
    return band;
}

TEST(KitFailure, WindowShowsAsFarAsItGotAndCloses) {
    const std::string sch = windows_folder() + "AdvSch99SE.ini", pcb = windows_folder() + "ADVPCB99SE.ini";
    write_file(sch,
               "[Change Library File List]\r\nCount=2\r\nFile0=C:\\Lib\\Misc.ddb\r\nFile1=D:\\B.lib\r\n");
    write_file(pcb, "[PCB Libraries]\r\nCount=1\r\nFile0=C:\\Lib\\PCB.ddb\r\n");
    unmanaged_windows("kit_failure_probe.exe");
    DrivenProcess tool(wine_path(KIT_FAILURE_PROBE_EXE));
    ASSERT_TRUE(tool.started());
    HWND main = tool.wait_for_window([](HWND w) { return window_text(w) == L"Quillon v2.5"; });
    ASSERT_NE(main, nullptr) << "no main window";
    EXPECT_TRUE(IsWindowVisible(main));
    const std::vector<HWND> lists = lists_top_down(main);
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(list_box_lines(lists[0]), (std::vector<std::wstring>{L"C:\\Lib\\Misc.ddb", L"D:\\B.lib"}));
    EXPECT_EQ(list_box_lines(lists[1]), (std::vector<std::wstring>{L"C:\\Lib\\PCB.ddb"}));
    RECT client;
    GetClientRect(main, &client);
    EXPECT_EQ(client.right, 671) << "resized as designed";
    // Only a start whose component really failed passes: the caption band differs from the one the
    // skinned tool draws over the same files.
    ASSERT_TRUE(painted(main)) << "the probe's window did not finish painting";
    // Painted as far as the created handler got: the four buttons' pictures are on the window.
    for (const RECT& button :
         {RECT{8, 61, 78, 95}, RECT{8, 125, 78, 159}, RECT{8, 210, 78, 244}, RECT{8, 272, 78, 306}})
        EXPECT_GT(drawn_pixels(main, button), 100)
            << "no picture at the button at " << button.left << "," << button.top;
    const Pixels failed = caption_band(main);
    click_at(main, client.right - 24, 11); // the frame's close item, drawn or not
    EXPECT_EQ(tool.wait_for_exit(), 0);
    const Pixels skinned = caption_band_of_the_skinned_tool();
    ASSERT_FALSE(failed.empty());
    ASSERT_EQ(skinned.width(), failed.width()) << "the skinned tool did not show";
    int differing = 0;
    for (int y = 0; y < failed.height(); ++y)
        for (int x = 0; x < failed.width(); ++x)
            differing += near_colour(failed.at(x, y), skinned.at(x, y), 24) ? 0 : 1;
    EXPECT_GT(differing, failed.width() * failed.height() / 5)
        << "the probe's window looks skinned: its component did not fail to start";
    DeleteFileA(sch.c_str());
    DeleteFileA(pcb.c_str());
}

} // namespace
