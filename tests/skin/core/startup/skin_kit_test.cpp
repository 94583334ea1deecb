/*
 * Starts and shuts down the kit on small pictures and packages built in memory, then compares its
 * result codes and globals with known values. The helpers encode a one-colour picture and wrap
 * named pictures into a container, and both go to skin_kit_init as bytes. The kit's state is
 * global, so a successful start has to be followed by a shutdown before the next one; the fixture
 * does this for tests that end with the kit running. Colour conversion, entry names, freeing a
 * cursor, the system version code and the font choice are tested without starting the kit.
 */
#include "skin/core/startup/builtin_skin.h"
#include "skin/core/startup/skin_kit.h"

#include "gdip/gdip_graphics.h"
#include "skin/core/render/background_image.h"
#include "skin/core/render/colour.h"
#include "skin/core/startup/cursor_table.h"
#include "skin/core/startup/image_lists.h"
#include "skin/core/startup/os_version.h"
#include "skin/core/startup/ui_font.h"

#include "tests/skin/core/startup/kit_session_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A picture of one colour, encoded (PNG unless a format is given).
Bytes picture(int width, int height, Gdiplus::ARGB colour, const char* format = kImageFormatPng) {
    GdipBitmap bitmap;
    // The helpers return values, where ASSERT macros cannot be used, so a failure is recorded with
    // EXPECT and the function carries on.
    EXPECT_TRUE(bitmap.create_bitmap(width, height, PixelFormat32bppARGB));
    GdipGraphics graphics;
    EXPECT_TRUE(graphics.get_image_graphics_context(bitmap));
    graphics.graphics_clear(colour);
    // The drawing context is closed before the bitmap is encoded, so that no drawing on it is
    // still pending.
    graphics.delete_graphics();
    return bitmap.save_to_bytes(std::string(format));
}

// A package of a few named pictures, saved the way the packer saves.
Bytes fixture_package(const std::vector<std::pair<std::string, Bytes>>& entries) {
    SkinPackage package;
    EXPECT_TRUE(package.create());
    package.allow_duplicates(true);
    // The pairs are added in the order given, and a result of zero or less counts as a failed add.
    for (const auto& [name, bytes] : entries)
        EXPECT_GT(package.add(name, bytes), 0) << name;
    Bytes container;
    EXPECT_TRUE(package.save(container));
    return container;
}

class SkinKitTest : public KitSessionTest {
  protected:
    // The kit is shut down first, then the look is set back to plain. Left at 1, it would make the
    // next test's start choose the Metro entries.
    void TearDown() override {
        KitSessionTest::TearDown();
        metro_look = 0;
    }

    Bytes black() { return picture(64, 48, 0xFF000000); }
};

