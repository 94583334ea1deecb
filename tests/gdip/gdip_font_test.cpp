/*
 * Exercises the font, font family and font collection wrappers against real GDI+, using a font
 * found on the machine instead of a fixed name. The usual path asks installed_family_name for a
 * name, builds a font or family from it, reads its properties back and compares them with what was
 * requested. Calls report success through their return value and leave a status in
 * last_gdip_status, so a test reads that status right after the call it is about. Families are
 * deleted by hand, because destroying a family wrapper leaves the native family alive.
 */
#include "gdip/gdip_font.h"
#include "tests/gdip/gdiplus_session.h"

#include <gtest/gtest.h>

using namespace Gdiplus;

namespace {

// The name of an installed font: the first family of the installed collection.
std::string installed_family_name() {
    GdipFontCollection installed;
    std::vector<GdipFontFamily> families;
    // The collection must exist before its list is read, so the order of the two conditions
    // matters. One family is asked for; a count other than 1 means there is no usable font and
    // yields an empty name.
    if (!installed.new_installed_font_collection() ||
        installed.get_font_collection_family_list(1, families) != 1)
        return {};
    // The name has to be read before the delete, which empties the wrapper.
    std::string name = families[0].get_family_name();
    families[0].delete_font_family();
    return name;
}

TEST(GdipFont, FromFamilyNameHasTheSizeStyleAndUnitAskedFor) {
    const std::string name = installed_family_name();
    // Without an installed font the cases below have nothing to build from, so the test stops
    // here.
    ASSERT_FALSE(name.empty());
    // An empty style selects the overload without style and unit, which pins its defaults as
    // regular and UnitWorld. Style and unit must be both set or both empty in a row: only style is
    // tested before both are dereferenced.
    const struct {
        std::optional<INT> style;
        std::optional<Unit> unit;
        INT want_style;
        Unit want_unit;
    } cases[] = {
        {std::nullopt, std::nullopt, FontStyleRegular, UnitWorld},
        {FontStyleBold, UnitPixel, FontStyleBold, UnitPixel},
        {FontStyleItalic | FontStyleUnderline, UnitPoint, FontStyleItalic | FontStyleUnderline, UnitPoint},
    };
    for (const auto& c : cases) {
        // The wanted style differs in each row, so it identifies the failing case.
        SCOPED_TRACE(c.want_style);
        GdipFont font;
        const bool ok = c.style ? font.create_from_family_name(name, 12, *c.style, *c.unit)
                                : font.create_from_family_name(name, 12);
        ASSERT_TRUE(ok);
        EXPECT_EQ(last_gdip_status(), Ok);
        EXPECT_FLOAT_EQ(font.get_font_size(), 12);
        EXPECT_EQ(font.get_font_style(), c.want_style);
        EXPECT_EQ(font.get_font_unit(), c.want_unit);

        // The temporary family is gone, but the font still knows its family.
        GdipFontFamily family;
        ASSERT_TRUE(font.get_family(family));
        EXPECT_EQ(family.get_family_name(), name);
        EXPECT_TRUE(family.delete_font_family());
    }
}

TEST(GdipFont, UnknownFamilyFailsAndLeavesNoFont) {
    // One unknown name goes through both the ANSI and the UTF-16 entry point, which must fail
    // alike.
    const std::vector<uint8_t> utf16 = ansi_to_utf16("No Such Font Family 12345");
    GdipFont by_ansi, by_utf16;
    EXPECT_FALSE(by_ansi.create_from_family_name("No Such Font Family 12345", 12));
    EXPECT_NE(last_gdip_status(), Ok);
    EXPECT_TRUE(by_ansi.empty());
    EXPECT_FALSE(by_utf16.create_from_family_name_w(utf16, 12));
    EXPECT_TRUE(by_utf16.empty());
    // Deleting through a wrapper that holds no font reports failure instead of success.
    EXPECT_FALSE(by_ansi.delete_font());
}

TEST(GdipFont, CloneAndDeleteAreIndependent) {
    GdipFont font, copy;
    ASSERT_TRUE(font.create_from_family_name(installed_family_name(), 20, FontStyleBold, UnitPixel));
    ASSERT_TRUE(font.clone_font(copy));
    // Different handles show that the clone is a native font of its own. Size and style are then
    // read from the copy after the original is deleted, which would fail if both shared one font.
    EXPECT_NE(copy.native_handle(), font.native_handle());
    EXPECT_TRUE(font.delete_font());
    EXPECT_FLOAT_EQ(copy.get_font_size(), 20);
    EXPECT_EQ(copy.get_font_style(), FontStyleBold);
}

TEST(GdipFont, FromDeviceContextFonts) {
    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    const std::string name = installed_family_name();
    // A negative height asks GDI for a character height of 20 rather than a cell height of 20.
    HFONT hfont = CreateFontA(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, name.c_str());
    // The previous font is kept so that it can be selected back before hfont is deleted.
    HGDIOBJ old = SelectObject(dc, hfont);

    GdipFont from_selected, from_handle, from_logfont;
    ASSERT_TRUE(from_selected.create_from_hfont(dc, nullptr)); // HFONT 0: the DC's selected font
    // Masking compares the bold bit alone, so other style bits cannot fail the check.
    EXPECT_EQ(from_selected.get_font_style() & FontStyleBold, FontStyleBold);
    ASSERT_TRUE(from_handle.create_from_hfont(dc, hfont));
    EXPECT_EQ(from_handle.get_font_style() & FontStyleBold, FontStyleBold);
    ASSERT_TRUE(from_logfont.create_font_from_logfont_a(dc, nullptr));

    GdipFontFamily family;
    ASSERT_TRUE(from_handle.get_family(family));
    EXPECT_EQ(family.get_family_name(), name);
    family.delete_font_family();

    // GDI objects should not be deleted while selected, so the old font goes back in first, then
    // the font and the DC are released.
    SelectObject(dc, old);
    DeleteObject(hfont);
    DeleteDC(dc);
}

TEST(GdipFont, DefaultGuiFont) {
    GdipFont font;
    ASSERT_TRUE(font.create_from_default_gui_font()) << "status " << last_gdip_status();
    // The default size depends on the system, so the test only asks for a positive one.
    EXPECT_GT(font.get_font_size(), 0);
}

TEST(GdipFontFamily, DestroyingTheWrapperLeavesTheFamilyAlive) {
    void* native = nullptr;
    {
        // The inner scope ends the wrapper's life while the raw handle survives in native. Reading
        // the name through a second wrapper then proves that the destructor did not delete the
        // family.
        GdipFontFamily family;
        ASSERT_TRUE(family.create_font_family_from_name(installed_family_name()));
        native = family.native_handle();
    }
    GdipFontFamily again;
    again.set_native_handle(native);
    EXPECT_EQ(again.get_family_name(), installed_family_name());
    EXPECT_TRUE(again.delete_font_family());
    // The first delete emptied the wrapper, so a second one has nothing to delete and returns
    // false.
    EXPECT_FALSE(again.delete_font_family());
}

TEST(GdipFontFamily, GenericFamilies) {
    // Wine maps the generic families to fonts a machine may not have: then the call fails cleanly.
    using Getter = bool (GdipFontFamily::*)();
    // Pointers to member functions run the same checks over the three getters, which share one
    // signature.
    for (Getter get :
         {&GdipFontFamily::get_generic_font_family_sans_serif, &GdipFontFamily::get_generic_font_family_serif,
          &GdipFontFamily::get_generic_font_family_monospace}) {
        GdipFontFamily family;
        if ((family.*get)()) {
            EXPECT_FALSE(family.get_family_name().empty());
            EXPECT_TRUE(family.delete_font_family());
        } else {
            EXPECT_TRUE(family.empty());
            EXPECT_NE(last_gdip_status(), Ok);
        }
    }
}

TEST(GdipFontFamily, NamesMetricsAndClones) {
    GdipFontFamily family, clone;
    ASSERT_TRUE(family.create_font_family_from_name(installed_family_name()));
    const std::string name = family.get_family_name();
    const std::vector<uint8_t> name_w = family.get_family_name_w();
    // 64 bytes are 32 UTF-16 units, the size of a LF_FACESIZE buffer. The whole buffer comes back,
    // so the conversion below goes through c_str() to stop at the terminating null.
    ASSERT_EQ(name_w.size(), 64u);
    EXPECT_EQ(utf16_to_ansi(utf16_from_bytes(name_w).c_str()), name);
    // The UTF-16 name finds the same family.
    GdipFontFamily by_w;
    ASSERT_TRUE(by_w.create_font_family_from_name_w(name_w));
    EXPECT_EQ(by_w.get_family_name(), name);
    by_w.delete_font_family();

    EXPECT_TRUE(family.is_style_available(FontStyleRegular));
    // Metrics vary from font to font, so only their sign is checked; a descent of 0 is accepted.
    // The em height is kept for comparison with the clone.
    const int em = family.get_em_height(FontStyleRegular);
    EXPECT_GT(em, 0);
    EXPECT_GT(family.get_cell_ascent(FontStyleRegular), 0);
    EXPECT_GT(family.get_line_spacing(FontStyleRegular), 0);
    EXPECT_GE(family.get_cell_descent(FontStyleRegular), 0);

    ASSERT_TRUE(family.clone_font_family(clone));
    EXPECT_EQ(clone.get_family_name(), name);
    EXPECT_EQ(clone.get_em_height(FontStyleRegular), em);
    clone.delete_font_family();
    family.delete_font_family();

    // A family that was never created reads as 0, and the status tells this failure from a real
    // value.
    GdipFontFamily empty;
    EXPECT_EQ(empty.get_em_height(FontStyleRegular), 0);
    EXPECT_EQ(last_gdip_status(), InvalidParameter);
}

TEST(GdipFontCollection, FamilyListOfTheInstalledFonts) {
    GdipFontCollection installed;
    // Three placeholder entries make it visible if a refused request for 0 families resizes the
    // vector.
    std::vector<GdipFontFamily> families(3);
    EXPECT_EQ(installed.get_font_collection_family_list(0, families), 0);
    EXPECT_EQ(last_gdip_status(), InvalidParameter);
    EXPECT_EQ(families.size(), 3u) << "a refused call changes nothing";
    // An empty collection reaches GDI+ as null: no count, no list.
    EXPECT_EQ(installed.get_font_collection_family_count(), 0);
    EXPECT_NE(last_gdip_status(), Ok);

    ASSERT_TRUE(installed.new_installed_font_collection());
    const INT count = installed.get_font_collection_family_count();
    ASSERT_EQ(last_gdip_status(), Ok);
    ASSERT_GT(count, 0);
    // Asking for two more than exist separates the number found from the size of the list. With 50
    // families, 52 are requested, 50 is returned, and entries 50 and 51 stay empty.
    const INT found = installed.get_font_collection_family_list(count + 2, families);
    EXPECT_EQ(found, count);
    ASSERT_EQ(families.size(), static_cast<size_t>(count + 2));
    for (INT i = 0; i < count; ++i)
        EXPECT_FALSE(families[i].get_family_name().empty());
    EXPECT_TRUE(families[count].empty());
    EXPECT_TRUE(families[count + 1].empty());
    // The results are ignored because the last two entries are empty and have nothing to delete.
    for (auto& f : families)
        f.delete_font_family();
}

} // namespace
