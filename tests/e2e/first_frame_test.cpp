// A change detector, not a check of the look: the real Quillon.exe's first frame pixel for pixel against
// a frame recorded from the program itself (tests/e2e/first_frame.png). It says only that the frame is
// the one recorded: a fault present when it was recorded passes it (an earlier recording carried a
// frame-edge defect until it was recorded again). Whether the window is drawn as designed is checked in
// quillon_pixels_test.cpp, against the skin's images, the background picture and the font. What this
// guards is start-up work that changes what or how the window paints by accident. The child windows
// (the two list boxes, the separator) are left out: the system draws them. After a change of look that
// is meant, check the new frame by eye and record it again: QUILLON_RECORD_FIRST_FRAME=1 writes the
// recording instead of comparing.
#include "gdip/gdip_bitmap.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wine_path.h"
#include "tests/support/window_driver.h"

#include <gdiplus.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

std::string windows_folder() {
    char path[MAX_PATH];
    GetWindowsDirectoryA(path, MAX_PATH);
    return std::string(path) + "\\";
}

struct Frame {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels; // 0x00RRGGBB, top-down
    bool operator==(const Frame& other) const {
        return width == other.width && height == other.height && pixels == other.pixels;
    }
};

// The client area as the window shows it, with every child window's rectangle blacked out.
Frame capture_client(HWND window) {
    Frame frame;
    RECT client;
    GetClientRect(window, &client);
    frame.width = client.right;
    frame.height = client.bottom;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = frame.width;
    info.bmiHeader.biHeight = -frame.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC source = GetDC(window);
    HDC memory = CreateCompatibleDC(source);
    HBITMAP dib = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, dib);
    BitBlt(memory, 0, 0, frame.width, frame.height, source, 0, 0, SRCCOPY);
    for (HWND child : child_windows(window)) {
        RECT r;
        GetWindowRect(child, &r);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
        FillRect(memory, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
    GdiFlush();
    const auto* p = static_cast<const std::uint32_t*>(bits);
    frame.pixels.assign(p, p + frame.width * frame.height);
    for (std::uint32_t& pixel : frame.pixels)
        pixel &= 0x00FFFFFFu;
    SelectObject(memory, old);
    DeleteObject(dib);
    DeleteDC(memory);
    ReleaseDC(window, source);
    return frame;
}

// Two captures in a row that agree: the window has painted and nothing covers it.
Frame settled_capture(HWND window) {
    Frame last = capture_client(window);
    for (int i = 0; i < 50; ++i) {
        Sleep(100);
        Frame next = capture_client(window);
        if (next == last)
            return next;
        last = next;
    }
    return last;
}

class GdiplusSession {
  public:
    GdiplusSession() {
        Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&token_, &input, nullptr);
    }
    ~GdiplusSession() { Gdiplus::GdiplusShutdown(token_); }

  private:
    ULONG_PTR token_ = 0;
};

constexpr char kPngFormat[] = "{B96B3CAF-0728-11D3-9D7B-0000F81EF32E}";

bool save_png(const Frame& frame, const std::string& path) {
    GdipBitmap bitmap;
    std::vector<std::uint32_t> opaque = frame.pixels;
    for (std::uint32_t& pixel : opaque)
        pixel |= 0xFF000000u;
    if (!bitmap.create_bitmap_from_scan0(frame.width, frame.height, frame.width * 4, PixelFormat32bppARGB,
                                         reinterpret_cast<BYTE*>(opaque.data())))
        return false;
    GdipBitmap copy; // the scan0 bitmap borrows opaque; save a copy that owns its pixels
    return bitmap.clone_image(copy) && copy.save_to_file(path, std::string(kPngFormat));
}

std::optional<Frame> load_png(const std::string& path) {
    GdipBitmap bitmap;
    if (!bitmap.create_bitmap_from_file(path))
        return std::nullopt;
    Frame frame;
    frame.width = static_cast<int>(bitmap.get_image_width());
    frame.height = static_cast<int>(bitmap.get_image_height());
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            frame.pixels.push_back(bitmap.bitmap_get_pixel(x, y) & 0x00FFFFFFu);
    return frame;
}

} // namespace

TEST(QuillonFirstFrameRegression, IsTheFrameRecordedEarlier) {
    const std::string sch_ini = windows_folder() + "AdvSch99SE.ini";
    const std::string pcb_ini = windows_folder() + "ADVPCB99SE.ini";
    write_file(sch_ini, "[Change Library File List]\r\nCount=2\r\nFile0=C:\\Lib\\Misc.ddb\r\n"
                        "File1=C:\\Lib\\电源.lib\r\n");
    write_file(pcb_ini, "[PCB Libraries]\r\nCount=1\r\nFile0=C:\\Lib\\PCB.ddb\r\n");
    unmanaged_windows("Quillon.exe");
    // A pointer left over the window by another case would show a hover look.
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
    GdiplusSession gdiplus;

    const std::string recording_path = wine_path(FIRST_FRAME_PNG);
    const bool record = std::getenv("QUILLON_RECORD_FIRST_FRAME") != nullptr;
    const std::optional<Frame> recorded = record ? std::nullopt : load_png(recording_path);
    ASSERT_TRUE(record || recorded) << "no recorded frame at " << recording_path;

    // Windows of tests running beside this one may cover the tool's for a while (a covered part reads
    // black): the frame is taken again until it matches the recording or 15 s have passed.
    Frame shown;
    {
        DrivenProcess tool(wine_path(QUILLON_EXE));
        ASSERT_TRUE(tool.started());
        HWND main = tool.wait_for_window([](HWND w) { return window_text(w) == L"Quillon v2.5"; });
        ASSERT_NE(main, nullptr);
        const DWORD start = GetTickCount();
        do {
            SetWindowPos(main, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            shown = settled_capture(main);
        } while (!record && !(shown == *recorded) && GetTickCount() - start < 15000);
        PostMessageW(main, WM_CLOSE, 0, 0);
        EXPECT_EQ(tool.wait_for_exit(), 0);
    }
    DeleteFileA(sch_ini.c_str());
    DeleteFileA(pcb_ini.c_str());

    if (record) {
        ASSERT_TRUE(save_png(shown, recording_path));
        GTEST_SKIP() << "frame recorded to " << recording_path;
    }
    ASSERT_EQ(shown.width, recorded->width);
    ASSERT_EQ(shown.height, recorded->height);
    int differing = 0, first = -1;
    for (std::size_t i = 0; i < shown.pixels.size(); ++i)
        if (shown.pixels[i] != recorded->pixels[i] && differing++ == 0)
            first = static_cast<int>(i);
    if (differing != 0) {
        save_png(shown, "first_frame.actual.png");
        ADD_FAILURE()
            << differing << " pixels differ from the recorded frame, the first at (" << first % shown.width
            << ", " << first / shown.width
            << "); the frame shown is saved as first_frame.actual.png in the working folder. If the "
               "change is meant, check it by eye and record the frame again";
    }
}