TEST_F(SkinKitTest, ResultCodes) {
    const Bytes package = fixture_package({{"imagelist_FrameBorder", picture(12, 8, 0xFF336699)}});
    // Shutting down a kit that is not running answers 32 and is no error of the test; the same
    // code has to return after a complete start and shutdown below.
    EXPECT_EQ(skin_kit_shutdown(), 32);

    ASSERT_EQ(skin_kit_init(black(), package), 0);
    EXPECT_EQ(kit_initialised, 1);
    EXPECT_NE(gdiplus_token, 0u);
    // The handle and font name are noted to show that the refused second start leaves them alone.
    // That start brings a white background, so an average that had been recomputed would read
    // 0xFFFFFFFF instead of black.
    const void* background = default_background.native_handle();
    const std::string face = ui_font_name;
    EXPECT_EQ(skin_kit_init(picture(8, 8, 0xFFFFFFFF), package), 27);
    EXPECT_EQ(default_background.native_handle(), background); // a second call changes nothing
    EXPECT_EQ(ui_font_name, face);
    EXPECT_EQ(theme_colours.average, 0xFF000000u);
    EXPECT_EQ(skin_kit_shutdown(), 0);
    EXPECT_EQ(kit_initialised, 0);
    EXPECT_EQ(gdiplus_token, 0u);
    EXPECT_TRUE(default_background.empty());
    EXPECT_EQ(skin_kit_shutdown(), 32);

    Bytes damaged = package;
    // One flipped bit at offset 40 leaves the length and the beginning of the container as they
    // were, so it gets past the checks behind codes 18 and 19 and is refused later, with 22.
    damaged[40] ^= 1;
    // Each row has a single fault: a bad background comes with the good package, a bad package
    // with the good background. The code can then be tied to one cause.
    const struct {
        const char* what;
        Bytes background;
        Bytes package;
        int code;
    } failures[] = {
        {"a background that is no picture", Bytes{'n', 'o', 'p', 'e'}, package, 30},
        {"an empty background", Bytes{}, package, 30},
        {"a package that is no container", black(), Bytes{'x', 'y'}, 18},
        {"a package with a bad magic", black(), Bytes(40, 'K'), 19},
        {"a damaged package", black(), damaged, 22},
    };
    for (const auto& f : failures) {
        // A failed start has to undo its own work. It leaves kit_initialised at 0, the state in
        // which skin_kit_shutdown merely answered 32 above, so a GDI+ session left open here would
        // not be ended by a shutdown.
        EXPECT_EQ(skin_kit_init(f.background, f.package), f.code) << f.what;
        EXPECT_EQ(kit_initialised, 0) << f.what;
        EXPECT_EQ(gdiplus_token, 0u) << f.what << ": GDI+ is shut down again";
        EXPECT_FALSE(skin_package.is_open()) << f.what;
        // Nothing is left in the way of a good attempt.
        EXPECT_EQ(skin_kit_init(black(), package), 0) << f.what;
        EXPECT_EQ(skin_kit_shutdown(), 0) << f.what;
    }
}

