// Creating skinned windows: class, styles, position, owner handling, refusals, the created routine,
// the modal loop, and CreateWindowExA entered past its hot-patch prologue.
#include "tests/skin/core/window/window_test_support.h"

#include "skin/core/startup/globals.h"

namespace {

// A refusal comes back as an error code inside the handle value. This turns it into a number that
// can be compared with codes such as 28.
constexpr std::uint32_t result_word(HWND hwnd) {
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(hwnd));
}

// The created routine is passed as a bare address and can carry no state of its own, so it talks
// to the tests through these globals. SetUp resets them before each test.
HWND created_in_routine = nullptr;
bool close_from_routine = false;
bool quit_from_routine = false;

// The address travels as an integer, so the compiler cannot check it against the caller. The
// single argument and __stdcall must therefore be kept by hand, or the stack is left unbalanced.
std::int32_t __stdcall created_routine(std::uintptr_t hwnd) {
    created_in_routine = reinterpret_cast<HWND>(hwnd);
    // Posted and not sent: the close waits in the queue until the modal loop takes it out, so the
    // window is still alive when this routine returns.
    if (close_from_routine)
        PostMessageA(created_in_routine, WM_CLOSE, 0, 0);
    if (quit_from_routine)
        PostQuitMessage(7);
    return 0;
}

class Creating : public SkinnedWindowTest {
  protected:
    // The base fixture goes first, since it prepares the object. The flags are cleared because a
    // value left by an earlier test would close or quit the next modal window.
    void SetUp() override {
        SkinnedWindowTest::SetUp();
        create_window_entry = resolve_system_function("user32.dll", "CreateWindowExA", true);
        created_in_routine = nullptr;
        close_from_routine = quit_from_routine = false;
    }
    // Takes the arguments by value, so filling in 320 by 200 for a zero size does not change the
    // caller's copy, which some tests use again.
    HWND create(CreateWindowArgs args) {
        if (!args.width)
            args.width = 320;
        if (!args.height)
            args.height = 200;
        return object->create_skin_window(args);
    }
};

// The buffer starts zeroed, so a failed call gives an empty string and the comparison fails
// cleanly.
std::string class_of(HWND hwnd) {
    char name[64] = {};
    GetClassNameA(hwnd, name, sizeof name);
    return name;
}

TEST_F(Creating, ADefaultWindowIsHiddenSkinnedAndOfTheComponentsClass) {
    CreateWindowArgs args;
    args.title = "created";
    args.x = 30;
    args.y = 40;
    HWND hwnd = create(args);
    ASSERT_TRUE(IsWindow(hwnd));
    EXPECT_EQ(object->hwnd, hwnd);
    EXPECT_EQ(class_of(hwnd), "Dovane Window");
    EXPECT_FALSE(IsWindowVisible(hwnd));
    const LONG style = GetWindowLongA(hwnd, GWL_STYLE);
    EXPECT_EQ(style & WS_CAPTION, 0);
    EXPECT_EQ(style & WS_THICKFRAME, 0);
    EXPECT_TRUE(style & WS_CLIPCHILDREN);
    EXPECT_TRUE(style & WS_POPUP);
    const LONG ex_style = GetWindowLongA(hwnd, GWL_EXSTYLE);
    EXPECT_TRUE(ex_style & WS_EX_APPWINDOW);
    EXPECT_FALSE(ex_style & WS_EX_WINDOWEDGE);
    // The window must already run through the object's thunk when creation returns, with no
    // separate call to skin it.
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongA(hwnd, GWL_WNDPROC)), object->window_proc_thunk);
    EXPECT_EQ(object->item_at(3)->text.text, "created");
    EXPECT_EQ(object->item_at(3)->visible, 1);
    EXPECT_EQ(object->item_at(2)->visible, 1);
    EXPECT_EQ(static_cast<int>(object->item_at(4)->kind), 1) << "0x31: the close button alone";
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    EXPECT_EQ(rect.left, 30);
    EXPECT_EQ(rect.top, 40);
    RECT client{};
    GetClientRect(hwnd, &client);
    // The client area equals the requested 320 by 200 because no frame is left to take part of it.
    EXPECT_EQ(client.right, 320);
    EXPECT_EQ(client.bottom, 200);

    EXPECT_EQ(result_word(create(args)), 28u) << "the object is in use";
    DestroyWindow(hwnd);
}

TEST_F(Creating, PlainStyleGivesOnlyClipSiblings) {
    CreateWindowArgs args;
    args.options = SkinWindowOption::PlainStyle | SkinWindowOption::ControlParent;
    HWND hwnd = create(args);
    ASSERT_TRUE(IsWindow(hwnd));
    // The comparison is exact apart from WS_VISIBLE, so one extra style bit, even WS_POPUP, fails
    // it.
    EXPECT_EQ(GetWindowLongA(hwnd, GWL_STYLE) & ~WS_VISIBLE, LONG(WS_CLIPSIBLINGS));
    EXPECT_TRUE(GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_CONTROLPARENT);
    DestroyWindow(hwnd);
}

