// Module start-up and the globals: the system functions it resolves, the key names, the registered
// messages, the control host, and the global thunk page that skinned window classes use.
#include "skin/core/package/default_key_hash.h"
#include "skin/core/startup/function_cast.h"
#include "skin/core/startup/globals.h"
#include "skin/core/startup/key_names.h"
#include "skin/core/loader/lzma_module.h"
#include "skin/core/startup/module_startup.h"
#include "skin/core/startup/system_functions.h"

#include <gtest/gtest.h>

#include <oleidl.h>

#include <cstring>

namespace {

// Turning pointers into integers lets the tests below compute and compare addresses that lie
// outside any C++ array, such as the start of a page or the landing point of a jump.
std::uintptr_t word(const void* p) {
    return reinterpret_cast<std::uintptr_t>(p);
}
template <typename F> std::uintptr_t word_of(F f) {
    return word(function_cast<const void*>(f));
}

// LoadLibraryA is used rather than GetModuleHandleA so that a DLL not yet mapped is mapped here.
// The reference it takes is not given back, so the address returned stays valid for the rest of
// the process.
void* real_function(const char* dll, const char* name) {
    return function_cast<void*>(GetProcAddress(LoadLibraryA(dll), name));
}

// Where a 5-byte E9 jump at place lands.
std::uintptr_t jump_target(const std::uint8_t* place) {
    std::int32_t displacement;
    // The displacement follows the opcode at an odd offset, so it is copied out bytewise rather
    // than read through a cast pointer.
    std::memcpy(&displacement, place + 1, 4);
    // An E9 displacement counts from the end of its 5-byte instruction. A jump backwards works
    // through wraparound of the 32-bit sum: from 0x2000 with displacement 0xFFFFEFFB, 0x2005 +
    // 0xFFFFEFFB gives 0x1000.
    return word(place) + 5 + static_cast<std::uint32_t>(displacement);
}

std::string window_text(HWND hwnd) {
    // At most 63 characters and the terminator fit, and a longer text would come back cut. The
    // text set below has 20.
    char buffer[64] = {};
    GetWindowTextA(hwnd, buffer, sizeof buffer);
    return buffer;
}

// A class registered with the current class procedure stub, a window of it, its text set and read back.
std::string text_through_stub_class(const char* class_name) {
    // Each step that fails returns its own text in parentheses, so a failed comparison in the
    // calling test shows how far the window got.
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    // The class keeps the address the variable holds at registration. A later change of
    // class_window_proc_stub does not reach windows of this class, which is why each test
    // registers a class of its own.
    wc.lpfnWndProc = class_window_proc_stub;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = class_name;
    if (!RegisterClassExA(&wc))
        return "(class not registered)";
    // The window starts with a different text, so a procedure that dropped WM_SETTEXT would leave
    // "first" behind and fail the comparison. Without WS_VISIBLE it is not shown.
    HWND hwnd = CreateWindowExA(0, class_name, "first", WS_OVERLAPPED, 0, 0, 120, 60, nullptr, nullptr,
                                wc.hInstance, nullptr);
    if (!hwnd)
        return "(no window)";
    SetWindowTextA(hwnd, "set through the stub");
    std::string text = window_text(hwnd);
    // The length is asked for with a message of its own, so one more kind of message has to pass
    // through the stub and come back with the right result.
    if (SendMessageA(hwnd, WM_GETTEXTLENGTH, 0, 0) != static_cast<LRESULT>(text.size()))
        text += " (length differs)";
    // The order matters: UnregisterClassA fails while a window of the class still exists.
    DestroyWindow(hwnd);
    UnregisterClassA(class_name, wc.hInstance);
    return text;
}

// Start-up runs once for the whole suite, so its tests share one set of globals. A test that
// overwrites a global has to put it back or leave the state of a complete start-up, as the next
// test relies on it.
class ModuleStartup : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        init_globals();
        skin_kit_module_startup();
    }
};

} // namespace

