// Window and item-state properties: each get/set round trip against the real window, the focused and
// hot items, layered style and alpha by show effect, the close request, and item index reuse.
#include "tests/skin/core/window/window_test_support.h"

namespace {

// The base fixture supplies the window and object, and skin() then builds seven frame items for
// these options. Tests below rely on that count and on the caption buttons sitting at 4, 5 and 6,
// so a change of options here shifts their numbers.
class Properties : public SkinnedWindowTest {
  protected:
    void SetUp() override {
        SkinnedWindowTest::SetUp();
        SkinWindowArgs args;
        args.options =
            SkinWindowOption::CaptionButtons | SkinWindowOption::Minimise | SkinWindowOption::Title;
        ASSERT_EQ(skin(args), 0u);
    }
    // A control item appended after the frame items.
    std::int32_t add_item(ItemKind kind, ItemRect hit = {40, 40, 80, 24}) {
        SkinItem item;
        item.kind = kind;
        item.visible = 1;
        item.hit_rect = hit;
        item.inner_rect = hit;
        object->items.push_back(item);
        // Item indexes start at 1, so the count after appending is the new item's index.
        return object->item_count();
    }
};

// A global because the routine is a plain function. Nothing in the fixture resets it, so a test
// that uses it must zero it first.
int close_requests = 0;
std::int32_t __stdcall refusing_close(HWND, UINT, WPARAM, LPARAM) {
    ++close_requests;
    return 1;
}

TEST_F(Properties, VisibilityEnabledStateAndTopmostRoundTrip) {
    EXPECT_EQ(object->visible(), 0);
    // The setter's answer is not the new state: showing and hiding both answer 0 here, so the
    // change is confirmed by the getter and by Windows itself.
    EXPECT_EQ(object->visible(1), 0);
    EXPECT_TRUE(IsWindowVisible(plain));
    EXPECT_EQ(object->visible(), 1);
    EXPECT_EQ(object->visible(1), 0) << "already shown: nothing to do";
    EXPECT_EQ(object->visible(0), 0);
    EXPECT_FALSE(IsWindowVisible(plain));

    EXPECT_EQ(object->disabled(), 0);
    object->disabled(1);
    EXPECT_FALSE(IsWindowEnabled(plain));
    EXPECT_EQ(object->disabled(), 1);
    object->disabled(2); // only the lowest bit counts
    EXPECT_TRUE(IsWindowEnabled(plain));

    EXPECT_EQ(object->topmost(), 0);
    EXPECT_NE(object->topmost(1), 0);
    EXPECT_EQ(object->topmost(), 1);
    EXPECT_NE(object->topmost(0), 0);
    EXPECT_EQ(object->topmost(), 0);
}

TEST_F(Properties, TitlePositionAndSizeRoundTripAndMarkAFullRedraw) {
    EXPECT_EQ(object->window_title(), "plain");
    EXPECT_EQ(object->window_title(std::string("renamed")), "renamed");
    EXPECT_EQ(window_title_text(plain), "renamed");

    EXPECT_NE(object->window_left(120), 0);
    // Must be checked before the next line, because reading the position clears the flag that the
    // setter raised.
    EXPECT_EQ(object->full_redraw, 1);
    EXPECT_EQ(object->window_left(), 120);
    EXPECT_EQ(object->full_redraw, 0) << "a read clears it";
    // Each setter changes one value and has to carry the other three over, so they are all set
    // first and read back afterwards.
    object->window_top(130);
    object->window_width(420);
    object->window_height(310);
    EXPECT_EQ(object->window_top(), 130);
    EXPECT_EQ(object->window_width(), 420);
    EXPECT_EQ(object->window_height(), 310);
    EXPECT_EQ(object->window_left(), 120) << "left kept while sizing";
    EXPECT_EQ(object->width, 420) << "the size handler saw the change";

    EXPECT_EQ(object->set_window_size(500, 320), 1);
    RECT rect{};
    GetWindowRect(plain, &rect);
    EXPECT_EQ(rect.left, 120);
    EXPECT_EQ(rect.right - rect.left, 500);
    EXPECT_EQ(rect.bottom - rect.top, 320);
}

TEST_F(Properties, WindowOperationsOnAMissingWindowAnswerZero) {
    // Handling WM_DESTROY clears the object's window handle. From here on the calls must answer
    // without a window, with 0 or, for the title, an empty string.
    DestroyWindow(plain);
    plain = nullptr;
    EXPECT_EQ(object->visible(), 0);
    EXPECT_EQ(object->visible(1), 0);
    EXPECT_EQ(object->disabled(1), 0);
    EXPECT_EQ(object->topmost(1), 0);
    EXPECT_EQ(object->window_left(), 0);
    EXPECT_EQ(object->window_width(50), 0);
    EXPECT_EQ(object->set_window_size(10, 10), 0);
    EXPECT_EQ(object->close_window(), 0);
    EXPECT_EQ(object->window_title(std::string("x")), "");
    EXPECT_EQ(object->layered_style(), 0);
    EXPECT_EQ(object->redraw_lock(true), 0);
}

TEST_F(Properties, CloseWindowClosesEvenWhenTheCloseRoutineWouldRefuse) {
    close_requests = 0;
    EventHandlerArgs routines;
    routines.on_close = reinterpret_cast<std::uintptr_t>(&refusing_close);
    object->set_event_handlers(routines);
    // An ordinary close asks the routine and is refused, which brings the count to 1. That the
    // count stays 1 after close_window shows the routine was not asked again.
    SendMessageA(plain, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(plain));
    EXPECT_EQ(close_requests, 1);
    EXPECT_NE(object->close_window(), 0);
    // Handles whatever messages the close request left in the queue before the window is checked.
    pump_messages();
    EXPECT_FALSE(IsWindow(plain));
    EXPECT_EQ(close_requests, 1);
}

TEST_F(Properties, LayeredStyleAndAlphaChangeOnlyForShowEffectTwo) {
    EXPECT_EQ(object->layered_style(), 0);
    EXPECT_EQ(object->layered_style(1), 0) << "no effect 2: refused";
    EXPECT_EQ(object->layered_style(), 0);

    object->show_effect = 2;
    EXPECT_EQ(object->layered_style(1), 1);
    EXPECT_EQ(object->layered_style(), 1);
    EXPECT_EQ(object->window_alpha(), 255);
    EXPECT_EQ(object->window_alpha(100), 255) << "effect 2 never changes the alpha";

    // The conditions are opposite: the layered style is refused before effect 2 is set, while
    // alpha is refused under effect 2 and accepted under effect 0. The test therefore switches the
    // effect between steps, and the style set earlier stays on meanwhile.
    object->show_effect = 0;
    EXPECT_EQ(object->window_alpha(100), 100);
    object->show_effect = 2;
    // The 1 reports that the change was made. The new state is the 0 read on the next line.
    EXPECT_EQ(object->layered_style(0), 1);
    EXPECT_EQ(object->layered_style(), 0);
}

TEST_F(Properties, FreedIndexesAreReusedOldestFirst) {
    // Seven items and no freed index, so the next one is the count plus one.
    EXPECT_EQ(object->next_item_index(false), 8);
    object->items.resize(12);
    // The order in this list is the order of reuse, front first.
    object->free_indexes = {9, 12};
    // Asking for an append skips the freed indexes and leaves them in the list, so the following
    // calls still get 9 and 12. Once they are used up the answer is 13 again, because handing out
    // an index does not add an item.
    EXPECT_EQ(object->next_item_index(true), 13) << "append";
    EXPECT_EQ(object->next_item_index(false), 9);
    EXPECT_EQ(object->next_item_index(false), 12);
    EXPECT_EQ(object->next_item_index(false), 13);

    // Valid indexes run from 1 to the item count, here 12. 0 is kept to mean no item.
    EXPECT_EQ(object->valid_item_index(0), 0);
    EXPECT_EQ(object->valid_item_index(1), 1);
    EXPECT_EQ(object->valid_item_index(12), 1);
    EXPECT_EQ(object->valid_item_index(13), 0);

    EXPECT_EQ(object->hot_item_property(5), 5);
    EXPECT_EQ(object->hot_item_property(13), 5) << "invalid index kept out";
    // 0 is not a valid item index but is accepted here, since it clears the hot item.
    EXPECT_EQ(object->hot_item_property(0), 0);
}

TEST_F(Properties, CaptionButtonsAreFoundByTheirCodes) {
    EXPECT_EQ(object->find_minimise_button(), 4);
    EXPECT_EQ(object->find_maximise_button(), 5);
    EXPECT_EQ(object->find_close_button(), 6);
    // Run by hand to get a second object within one test. The framework's own TearDown at the end
    // then cleans up that one.
    TearDown();
    // The base version is named so that the caption options of this fixture are not applied. With
    // the default options the close button is item 4 instead of 6, which is why buttons have to be
    // looked up by code and not by a fixed index.
    SkinnedWindowTest::SetUp(); // a fresh object, no window
    ASSERT_EQ(object->item_count(), 7);
    EXPECT_EQ(object->find_close_button(), 0);
    ASSERT_EQ(skin(), 0u); // 0x1B1: the close button alone
    EXPECT_EQ(object->find_close_button(), 4);
    EXPECT_EQ(object->find_maximise_button(), 0);
}

TEST_F(Properties, FocusingButtonsMovesTheFocusRegion) {
    const std::int32_t first = add_item(ItemKind::Button);
    const std::int32_t second = add_item(ItemKind::Button, {40, 80, 60, 30});
    const std::int32_t label = add_item(ItemKind::Label);
    EXPECT_EQ(object->focus_item(), 0);
    EXPECT_EQ(object->focus_item(first), first);
    // The handle is kept so that its fate can be checked after the focus has moved on.
    HRGN region = object->item_at(first)->focus_region;
    ASSERT_NE(region, nullptr);
    RECT box{};
    EXPECT_EQ(GetRgnBox(region, &box), COMPLEXREGION); // rounded
    // The region is in the item's own coordinates: the item starts at 40 in the window, yet the
    // region starts at 1.
    EXPECT_EQ(box.left, 1);
    EXPECT_EQ(box.top, 0);
    EXPECT_TRUE(PtInRegion(region, 40, 10));
    EXPECT_FALSE(PtInRegion(region, 0, 10));
    // The item is 24 high, and row 24 - 3 = 21 is the first one below the region.
    EXPECT_FALSE(PtInRegion(region, 40, 21)) << "three pixels short of the item's height";
    EXPECT_FALSE(PtInRegion(region, 1, 0)) << "rounded corner";
    EXPECT_EQ(object->is_focused_item(first), 1);

    EXPECT_EQ(object->focus_item(second), second);
    EXPECT_EQ(object->item_at(first)->focus_region, nullptr);
    // GetObjectType answers 0 for a handle that no longer names a GDI object.
    EXPECT_EQ(GetObjectType(region), 0u) << "the old region was deleted";
    ASSERT_NE(object->item_at(second)->focus_region, nullptr);

    // The old item's region is released before the new index is checked. An invalid index
    // therefore leaves item 99 unfocused and the field at the second item, but without a region.
    EXPECT_EQ(object->focus_item(99), second) << "out of range leaves the field";
    EXPECT_EQ(object->item_at(second)->focus_region, nullptr) << "the old item has lost its region";
    EXPECT_EQ(object->focus_item(label), label);
    object->item_at(label)->visible = 0;
    object->refocus_item(label);
    EXPECT_EQ(object->focus_item(), 0) << "a hidden focused item gives the focus up";
}

TEST_F(Properties, EventHandlersAreStoredOnlyWhereGiven) {
    // Preset directly and left out of the arguments below, to show that a handler that is not
    // given keeps its stored value.
    object->on_close_handler = 11;
    EventHandlerArgs routines;
    routines.on_destroy = 22;
    routines.tray = 33;
    EXPECT_EQ(object->set_event_handlers(routines), 1);
    EXPECT_EQ(object->on_close_handler, 11u);
    EXPECT_EQ(object->on_destroy_handler, 22u);
    EXPECT_EQ(object->tray_handler, 33u);
    EXPECT_EQ(object->empty_hook_returns_one(0, 0, 0, 0), 1);
    EXPECT_EQ(object->constant_three(), 3);
}

} // namespace