TEST_F(Creating, CentredOnTheScreenOrOnTheOwner) {
    CreateWindowArgs args;
    args.options = default_create_options | SkinWindowOption::Centre;
    // Odd sizes pin down the rounding: the screen and the window are halved separately. On a
    // screen 1920 wide that is 960 - 150 = 810, whereas (1920 - 301) / 2 would give 809.
    args.width = 301;
    args.height = 201;
    HWND hwnd = create(args);
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    EXPECT_EQ(rect.left, GetSystemMetrics(SM_CXSCREEN) / 2 - 150);
    EXPECT_EQ(rect.top, GetSystemMetrics(SM_CYSCREEN) / 2 - 100);
    DestroyWindow(hwnd);

    HWND owner = make_plain_window(400, 300); // at (100, 100)
    const POINT centre = centre_on_owner(200, 100, owner);
    // The owner's corner plus half its size less half the window's size: 100 + 200 - 100 = 200,
    // and 100 + 150 - 50 = 200 for y.
    EXPECT_EQ(centre.x, 100 + 200 - 100);
    EXPECT_EQ(centre.y, 100 + 150 - 50);
    DestroyWindow(owner);
}

TEST_F(Creating, TheOwnerIsDisabledUnlessAskedToStayEnabled) {
    HWND owner = make_plain_window(400, 300);
    CreateWindowArgs args;
    args.owner = owner;
    HWND hwnd = create(args);
    EXPECT_EQ(GetWindow(hwnd, GW_OWNER), owner);
    EXPECT_FALSE(IsWindowEnabled(owner));
    EXPECT_EQ(object->owner_disabled, 1);
    SendMessageA(hwnd, WM_CLOSE, 0, 0); // the close enables the owner again
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_FALSE(IsWindow(hwnd));

    // The owner is still set in args, so only the added option accounts for the different result.
    // The object can be used again because the close above destroyed its window.
    args.options = default_create_options | SkinWindowOption::OwnerStaysEnabled;
    hwnd = create(args);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(object->owner_disabled, 0);
    DestroyWindow(hwnd);
    DestroyWindow(owner);

    // A handle that is no window is dropped and creation goes on; it is not treated as an error.
    args.owner = reinterpret_cast<HWND>(0x1234); // no window: no owner
    hwnd = create(args);
    EXPECT_EQ(object->owner, nullptr);
    DestroyWindow(hwnd);
}

TEST_F(Creating, TheModalLoopReturnsWhenTheWindowIsDestroyed) {
    HWND owner = make_plain_window(400, 300);
    CreateWindowArgs args;
    args.owner = owner;
    args.modal = true;
    args.created_routine = reinterpret_cast<std::uintptr_t>(&created_routine);
    // Without this the loop would have nothing to end it, and create() below would not return.
    close_from_routine = true;
    HWND hwnd = create(args);
    EXPECT_EQ(hwnd, created_in_routine) << "the result is the handle although the window is gone";
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(object->hwnd, nullptr);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(object->owner, nullptr) << "the loop cleared the owner field";
    DestroyWindow(owner);
}

// A quit stops the loop but does not destroy the window, so the test has to do that itself.
TEST_F(Creating, AQuitEndsTheModalLoopAndReachesTheCallersLoop) {
    CreateWindowArgs args;
    args.modal = true;
    args.created_routine = reinterpret_cast<std::uintptr_t>(&created_routine);
    quit_from_routine = true;
    HWND hwnd = create(args);
    ASSERT_TRUE(IsWindow(hwnd));
    MSG message{};
    // The quit must be waiting again after the modal loop has ended, with its exit code 7 intact,
    // or the caller's loop would run on. Removing it here also keeps it away from later tests.
    ASSERT_TRUE(PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(message.wParam, 7u);
    DestroyWindow(hwnd);
}

TEST_F(Creating, RefusesWithoutAThunkPage) {
    SkinWindow pageless;
    skin_window_init(pageless, ThunkPage());
    CreateWindowArgs args;
    args.width = 100;
    args.height = 100;
    // Called on the object directly, since create() works on the fixture's own object. That is why
    // the size is given above.
    EXPECT_EQ(result_word(pageless.create_skin_window(args)), 0xC000003Eu);
    EXPECT_EQ(pageless.hwnd, nullptr);
}

// The last argument of the lookup asks for the address behind the prologue, and the entry records
// whether it got one. Both ways in must hand all the arguments over correctly, which the title,
// position and height confirm.
TEST(CreateWindowEntry, PastThePrologueAndDirectGiveTheSameWindow) {
    const SystemEntry past = resolve_system_function("user32.dll", "CreateWindowExA", true);
    const SystemEntry direct = resolve_system_function("user32.dll", "CreateWindowExA", false);
    ASSERT_TRUE(past);
    ASSERT_TRUE(direct);
    EXPECT_FALSE(direct.past_prologue);
    // Without a hot-patch prologue the first row enters directly too; the other rows run either way.
    for (const SystemEntry* entry : {&past, &direct, static_cast<const SystemEntry*>(nullptr)}) {
        SCOPED_TRACE(entry == &past ? "past the prologue" : entry ? "direct" : "no entry");
        CreateWindowCall call;
        call.class_name = "STATIC";
        call.title = "entered";
        call.style = WS_POPUP;
        call.x = 11;
        call.y = 12;
        call.width = 33;
        call.height = 44;
        // A null row passes an empty entry, and even then a window has to be created.
        HWND hwnd = call_create_window_ex(entry ? *entry : SystemEntry{}, call);
        ASSERT_TRUE(IsWindow(hwnd));
        EXPECT_EQ(window_title_text(hwnd), "entered");
        RECT rect{};
        GetWindowRect(hwnd, &rect);
        EXPECT_EQ(rect.left, 11);
        EXPECT_EQ(rect.bottom - rect.top, 44);
        DestroyWindow(hwnd);
    }
}

} // namespace