TEST_F(ModuleStartup, ClassProcedureStubJumpsToDefWindowProcFromTheGlobalPage) {
    ASSERT_NE(kit_thunk_page, nullptr);
    // The page holds an owner id at offset 12 and the 5-byte jump at offset 256. kit_thunk_page
    // points just past that jump, and 256 + 5 = 261.
    const std::uint8_t* page = kit_thunk_page - 261;
    EXPECT_EQ(word(page) % 4096, 0u) << "kit_thunk_page is 261 bytes into its page";
    EXPECT_EQ(word_of(class_window_proc_stub), word(page) + 256);
    const auto* stub = function_cast<const std::uint8_t*>(class_window_proc_stub);
    EXPECT_EQ(stub[0], 0xE9);
    EXPECT_EQ(jump_target(stub), word(real_function("user32.dll", "DefWindowProcA")));
    GUID owner;
    std::memcpy(&owner, page + 12, sizeof owner);
    EXPECT_TRUE(IsEqualGUID(owner, global_page_owner_id));
    // The checks above only read the bytes. Here the stub is executed as a real window procedure,
    // which also requires the page to be executable.
    EXPECT_EQ(text_through_stub_class("QuillonStubClass"), "set through the stub");
}

TEST_F(ModuleStartup, EntriesPastThePrologueOnlyWhereThePrologueIs) {
    struct Case {
        const SystemEntry& entry;
        const char* dll;
        const char* name;
    };
    const Case cases[] = {{create_window_entry, "user32.dll", "CreateWindowExA"},
                          {shell_execute_entry(), "shell32.dll", "ShellExecuteA"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* real = static_cast<std::uint8_t*>(real_function(c.dll, c.name));
        ASSERT_NE(real, nullptr);
        // The expectation is taken from the bytes the function really starts with in this process,
        // so the test holds on systems with and without the prologue. A function at 0x1000 is
        // entered at 0x1005 with it and at 0x1000 without.
        const bool hot_patchable = has_hot_patch_prologue(real);
        EXPECT_EQ(c.entry.past_prologue, hot_patchable);
        EXPECT_EQ(c.entry.address, hot_patchable ? real + 5 : real);
    }
    EXPECT_EQ(change_message_filter_entry, real_function("user32.dll", "ChangeWindowMessageFilter"));
    EXPECT_EQ(dwm_composition_entry, real_function("dwmapi.dll", "DwmIsCompositionEnabled"));
    EXPECT_NE(lzma_compress_entry, nullptr);
    EXPECT_NE(lzma_uncompress_entry, nullptr);
}

TEST(SystemEntryPrologue, SkipsFiveBytesOnlyOverTheHotPatchPrologue) {
    std::uint8_t with_prologue[] = {0x8B, 0xFF, 0x55, 0x8B, 0xEC, 0x90, 0xC3};
    std::uint8_t plain[] = {0x55, 0x8B, 0xEC, 0x90, 0x90, 0x90, 0xC3};
    // This differs from the full prologue in its fifth byte alone, 0xED for 0xEC, so a comparison
    // that stopped after four bytes would wrongly skip into it.
    std::uint8_t almost[] = {0x8B, 0xFF, 0x55, 0x8B, 0xED, 0x90, 0xC3};

    SystemEntry e = system_entry(with_prologue, true);
    EXPECT_EQ(e.address, with_prologue + 5);
    EXPECT_TRUE(e.past_prologue);
    e = system_entry(plain, true);
    EXPECT_EQ(e.address, plain);
    EXPECT_FALSE(e.past_prologue);
    e = system_entry(almost, true);
    EXPECT_EQ(e.address, almost);
    EXPECT_FALSE(e.past_prologue);
    // With false as second argument the start address is kept even where the prologue is present.
    e = system_entry(with_prologue, false);
    EXPECT_EQ(e.address, with_prologue);
    EXPECT_FALSE(e.past_prologue);
    EXPECT_FALSE(system_entry(nullptr, true));
}

TEST(SystemFunctions, FindExportAgreesWithGetProcAddress) {
    struct Case {
        const char* dll;
        const char* name;
    };
    // Where the system forwards an export to another DLL, as Windows does with HeapAlloc,
    // GetProcAddress returns the final function. To agree with it, find_export has to follow the
    // forward too.
    const Case cases[] = {
        {"kernel32.dll", "GetProcAddress"},
        {"kernel32.dll", "HeapAlloc"},
        {"kernel32.dll", "VirtualProtect"},
        {"kernel32.dll", "lstrlenA"},
        {"user32.dll", "DefWindowProcA"},
        {"user32.dll", "CreateWindowExA"},
        {"user32.dll", "ChangeWindowMessageFilter"},
        {"shell32.dll", "ShellExecuteA"},
        {"ntdll.dll", "LdrLoadDll"},
        {"ole32.dll", "CLSIDFromString"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HMODULE module = load_system_dll(c.dll);
        ASSERT_NE(module, nullptr);
        // This comes after the load because GetModuleHandleA finds only modules already mapped.
        // Equal handles show that no second copy of the DLL was loaded.
        EXPECT_EQ(module, GetModuleHandleA(c.dll));
        void* expected = real_function(c.dll, c.name);
        ASSERT_NE(expected, nullptr);
        EXPECT_EQ(find_export(module, c.name), expected);
    }
}

TEST(SystemFunctions, PrefixesUnknownNamesAndNullModulesFindNothing) {
    HMODULE user32 = load_system_dll("user32.dll");
    // The names are near misses of real exports: one cut short, one with a letter too many, one in
    // the wrong case. A lookup that compared only the common length, or ignored case, would find
    // something.
    for (const char* name : {"DefWindowProc", "CreateWindowEx", "DefWindowProcAX", "defwindowproca", ""})
        EXPECT_EQ(find_export(user32, name), nullptr) << name;
    EXPECT_EQ(find_export(nullptr, "DefWindowProcA"), nullptr);
    EXPECT_EQ(load_system_dll("no_such_library_here.dll"), nullptr);
    EXPECT_FALSE(resolve_system_function("no_such_library_here.dll", "Anything", true));
    EXPECT_FALSE(resolve_system_function("user32.dll", "NoSuchFunction", false));
}

TEST_F(ModuleStartup, KeyNamesRegisteredMessagesInterfaceIdAndControlHost) {
    // This has to be an ASSERT, since the loop below indexes the table up to 221.
    ASSERT_EQ(key_name_table.size(), 222u);
    struct Name {
        int code;
        const char* name;
    };
    // Codes 37 to 40 have names of two bytes, written as escapes so that they do not depend on the
    // encoding of this source. The last four rows are codes without a name.
    const Name names[] = {
        {8, "Back Space"}, {9, "Tab"},       {13, "Enter"},    {19, "Pause Break"}, {27, "ESC"},
        {32, "Space"},     {37, "\xA1\xFB"}, {38, "\xA1\xFC"}, {39, "\xA1\xFA"},    {40, "\xA1\xFD"},
        {48, "0"},         {57, "9"},        {65, "A"},        {90, "Z"},           {93, "Menu"},
        {107, "+"},        {112, "F1"},      {123, "F12"},     {144, "Num Lock"},   {145, "Scroll Lock"},
        {186, ";"},        {192, "`"},       {219, "["},       {220, "\\"},         {221, "]"},
        {222, "'"},        {1, ""},          {47, ""},         {124, ""},           {188, ""}};
    // There is no entry for code 0, so a code sits one place lower: 8 at index 7, 222 at index
    // 221.
    for (const Name& n : names)
        EXPECT_EQ(key_name_table[n.code - 1], n.name) << "code " << n.code;
    int named = 0;
    for (const std::string& name : key_name_table)
        named += !name.empty();
    // The total catches a name in a place the sample above does not look at; the other 144 of the
    // 222 entries are empty.
    EXPECT_EQ(named, 78);

    EXPECT_NE(taskbar_created_message, 0u);
    // Registering the same text again returns the same number for the whole session, so the call
    // here yields the value start-up must have stored.
    EXPECT_EQ(taskbar_created_message, RegisterWindowMessageA("TaskbarCreated"));
    EXPECT_EQ(taskbar_button_message, RegisterWindowMessageA("DovaneTaskbar"));
    EXPECT_NE(taskbar_button_message, taskbar_created_message);

    ASSERT_EQ(in_place_active_object_iid.size(), 16u);
    EXPECT_EQ(0, std::memcmp(in_place_active_object_iid.data(), &IID_IOleInPlaceActiveObject, 16));
    // Text that is no id gives sixteen zero bytes, not an empty vector, so the result keeps the
    // size of a GUID.
    EXPECT_EQ(parse_guid_text("not an id"), std::vector<std::uint8_t>(16, 0));

    WNDCLASSEXA info = {};
    info.cbSize = sizeof info;
    EXPECT_TRUE(GetClassInfoExA(GetModuleHandleA("atl.dll"), "AtlAxWin", &info) ||
                GetClassInfoExA(nullptr, "AtlAxWin", &info))
        << "AtlAxWinInit registered the control host class";
}

TEST_F(ModuleStartup, MessageFilterCallsThroughTheResolvedFunction) {
    ASSERT_NE(change_message_filter_entry, nullptr);
    EXPECT_TRUE(allow_message_through_filter(WM_DROPFILES, true));
    void* saved = change_message_filter_entry;
    // The pointer is shared with the other tests. The check that follows is an EXPECT, so the line
    // that restores it runs even when the check fails.
    change_message_filter_entry = nullptr;
    EXPECT_FALSE(allow_message_through_filter(WM_DROPFILES, true)) << "no function: nothing called";
    change_message_filter_entry = saved;
}

TEST_F(ModuleStartup, WithoutAGlobalPageNothingIsWrittenAndTheClassProcedureStaysDefWindowProc) {
    WNDPROC saved_stub = class_window_proc_stub;
    std::uint8_t* saved_page = kit_thunk_page;
    // Start-up has already pointed the stub into the page. It is set back to DefWindowProcA first,
    // so the check below shows that a null page leaves the variable alone.
    class_window_proc_stub = function_cast<WNDPROC>(real_function("user32.dll", "DefWindowProcA"));
    prepare_global_thunk_page(nullptr);
    EXPECT_EQ(kit_thunk_page, nullptr);
    EXPECT_EQ(word_of(class_window_proc_stub), word(real_function("user32.dll", "DefWindowProcA")));
    EXPECT_EQ(text_through_stub_class("QuillonPlainDefClass"), "set through the stub");
    // Stub and page pointer are restored as a pair, because the stub lies on that page, 5 bytes
    // before kit_thunk_page.
    class_window_proc_stub = saved_stub;
    kit_thunk_page = saved_page;
}

TEST_F(ModuleStartup, SecondStartupReplacesKeyNamesAndTakesANewGlobalPage) {
    const std::uint8_t* first_page = kit_thunk_page - 261;
    // Three stale entries tell replacing from appending: a start-up that appended would leave 225
    // names.
    key_name_table.assign(3, "stale");
    skin_kit_module_startup();
    EXPECT_EQ(key_name_table.size(), 222u);
    EXPECT_EQ(key_name_table[7], "Back Space");
    ASSERT_NE(kit_thunk_page, nullptr);
    EXPECT_NE(kit_thunk_page - 261, first_page);
    const auto* stub = function_cast<const std::uint8_t*>(class_window_proc_stub);
    EXPECT_EQ(jump_target(stub), word(real_function("user32.dll", "DefWindowProcA")))
        << "the new stub jumps to DefWindowProcA, not through the old stub";
    EXPECT_EQ(text_through_stub_class("QuillonSecondStubClass"), "set through the stub");
}

TEST(Globals, InitBuildsTheMainWindowAndDestroyReleasesEverything) {
    init_globals();
    ASSERT_TRUE(main_skin_window.thunk_page);
    EXPECT_EQ(main_skin_window.items.size(), 7u);
    EXPECT_EQ(main_skin_window.self, &main_skin_window);
    EXPECT_EQ(skin_package.key_hash(), default_key_hash);
    EXPECT_TRUE(default_background.empty());
    EXPECT_EQ(component_image_lists[1].list, &imagelist_FrameBorder);
    EXPECT_STREQ(component_image_lists[1].name, "imagelist_FrameBorder");
    EXPECT_STREQ(style_image_lists[9].name, "imagelist_Button_Hover");
    EXPECT_STREQ(style_image_lists[18].name, "imagelist_ScrollBarHover");
    // The address is noted while the window still owns the page, as the member is empty after
    // destroy_globals.
    void* page = main_skin_window.thunk_page.base();

    // These globals are filled first, so that finding them empty afterwards shows they were really
    // released.
    package_bytes_copy.assign(10, 1);
    ui_font_name = "WenQuanYi Micro Hei";
    key_name_table = split_at_crlf(key_name_text());
    destroy_globals();
    MEMORY_BASIC_INFORMATION info{};
    ASSERT_NE(VirtualQuery(page, &info, sizeof info), 0u);
    // VirtualQuery looks at the address without touching the memory. MEM_FREE means the range was
    // given back entirely; a page merely decommitted would show as reserved.
    EXPECT_EQ(info.State, static_cast<DWORD>(MEM_FREE));
    EXPECT_FALSE(main_skin_window.thunk_page);
    EXPECT_TRUE(main_skin_window.items.empty());
    EXPECT_TRUE(package_bytes_copy.empty());
    EXPECT_TRUE(ui_font_name.empty());
    EXPECT_TRUE(key_name_table.empty());
    EXPECT_TRUE(in_place_active_object_iid.empty());
    destroy_globals(); // nothing left to release twice
}
