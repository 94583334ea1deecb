/*
 * Writes settings into GDI+ string formats through GdipStringFormat and reads them back, so a
 * swapped argument, a stale output or a shared native object shows up as a wrong value. A wrapper
 * starts out empty; creating a format, cloning into it or fetching a generic one fills it, and
 * setters work only after that. The calls need GDI+ to be running already.
 */
#include "gdip/gdip_string_format.h"
#include "tests/gdip/gdiplus_session.h"

#include <gtest/gtest.h>

using namespace Gdiplus;

namespace {

TEST(GdipStringFormat, CreateWithoutArgumentsHasNoFlagsAndTheNeutralLanguage) {
    GdipStringFormat format;
    ASSERT_TRUE(format.create_string_format());
    EXPECT_EQ(format.get_string_format_flags(), 0);
    StringDigitSubstitute method{};
    // 0xFFFF is not the expected answer, so the neutral language below can only come from the
    // getter having written it.
    LANGID language = 0xFFFF;
    ASSERT_TRUE(format.get_string_format_digit_substitution(method, language));
    EXPECT_EQ(language, LANG_NEUTRAL);

    GdipStringFormat flagged;
    ASSERT_TRUE(flagged.create_string_format(StringFormatFlagsNoWrap | StringFormatFlagsNoClip));
    EXPECT_EQ(flagged.get_string_format_flags(), StringFormatFlagsNoWrap | StringFormatFlagsNoClip);
}

TEST(GdipStringFormat, SettingsRoundTrip) {
    GdipStringFormat format;
    ASSERT_TRUE(format.create_string_format());
    const INT flags = 0x4804 | StringFormatFlagsLineLimit | StringFormatFlagsDirectionVertical;
    ASSERT_TRUE(format.set_string_format_flags(flags));
    EXPECT_EQ(format.get_string_format_flags(), flags);
    for (StringAlignment a : {StringAlignmentNear, StringAlignmentCenter, StringAlignmentFar}) {
        ASSERT_TRUE(format.set_string_format_align(a));
        // The line alignment differs from the text alignment in each round: Near with Far, Center
        // with Far, Far with Near. With equal values, a wrapper that sent both to the same GDI+
        // property would pass.
        ASSERT_TRUE(format.set_string_format_line_align(a == StringAlignmentFar ? StringAlignmentNear
                                                                                : StringAlignmentFar));
        EXPECT_EQ(format.get_string_format_align(), a);
        EXPECT_EQ(format.get_string_format_line_align(),
                  a == StringAlignmentFar ? StringAlignmentNear : StringAlignmentFar);
    }
    ASSERT_TRUE(format.set_string_format_trimming(StringTrimmingEllipsisWord));
    EXPECT_EQ(format.get_string_format_trimming(), StringTrimmingEllipsisWord);
    ASSERT_TRUE(format.set_string_format_hotkey_prefix(HotkeyPrefixShow));
    EXPECT_EQ(format.get_string_format_hotkey_prefix(), HotkeyPrefixShow);
}

TEST(GdipStringFormat, TabStopsComeBackWhateverTheOffsetVariableHeld) {
    GdipStringFormat format;
    ASSERT_TRUE(format.create_string_format());
    ASSERT_TRUE(format.set_string_format_tab_stops(4, {10, 20, 30}));
    // Both outputs start with leftovers, -99 and one stop of 7. The getter must overwrite the
    // offset and replace the vector; appending would give {7, 10, 20, 30}.
    float first = -99;
    std::vector<float> stops{7};
    EXPECT_EQ(format.get_string_format_tab_stops(first, stops), 3);
    EXPECT_FLOAT_EQ(first, 4);
    EXPECT_EQ(stops, (std::vector<float>{10, 20, 30}));

    GdipStringFormat none;
    ASSERT_TRUE(none.create_string_format());
    // stops still holds the three values from above, so this also shows that a format without tab
    // stops empties the vector.
    EXPECT_EQ(none.get_string_format_tab_stops(first, stops), 0);
    EXPECT_TRUE(stops.empty());
}

TEST(GdipStringFormat, DigitSubstitutionTakesTheMethodFirstAndDefaultsTheLanguage) {
    GdipStringFormat format;
    ASSERT_TRUE(format.create_string_format());
    ASSERT_TRUE(format.set_string_format_digit_substitution(StringDigitSubstituteNational,
                                                            MAKELANGID(LANG_ARABIC, SUBLANG_DEFAULT)));
    StringDigitSubstitute method{};
    LANGID language = 0;
    ASSERT_TRUE(format.get_string_format_digit_substitution(method, language));
    EXPECT_EQ(method, StringDigitSubstituteNational);
    EXPECT_EQ(language, MAKELANGID(LANG_ARABIC, SUBLANG_DEFAULT));

    // Leaving out the language must store 0. The variable still holds the Arabic id from the read
    // above, so a getter that skipped this output would fail here.
    ASSERT_TRUE(format.set_string_format_digit_substitution(StringDigitSubstituteNone));
    ASSERT_TRUE(format.get_string_format_digit_substitution(method, language));
    EXPECT_EQ(method, StringDigitSubstituteNone);
    EXPECT_EQ(language, 0);
}

TEST(GdipStringFormat, MeasurableRangesAreCounted) {
    GdipStringFormat format;
    ASSERT_TRUE(format.create_string_format());
    EXPECT_EQ(format.get_string_format_measurable_character_range_count(), 0);
    ASSERT_TRUE(
        format.set_string_format_measurable_character_ranges({CharacterRange(0, 2), CharacterRange(3, 1)}));
    EXPECT_EQ(format.get_string_format_measurable_character_range_count(), 2);
}

// GDI+ hands out one generic format for the whole process; changing the wrapper's copy must not leak
// into the next user of the generic format.
TEST(GdipStringFormat, GenericFormatsArePrivateCopies) {
    for (bool typographic : {false, true}) {
        SCOPED_TRACE(typographic);
        auto get = [&](GdipStringFormat& f) {
            return typographic ? f.string_format_get_generic_typographic()
                               : f.string_format_get_generic_default();
        };
        GdipStringFormat first, second;
        ASSERT_TRUE(get(first));
        // The flags are read rather than assumed, because the two generic formats need not start
        // with the same ones. The XOR flips the right-to-left bit whichever way it was set, so the
        // value written differs from generic_flags.
        const INT generic_flags = first.get_string_format_flags();
        ASSERT_TRUE(first.set_string_format_flags(generic_flags ^ StringFormatFlagsDirectionRightToLeft));
        ASSERT_TRUE(first.set_string_format_align(StringAlignmentFar));
        // first is still alive and changed at this point; a shared native format would show the
        // flipped flag and the Far alignment in second.
        ASSERT_TRUE(get(second));
        EXPECT_NE(second.native_handle(), first.native_handle());
        EXPECT_EQ(second.get_string_format_flags(), generic_flags);
        EXPECT_EQ(second.get_string_format_align(), StringAlignmentNear);
        EXPECT_TRUE(first.delete_string_format());
        EXPECT_TRUE(second.delete_string_format());
    }
}

TEST(GdipStringFormat, CloneIsIndependentAndEmptyFormatsAreRefused) {
    GdipStringFormat format, copy, empty;
    ASSERT_TRUE(format.create_string_format(StringFormatFlagsNoWrap));
    ASSERT_TRUE(format.clone_string_format(copy));
    // The source changes after the clone was taken; a copy that shared the native object would now
    // read 0.
    ASSERT_TRUE(format.set_string_format_flags(0));
    EXPECT_EQ(copy.get_string_format_flags(), StringFormatFlagsNoWrap);

    EXPECT_FALSE(empty.set_string_format_align(StringAlignmentCenter));
    EXPECT_EQ(last_gdip_status(), InvalidParameter);
    // An empty format answers 0 here, the same as a created format without flags, so this getter
    // alone cannot tell the two apart.
    EXPECT_EQ(empty.get_string_format_flags(), 0);
    EXPECT_FALSE(empty.delete_string_format());
}

} // namespace
