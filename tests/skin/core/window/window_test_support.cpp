/*
 * Plain windows made here belong to one class whose procedure appends each message to a shared
 * list before default handling, so a test can see what a skinned window passed on to it. A global
 * environment starts GDI+, loads the cursor table and registers that class before any test runs.
 * Each test then starts with an empty list and a new SkinWindow, and skin() puts that object over
 * a plain window. The other helpers fill back buffers, run the timers and read pixels back.
 */
#include "tests/skin/core/window/window_test_support.h"

#include "skin/core/startup/cursor_table.h"
#include "skin/core/startup/gdiplus_session.h"
#include "skin/core/startup/skin_kit.h"

namespace {

constexpr const char* plain_class = "WindowTestPlain";

// Recorded before the default handling, so messages that DefWindowProcA sends from inside this
// call land after the one that caused them.
LRESULT CALLBACK recording_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    received().push_back({hwnd, message, wparam, lparam});
    return DefWindowProcA(hwnd, message, wparam, lparam);
}

// GDI+ and the cursor table for the whole run, as the component's initialisation leaves them.
class Environment : public ::testing::Environment {
  public:
    void SetUp() override {
        token_ = gdiplus_start();
        load_cursor_table();
        hover_time_ms = 1000;
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = recording_proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        wc.lpszClassName = plain_class;
        RegisterClassExA(&wc);
    }
    void TearDown() override { gdiplus_stop(token_); }

  private:
    ULONG_PTR token_ = 0;
};
// Runs during static initialisation, ahead of RUN_ALL_TESTS. googletest takes ownership of the
// object and deletes it.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new Environment);

} // namespace

std::vector<Received>& received() {
    static std::vector<Received> list;
    return list;
}

bool old_proc_saw(UINT message) {
    return last_received(message) != nullptr;
}

// Searches from the newest entry. The pointer goes into the shared list, so it holds only until
// the next message is recorded or the list is cleared.
const Received* last_received(UINT message) {
    const auto& list = received();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (it->message == message)
            return &*it;
    return nullptr;
}

WNDPROC plain_window_proc() {
    return recording_proc;
}

HWND make_plain_window(std::int32_t width, std::int32_t height, DWORD style, DWORD ex_style,
                       const char* title) {
    return CreateWindowExA(ex_style, plain_class, title, style, 100, 100, width, height, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

void fill_buffer_rect(SkinWindow& window, Gdiplus::ARGB colour, std::int32_t x, std::int32_t y,
                      std::int32_t w, std::int32_t h) {
    GdipGraphics graphics;
    ASSERT_TRUE(graphics.get_image_graphics_context(window.buffer_bitmap));
    GdipSolidBrush brush;
    ASSERT_TRUE(brush.create_solid_fill(colour));
    ASSERT_TRUE(graphics.fill_rectangle(brush, float(x), float(y), float(w), float(h)));
}

void fill_buffer(SkinWindow& window, Gdiplus::ARGB colour) {
    fill_buffer_rect(window, colour, 0, 0, window.width, window.height);
}

// Renders only when no buffer exists yet. A failed ASSERT here leaves just this helper, and the
// calling test goes on.
void fill_rendered_buffer(SkinWindow& window, Gdiplus::ARGB fill) {
    if (window.buffer_bitmap.empty())
        window.render_window(0, 0);
    ASSERT_FALSE(window.buffer_bitmap.empty());
    fill_buffer(window, fill);
}

void start_window_timers(SkinWindow& window) {
    const UINT periods[] = {50, 30, 80};
    const UINT_PTR ids[] = {0x7FFFFFFF, 0x7FFFFFFE, 0x7FFFFFFD};
    for (int k = 0; k < 3; ++k)
        window.timer_ids[k] = SetTimer(window.hwnd, ids[k], periods[k], nullptr);
}

// Empty slots are skipped and stopped ones zeroed, so a second call does nothing.
void stop_window_timers(SkinWindow& window) {
    for (UINT_PTR& id : window.timer_ids) {
        if (id)
            KillTimer(window.hwnd, id);
        id = 0;
    }
}

void pump_messages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

void SkinnedWindowTest::SetUp() {
    received().clear();
    object = std::make_unique<SkinWindow>();
    skin_window_init(*object);
    ASSERT_TRUE(object->thunk_page);
}

// The object's window is checked separately because it may differ from plain; when they are the
// same, IsWindow is already false. The queue is emptied while the object still exists, since a
// waiting message may need it.
void SkinnedWindowTest::TearDown() {
    if (plain && IsWindow(plain))
        DestroyWindow(plain);
    if (object && IsWindow(object->hwnd))
        DestroyWindow(object->hwnd);
    pump_messages();
    object.reset();
}

std::uint32_t SkinnedWindowTest::skin(const SkinWindowArgs& args, std::int32_t width, std::int32_t height) {
    plain = make_plain_window(width, height);
    EXPECT_NE(plain, nullptr);
    return object->skin_existing_window(plain, args);
}

MemoryCanvas::MemoryCanvas(std::int32_t width, std::int32_t height) : width_(width), height_(height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height makes the rows run from the top down.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    previous_ = SelectObject(dc_, bitmap_);
}

// The bitmap is swapped out first, because GDI does not delete one that is still selected into a
// device context.
MemoryCanvas::~MemoryCanvas() {
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
}

void MemoryCanvas::fill(COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    RECT all{0, 0, width_, height_};
    FillRect(dc_, &all, brush);
    DeleteObject(brush);
}

// Gives CLR_INVALID for a point outside the window's visible client area.
COLORREF window_pixel(HWND hwnd, std::int32_t x, std::int32_t y) {
    HDC dc = GetDC(hwnd);
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(hwnd, dc);
    return colour;
}
