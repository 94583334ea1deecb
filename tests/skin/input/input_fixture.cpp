/*
 * Builds the hidden window and two off-screen bitmaps that the input tests run against, and logs
 * the item events the component reports. The routine handed to the component is a plain function
 * with no object pointer, so its log and its reply live in globals that SetUp resets before each
 * test. A test adds items, drives them through press and release, then reads the log with
 * event_codes or count_of.
 */
#include "input_fixture.h"

std::vector<EventCall> recorded_events;
std::int32_t recorded_result = 0;

std::int32_t __stdcall record_event(std::int32_t kind, std::int32_t event, std::int32_t index, std::int32_t x,
                                    std::int32_t y, std::intptr_t extra_1, std::intptr_t extra_2,
                                    std::intptr_t extra_3) {
    recorded_events.push_back(EventCall{kind, event, index, x, y, extra_1, extra_2, extra_3});
    return recorded_result;
}

void InputTest::SetUpTestSuite() {
    load_lzma_module();
    ASSERT_EQ(skin_kit_init(), 0);
}

void InputTest::TearDownTestSuite() {
    skin_kit_shutdown();
}

void InputTest::SetUp() {
    recorded_events.clear();
    // Without this reset, a reply chosen by one test would still answer the events of the next.
    recorded_result = 0;
    skin_window_init(window);
    hwnd = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, surface_width, surface_height, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(hwnd, nullptr);
    window.hwnd = hwnd;
    window.width = surface_width;
    window.height = surface_height;
    ASSERT_TRUE(window.buffer_bitmap.create_bitmap(surface_width, surface_height, PixelFormat32bppARGB));
    ASSERT_TRUE(window.buffer_graphics.get_image_graphics_context(window.buffer_bitmap));
    window.buffer_graphics.graphics_clear(backdrop);
    ASSERT_TRUE(surface.create_bitmap(surface_width, surface_height, PixelFormat32bppARGB));
    // Painting meant for the window lands in this bitmap, where surface_pixel can read it back.
    ASSERT_TRUE(window.window_graphics.get_image_graphics_context(surface));
    window.window_graphics.graphics_clear(0xFF000000);
}

void InputTest::TearDown() {
    window.hwnd = nullptr;
    // TearDown also runs after a failed assertion in SetUp, when the handle may still be null;
    // IsWindow then skips the destroy.
    if (IsWindow(hwnd))
        DestroyWindow(hwnd);
    pump();
}

std::int32_t InputTest::press(std::int32_t x, std::int32_t y) {
    const std::int32_t result = window.on_left_button_down(x, y);
    // Any other result leaves left_down as it was.
    if (result == 1)
        window.left_down = 1;
    return result;
}

std::int32_t InputTest::release(std::int32_t x, std::int32_t y) {
    return window.on_left_button_up(x, y);
}

void InputTest::record_all(std::int32_t index) {
    // Both ends are included, so 23 codes are set, 111 and 133 among them.
    for (std::int32_t code = 111; code <= 133; ++code)
        window.item_event_handler(index, code, recorder(), true);
}

std::vector<std::int32_t> InputTest::event_codes() const {
    std::vector<std::int32_t> codes;
    for (const EventCall& call : recorded_events)
        codes.push_back(call.event);
    return codes;
}

int InputTest::count_of(ItemEvent event) const {
    int count = 0;
    for (const EventCall& call : recorded_events)
        count += call.event == static_cast<std::int32_t>(event) ? 1 : 0;
    return count;
}

void InputTest::pump() {
    MSG message;
    // The null window filter takes messages for every window of this thread, not just hwnd.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

std::int32_t InputTest::add_test_button(int x, int y, int width, int height, bool disabled) {
    ButtonArgs args;
    args.x = x;
    args.y = y;
    args.width = width;
    args.height = height;
    args.text = "添加";
    args.font_size = 12;
    args.click = recorder();
    args.disabled = disabled ? 1 : 0;
    return window.add_button(args);
}