TEST_F(SkinKitTest, ThemeColoursOfBlackAndWhite) {
    const Bytes package = fixture_package({{"imagelist_Button", picture(4, 4, 0xFF808080)}});
    // The expected values stand in the order average, contrast, inverse. The inverse belongs to
    // the contrast colour, not to the average: for black the contrast is white and its inverse is
    // black again. JPEG carries no alpha, yet the colours must come out opaque.
    const struct {
        Gdiplus::ARGB colour;
        const char* format;
        ThemeColours expected;
    } cases[] = {
        {0xFF000000, kImageFormatPng, {0xFF000000, 0xFFFFFFFF, 0xFF000000}},
        {0xFFFFFFFF, kImageFormatPng, {0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF}},
        {0xFF000000, kImageFormatJpeg, {0xFF000000, 0xFFFFFFFF, 0xFF000000}},
        {0xFFFFFFFF, kImageFormatJpeg, {0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(skin_kit_init(picture(60, 40, c.colour, c.format), package), 0);
        EXPECT_EQ(theme_colours.average, c.expected.average) << std::hex << c.colour;
        EXPECT_EQ(theme_colours.contrast, c.expected.contrast) << std::hex << c.colour;
        EXPECT_EQ(theme_colours.inverse, c.expected.inverse) << std::hex << c.colour;
        EXPECT_EQ(skin_kit_shutdown(), 0);
    }
}

TEST_F(SkinKitTest, ColourRoutines) {
    std::uint8_t alpha = 0;
    // The two formats hold red and blue at opposite ends: 0x80112233 has red 0x11, green 0x22 and
    // blue 0x33, which a COLORREF stores as 0x00332211. The alpha has no place there and is handed
    // back through the pointer, which the next conversion leaves out.
    EXPECT_EQ(argb_to_colorref(0x80112233u, &alpha), 0x00332211u);
    EXPECT_EQ(alpha, 0x80);
    EXPECT_EQ(argb_to_colorref(0xFFABCDEFu), 0x00EFCDABu);
    // Without an alpha argument the result is opaque.
    EXPECT_EQ(colorref_to_argb(0x00332211u), 0xFF112233u);
    EXPECT_EQ(colorref_to_argb(0x7F332211u, 0x10), 0x10112233u); // the colorref's top byte is no alpha
    EXPECT_EQ(colour_to_argb(0x000000FFu), 0xFFFF0000u);
    // The contrast threshold: R + G + B of 382 is dark, 383 light.
    EXPECT_EQ(contrast_colour(RGB(255, 127, 0)), 0x00FFFFFFu);
    // The full sum is 765, so 383 is the first value above half; 255 + 128 + 0 reaches it and gets
    // black as its contrast.
    EXPECT_EQ(contrast_colour(RGB(255, 128, 0)), 0u);
    // Each channel is taken from 255: 255 becomes 0, 0 becomes 255 and 16 becomes 239.
    EXPECT_EQ(inverse_colour(RGB(255, 0, 16)), static_cast<std::uint32_t>(RGB(0, 255, 239)));
}

TEST_F(SkinKitTest, FadedBackgroundCoversTheScreen) {
    const Bytes package = fixture_package({{"imagelist_Button", picture(4, 4, 0xFF808080)}});
    // A picture of one colour has that colour as its average, so fading into the average changes
    // no value and exact pixels can be expected both inside the picture and beyond it.
    const Gdiplus::ARGB colour = 0xFF2060A0;
    ASSERT_EQ(skin_kit_init(picture(120, 90, colour), package), 0);
    EXPECT_EQ(background_ready_flag, 1);
    EXPECT_EQ(hover_time_ms, 1000);
    const UINT width = faded_background.get().get_image_width();
    const UINT height = faded_background.get().get_image_height();
    // The prepared size is the screen's plus 10 pixels each way, whatever the size of the picture.
    EXPECT_EQ(width, static_cast<UINT>(GetSystemMetrics(SM_CXSCREEN) + 10));
    EXPECT_EQ(height, static_cast<UINT>(GetSystemMetrics(SM_CYSCREEN) + 10));
    // Beyond the picture lies its average colour, opaque; the picture itself is drawn unscaled.
    EXPECT_EQ(faded_background.get().bitmap_get_pixel(width - 1, height - 1),
              theme_colours.average | 0xFF000000u);
    EXPECT_EQ(theme_colours.average, colour);
    EXPECT_EQ(faded_background.get().bitmap_get_pixel(0, 0), colour);
    // Column 119 is the last one of the 120-pixel picture, where a fade to the right would be
    // strongest.
    EXPECT_EQ(faded_background.get().bitmap_get_pixel(119, 10), colour);
}

TEST_F(SkinKitTest, ImageListsFromAPackage) {
    // The two Button entries differ by one pixel in width, 30 against 31, so the width tells which
    // was taken. An entry whose name matches no list and one that is no picture are included to
    // show that neither makes the start fail.
    const Bytes package = fixture_package({
        {"imagelist_FrameBorder", picture(12, 8, 0xFF336699)},
        {"imagelist_Navigation", picture(20, 6, 0xFF112233)},
        {"imagelist_Button", picture(30, 10, 0xFF445566)},
        {"imagelist_Button_Metro", picture(31, 10, 0xFF445566)},
        {"imagelist_Edit_Light_Metro", picture(9, 9, 0xFF445566)},
        {"imagelist_ScrollBarVThumb", picture(5, 7, 0xFF778899)},
        {"imagelist_Unknown", picture(3, 3, 0xFF000000)},
        {"imagelist_Label", Bytes{'n', 'o', ' ', 'p', 'i', 'c'}},
        {"imagelist_Point", picture(4, 4, 0xFF000000)},
    });
    ASSERT_EQ(skin_kit_init(black(), package), 0);
    EXPECT_FALSE(skin_package.is_open()); // closed again once the lists are read
    // The container's bytes are kept because the package itself is closed; the reload further down
    // reads from this copy.
    EXPECT_EQ(package_bytes_copy, package);
    // Each present entry waits for its first use; the lists without one have nothing to decode.
    EXPECT_TRUE(imagelist_FrameBorder.waiting());
    EXPECT_TRUE(imagelist_ScrollBarVThumb.waiting());
    EXPECT_FALSE(imagelist_GroupBox.waiting());
    EXPECT_TRUE(imagelist_Label.empty()); // an entry that is no picture leaves its list empty
    EXPECT_FALSE(imagelist_Label.waiting());
    // The list was waiting before this get() and is not after it, so this is the call that decodes
    // it. Pixel 11, 7 is the last of the 12 by 8 picture.
    EXPECT_EQ(imagelist_FrameBorder.get().bitmap_get_pixel(11, 7), 0xFF336699u);
    EXPECT_FALSE(imagelist_FrameBorder.waiting());
    EXPECT_EQ(imagelist_FrameBorder.get().get_image_width(), 12u);
    EXPECT_EQ(imagelist_Navigation.get().get_image_width(), 20u);
    EXPECT_EQ(imagelist_Button.get().get_image_width(), 30u); // the plain look
    EXPECT_EQ(imagelist_ScrollBarVThumb.get().get_image_height(), 7u);
    // Its entry is in the package, but in the plain look this list has no entry name and so stays
    // empty.
    EXPECT_TRUE(imagelist_Edit_Light_Metro.empty()); // a Metro-only list
    // imagelist_Point is included so that the loops below pass over it. It has to remain unused
    // until the end of the test, where it is expected to be waiting still.
    std::set<const ImageList*> loaded = {&imagelist_FrameBorder, &imagelist_Navigation, &imagelist_Button,
                                         &imagelist_ScrollBarVThumb, &imagelist_Point};
    for (const ImageListGlobal& slot : component_image_lists) {
        if (!loaded.count(slot.list)) {
            EXPECT_TRUE(slot.list->empty()) << slot.name;
        }
    }
    for (const ImageListGlobal& slot : style_image_lists) {
        if (!loaded.count(slot.list)) {
            EXPECT_TRUE(slot.list->empty()) << slot.name;
        }
    }

    // Reloading reopens the package from its kept bytes; the Metro look takes the "_Metro" entries.
    metro_look = 1;
    // Button has already been decoded at width 30, so the reload must replace a finished picture,
    // not just fill lists that are empty or waiting.
    load_style_image_lists();
    EXPECT_FALSE(skin_package.is_open());
    EXPECT_EQ(imagelist_Button.get().get_image_width(), 31u);
    EXPECT_EQ(imagelist_Edit_Light_Metro.get().get_image_width(), 9u);

    EXPECT_TRUE(imagelist_Point.waiting()); // never drawn: released undecoded
    EXPECT_EQ(skin_kit_shutdown(), 0);
    // Shutdown has to clear the waiting state too, not only pictures already decoded.
    EXPECT_FALSE(imagelist_Point.waiting());
    for (const ImageListGlobal& slot : component_image_lists)
        EXPECT_TRUE(slot.list->empty()) << slot.name;
    for (const ImageListGlobal& slot : style_image_lists)
        EXPECT_TRUE(slot.list->empty()) << slot.name;
}

TEST(StyleImageLists, EntryNamesByLook) {
    // The size is asserted first because the cases reach up to index 18; 19, the first index past
    // the table, is tried at the end.
    ASSERT_EQ(style_image_lists.size(), 19u);
    const struct {
        std::size_t index;
        const char* plain;
        const char* metro;
    } cases[] = {
        {0, "imagelist_Button", "imagelist_Button_Metro"},
        {7, nullptr, "imagelist_Edit_Light_Metro"},
        {9, "imagelist_Button_Hover", "imagelist_Button_Hover_Metro"},
        {10, "imagelist_ScrollBarVBkg", "imagelist_ScrollBarVBkg"},
        {18, "imagelist_ScrollBarHover", "imagelist_ScrollBarHover"},
    };
    for (const auto& c : cases) {
        const char* plain = style_image_list_entry(c.index, false);
        const char* metro = style_image_list_entry(c.index, true);
        // A std::string cannot be built from a null pointer, so a missing name is turned into
        // "(none)" on both sides before comparing. Index 7 is the case with no plain name, while
        // 10 and 18 use one name for both looks.
        EXPECT_EQ(plain ? std::string(plain) : "(none)", c.plain ? std::string(c.plain) : "(none)")
            << c.index;
        EXPECT_STREQ(metro, c.metro) << c.index;
    }
    EXPECT_EQ(style_image_list_entry(19, false), nullptr);
}

TEST_F(SkinKitTest, BuiltInPackageAndBackground) {
    // Without arguments the kit starts from the built-in background and package.
    ASSERT_EQ(skin_kit_init(), 0);
    for (const ImageListGlobal& slot : component_image_lists)
        EXPECT_FALSE(slot.list->empty()) << slot.name;
    // A style list may be empty exactly where the plain look has no entry name for it, as at index
    // 7; an empty list elsewhere means an entry is missing from the package or could not be
    // decoded.
    for (std::size_t i = 0; i < style_image_lists.size(); ++i)
        EXPECT_EQ(style_image_lists[i].list->empty(), style_image_list_entry(i, false) == nullptr)
            << style_image_lists[i].name;
    EXPECT_EQ(package_bytes_copy, builtin_skin_package_bytes());
    EXPECT_FALSE(default_background.empty());
    EXPECT_EQ(theme_colours.contrast | theme_colours.inverse, 0xFFFFFFFFu); // black and white, either way
    GdipFont font;
    // Which face is chosen depends on the fonts installed, so the test asks only that GDI+ can
    // create it, and prints the name for the log.
    EXPECT_TRUE(font.create_from_family_name(ui_font_name, 12.0f)) << ui_font_name;
    EXPECT_EQ(ui_font_needs_grid_fit, font_needs_grid_fit(ui_font_name) ? 1 : 0);
    std::printf("user-interface font: %s\n", ui_font_name.c_str());
}

TEST_F(SkinKitTest, CursorTableHoldsTheSystemCursors) {
    const Bytes package = fixture_package({{"imagelist_Button", picture(4, 4, 0xFF808080)}});
    ASSERT_EQ(skin_kit_init(black(), package), 0);
    // The position is the cursor role's number. Some system cursors serve two roles, such as the
    // arrow at 0 and 1, so equal handles in different slots are expected.
    const LPCSTR ids[cursor_count] = {IDC_ARROW, IDC_ARROW,  IDC_SIZENWSE, IDC_SIZENESW, IDC_IBEAM,
                                      IDC_HELP,  IDC_SIZEWE, IDC_HAND,     IDC_SIZEALL,  IDC_HELP,
                                      IDC_IBEAM, IDC_WAIT,   IDC_SIZENS};
    // Each is loaded when first asked for.
    EXPECT_EQ(cursor_table[8].handle, nullptr);
    // Loading a predefined cursor again returns the same shared handle, which is why handles can
    // be compared directly here. Move is slot 8, the one just seen to be null.
    EXPECT_EQ(cursor_for(CursorRole::Move), LoadCursorA(nullptr, IDC_SIZEALL));
    EXPECT_EQ(cursor_table[8].handle, LoadCursorA(nullptr, IDC_SIZEALL));
    for (std::size_t i = 0; i < cursor_count; ++i) {
        EXPECT_EQ(cursor_for(static_cast<CursorRole>(i)), LoadCursorA(nullptr, ids[i])) << i;
        EXPECT_NE(cursor_table[i].handle, nullptr) << i;
        EXPECT_EQ(cursor_table[i].data_block, 0u) << i;
    }
    // The table is copied, since shutdown must be shown to leave each handle as it was.
    const auto before = cursor_table;
    EXPECT_EQ(skin_kit_shutdown(), 0);
    // System cursors belong to the whole process: the table keeps them and they stay usable.
    for (std::size_t i = 0; i < cursor_count; ++i) {
        EXPECT_EQ(cursor_table[i].handle, before[i].handle) << i;
        ICONINFO info{};
        EXPECT_TRUE(GetIconInfo(cursor_table[i].handle, &info)) << i;
        // GetIconInfo creates new bitmaps that belong to the caller, so they are deleted here; the
        // cursor itself is left alone.
        DeleteObject(info.hbmMask);
        DeleteObject(info.hbmColor);
    }
}

TEST_F(SkinKitTest, FreeCursorEntry) {
    // A system cursor, no block: left alone, and no block address made up from the zero field.
    CursorEntry system{LoadCursorA(nullptr, IDC_ARROW), 0};
    // False means nothing was released, and the entry must keep its handle.
    EXPECT_FALSE(free_cursor_entry(system));
    EXPECT_EQ(system.handle, LoadCursorA(nullptr, IDC_ARROW));
    EXPECT_EQ(system.data_block, 0u);

    // A cursor built from bytes with its block: both released.
    const BYTE and_mask[32 * 4] = {};
    const BYTE xor_mask[32 * 4] = {};
    HCURSOR own = CreateCursor(GetModuleHandleA(nullptr), 0, 0, 32, 32, and_mask, xor_mask);
    ASSERT_NE(own, nullptr);
    HGLOBAL block = GlobalAlloc(GMEM_FIXED, 64);
    ASSERT_NE(block, nullptr);
    // The field holds the block's address plus 4096, so the routine has to subtract that before
    // freeing: a block at 0x20000 is stored as 0x21000. A field of zero means there is no block.
    CursorEntry built{own, reinterpret_cast<std::uintptr_t>(block) + 4096};
    EXPECT_TRUE(free_cursor_entry(built));
    EXPECT_EQ(built.handle, nullptr);
    EXPECT_EQ(built.data_block, 0u);
    ICONINFO info{};
    // GetIconInfo fails on a destroyed cursor, which shows that the handle was released and not
    // just cleared in the entry. No bitmaps are made on failure, so there are none to delete.
    EXPECT_FALSE(GetIconInfo(own, &info));

    // A small handle value without a block counts as the component's own.
    CursorEntry small{reinterpret_cast<HCURSOR>(static_cast<std::uintptr_t>(0x1234)), 0};
    EXPECT_TRUE(free_cursor_entry(small));
    EXPECT_EQ(small.handle, nullptr);
    CursorEntry empty{};
    EXPECT_FALSE(free_cursor_entry(empty));
}

TEST(OsVersionCode, VersionTable) {
    // Major versions 3 and 4 give code 4 for each minor version tried, while 5 and 6 are told
    // apart by their minor version. Pairs not in the table, such as 5.3, 6.3 and 10.0, give 0.
    const struct {
        std::uint32_t major, minor;
        int code;
    } versions[] = {
        {3, 51, 4}, {4, 0, 4}, {4, 90, 4}, {5, 0, 5},  {5, 1, 6}, {5, 2, 7},
        {5, 3, 0},  {6, 0, 8}, {6, 1, 9},  {6, 2, 10}, {6, 3, 0}, {10, 0, 0},
    };
    for (const auto& v : versions) {
        OsVersionSource source;
        source.major = v.major;
        source.minor = v.minor;
        EXPECT_EQ(os_version_code_from(source), v.code) << v.major << "." << v.minor;
    }
    // The rows fix the order in which the thread words are looked at. The first has the mark in
    // words 88 and 84 and gives 1, so 88 goes before 84; the second has it in 84 and 124 and gives
    // 2, so 84 goes before 124. The same digits in the low half, 0x53, do not count.
    const struct {
        std::uint32_t w88, w84, w124;
        int code;
    } old_systems[] = {
        {0x530000, 0x530000, 0, 1},
        {0, 0x530000, 0x530000, 2},
        {0, 0, 0x530000, 3},
        {0x53, 0, 0, 0},
    };
    for (const auto& o : old_systems) {
        OsVersionSource source;
        source.environment_block_high = true;
        source.major = 6; // not looked at
        source.thread_word_88 = o.w88;
        source.thread_word_84 = o.w84;
        source.thread_word_124 = o.w124;
        EXPECT_EQ(os_version_code_from(source), o.code);
    }
}

TEST(OsVersionCode, ThisProcess) {
    using RtlGetVersionFunc = LONG(WINAPI*)(OSVERSIONINFOW*);
    // RtlGetVersion reports the system's own version, whereas GetVersionEx may answer according to
    // the program's manifest, so it is the better measure here.
    auto rtl_get_version = reinterpret_cast<RtlGetVersionFunc>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "RtlGetVersion")));
    ASSERT_NE(rtl_get_version, nullptr);
    OSVERSIONINFOW info{};
    // The size has to be filled in before the call, which uses it to tell which structure it was
    // given.
    info.dwOSVersionInfoSize = sizeof info;
    ASSERT_EQ(rtl_get_version(&info), 0);
    const OsVersionSource source = current_os_version_source();
    EXPECT_FALSE(source.environment_block_high);
    EXPECT_EQ(source.major, info.dwMajorVersion);
    EXPECT_EQ(source.minor, info.dwMinorVersion);
}

