// Destroy handling: the window's timers, subclassing, surfaces and item resources are given back, and
// the object can skin another window afterwards.
#include "tests/skin/core/window/window_test_support.h"

namespace {

using Destroying = SkinnedWindowTest;

// Destruction must clear what belongs to the window and keep what belongs to the object. The
// fields below get nonzero values first, so a reset can be told from a field that was never set.
TEST_F(Destroying, ReleasesWindowResourcesAndLeavesSevenBlankFrameItems) {
    ASSERT_EQ(skin(), 0u);
    object->focused_item = 4;
    object->drag_anywhere = 1;
    object->on_close_handler = 5;
    // This list and frame_ms are the two values here that must survive the window.
    object->free_indexes = {9};
    object->frame_ms = 20;

    // One item that carries a region, a font, a device context, a hosted window and an owned
    // image, so each kind of release is exercised in one pass.
    SkinItem control;
    control.kind = ItemKind::Edit;
    control.focus_region = CreateRectRgn(0, 0, 10, 10);
    control.edit_state.font = CreateFontA(12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    control.edit_state.dc = CreateCompatibleDC(nullptr);
    HWND hosted = make_plain_window(50, 50);
    control.child_window = hosted;
    GdipBitmap picture;
    ASSERT_TRUE(picture.create_bitmap(4, 4));
    // detach() takes the image away from the local picture, leaving the item as its single owner.
    // Without it both would release the same image.
    control.image_1 = static_cast<Gdiplus::GpImage*>(picture.detach());
    control.owns_images = 1;
    object->items.push_back(control);
    SkinItem gone_host;
    gone_host.kind = ItemKind::ControlHost;
    HWND destroyed_child = make_plain_window(10, 10);
    gone_host.child_window = destroyed_child;
    DestroyWindow(destroyed_child); // its owner destroyed it first
    object->items.push_back(gone_host);
    // Copies of the handles, kept to ask the system about them once the items are gone.
    const HRGN region = control.focus_region;
    const HFONT font = control.edit_state.font;
    const HDC dc = control.edit_state.dc;

    // WM_DESTROY is handled before this call returns, so the checks can follow at once without a
    // message loop.
    DestroyWindow(plain);
    EXPECT_EQ(object->hwnd, nullptr);
    EXPECT_EQ(object->old_window_proc, nullptr);
    for (UINT_PTR id : object->timer_ids)
        EXPECT_EQ(id, 0u);
    EXPECT_TRUE(object->buffer_bitmap.empty());
    EXPECT_TRUE(object->buffer_graphics.empty());
    EXPECT_EQ(object->width, 0);
    EXPECT_EQ(object->focused_item, 0);
    EXPECT_EQ(object->drag_anywhere, 0);
    EXPECT_EQ(object->on_close_handler, 0u);
    EXPECT_EQ(object->buffer_ready, 0);
    EXPECT_EQ(object->caption_layout, 0);
    EXPECT_EQ(object->free_indexes, std::vector<std::int32_t>{9}) << "kept for the object";
    EXPECT_EQ(object->frame_ms, 20);
    // GetObjectType gives 0 for a handle that is no longer a GDI object, which is how the release
    // is seen.
    EXPECT_EQ(GetObjectType(region), 0u);
    EXPECT_EQ(GetObjectType(font), 0u);
    EXPECT_EQ(GetObjectType(dc), 0u);
    EXPECT_FALSE(IsWindow(hosted));
    // The list held nine items, seven for the frame and two added above; the added ones are gone
    // and the frame's are blank.
    ASSERT_EQ(object->item_count(), 7);
    for (std::int32_t i = 1; i <= 7; ++i) {
        EXPECT_EQ(object->item_at(i)->kind, ItemKind::None);
        EXPECT_EQ(object->item_at(i)->hit_rect.width, 0);
        EXPECT_TRUE(object->item_at(i)->text.text.empty());
    }
    // A second call finds nothing left and only rebuilds the blank records.
    object->on_destroy();
    EXPECT_EQ(object->item_count(), 7);
}

TEST_F(Destroying, TheObjectSkinsAnotherWindowAfterwards) {
    ASSERT_EQ(skin(), 0u);
    HWND first = plain;
    EXPECT_EQ(object->skin_existing_window(make_plain_window(10, 10), {}), 28u) << "in use";
    DestroyWindow(first);

    ASSERT_EQ(skin({}, 300, 200), 0u);
    EXPECT_NE(plain, first);
    EXPECT_EQ(object->hwnd, plain);
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongA(plain, GWL_WNDPROC)), object->window_proc_thunk);
    EXPECT_EQ(SendMessageA(plain, WM_NCHITTEST, 0, 0), HTCLIENT);
    // 300 - 48 = 252: the layout comes from the new window's width, with nothing left from the
    // first window.
    EXPECT_EQ(object->item_at(4)->hit_rect.x, 300 - 48);
    EXPECT_EQ(object->item_at(3)->text.text, "plain");
}

// Being in use depends on both the handle and the timers. The handle is cleared by hand while one
// timer id stays nonzero, and that alone must bring the refusal.
TEST_F(Destroying, AnObjectWhoseTimersStillRunIsInUse) {
    ASSERT_EQ(skin(), 0u);
    HWND first = plain;
    object->timer_ids[2] = 0x7FFFFFFD;
    object->hwnd = nullptr; // the window handle alone does not free the object
    HWND other = make_plain_window(10, 10);
    EXPECT_EQ(object->skin_existing_window(other, {}), 28u);
    // The invented id is taken out and the real handle put back, so the object matches its window
    // again before the fixture tears it down.
    object->timer_ids[2] = 0;
    object->hwnd = first;
    DestroyWindow(other);
}

} // namespace

namespace {

// Destroying the object while its window lives (the program's exit routines on the early way out)
// gives the window back first: messages then reach the window's own procedure, never the freed page.
TEST_F(Destroying, ObjectDestroyedUnderALiveWindowGivesTheWindowBackFirst) {
    ASSERT_EQ(skin(), 0u);
    // Timers are started explicitly so that there is something for destroy() to stop.
    start_window_timers(*object);
    ASSERT_NE(object->timer_ids[0], 0u);
    const auto thunk = reinterpret_cast<LONG_PTR>(object->window_proc_thunk);
    ASSERT_EQ(GetWindowLongPtrA(plain, GWLP_WNDPROC), thunk);
    // Saved first, because the id is needed after destroy() to ask the system whether that timer
    // still exists.
    const UINT_PTR hover_timer = object->timer_ids[0];

    object->destroy();
    EXPECT_FALSE(object->thunk_page);
    ASSERT_TRUE(IsWindow(plain)) << "the window is not the object's to destroy";
    EXPECT_EQ(GetWindowLongPtrA(plain, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(plain_window_proc()));
    EXPECT_EQ(object->hwnd, nullptr);
    EXPECT_FALSE(KillTimer(plain, hover_timer)) << "its timers were stopped";
    // Empties the message log, so the WM_NULL found next can only come from the send below. If the
    // window still pointed at the released page, that send would crash.
    received().clear();
    SendMessageA(plain, WM_NULL, 0, 0);
    EXPECT_TRUE(old_proc_saw(WM_NULL));
    DestroyWindow(plain);
    EXPECT_TRUE(old_proc_saw(WM_DESTROY));
}

} // namespace