TEST(UiFont, ChainOfFaces) {
    // Each row lists the faces that can be used and what the other sources would offer. Later
    // candidates stay usable in several rows, so the expected face also shows the order: the three
    // fixed names, the icon-title font, the registry's face, then the default GUI font. With none
    // usable the result is no value.
    const struct {
        const char* what;
        std::set<std::string> usable;
        const char* icon_title;
        const char* registry;
        std::optional<std::string> default_family;
        std::optional<std::string> expected;
    } cases[] = {
        {"every candidate", {"微软雅黑", "宋体", "黑体", "Icon"}, "Icon", "Reg", "Gui", "微软雅黑"},
        {"no 微软雅黑", {"宋体", "黑体"}, "Icon", "Reg", "Gui", "宋体"},
        {"only 黑体", {"黑体", "Icon"}, "Icon", "Reg", "Gui", "黑体"},
        {"the icon-title font", {"Icon", "Reg", "Gui"}, "Icon", "Reg", "Gui", "Icon"},
        {"the registry's face", {"Reg", "Gui"}, "Icon", "Reg", "Gui", "Reg"},
        {"the default GUI font", {"Gui"}, "", "", "Gui", "Gui"},
        {"no default GUI font", {"Gui"}, "", "", std::nullopt, std::nullopt},
        {"nothing usable", {}, "Icon", "Reg", "Gui", std::nullopt},
    };
    for (const auto& c : cases) {
        UiFontSources sources;
        std::vector<std::string> tried;
        sources.usable = [&](const std::string& face) {
            tried.push_back(face);
            return c.usable.count(face) > 0;
        };
        sources.icon_title_font = [&] { return std::string(c.icon_title); };
        sources.registry_gui_font = [&] { return std::string(c.registry); };
        sources.default_gui_font_family = [&] { return c.default_family; };
        EXPECT_EQ(choose_ui_font(sources), c.expected) << c.what;
        // Calling front() on an empty vector is undefined, so this check has to stop the test
        // first.
        ASSERT_FALSE(tried.empty());
        EXPECT_EQ(tried.front(), "微软雅黑") << c.what;
    }
}

TEST(UiFont, GridFittedFaces) {
    EXPECT_TRUE(font_needs_grid_fit("宋体"));
    // The length is given explicitly: four characters of two bytes make 8, three make 6. Names are
    // matched exactly as bytes, so the face with a trailing space below is a different name.
    EXPECT_TRUE(font_needs_grid_fit(std::string("\xB7\x73\xB2\xD3\xA9\xFA\xC5\xE9", 8))); // 新細明體 in Big5
    EXPECT_TRUE(font_needs_grid_fit(std::string("\xB2\xD3\xA9\xFA\xC5\xE9", 6)));         // 細明體 in Big5
    EXPECT_FALSE(font_needs_grid_fit("微软雅黑"));
    EXPECT_FALSE(font_needs_grid_fit("宋体 "));
    EXPECT_FALSE(font_needs_grid_fit(""));
}

} // namespace
