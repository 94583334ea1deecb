/*
 * Checks the text helpers with literal inputs and expected results: reading and printing numbers,
 * replacing text, trimming blanks, lowering ASCII letters and building a file dialog filter. The
 * cases share no state and can run in any order.
 */
#include "form/file_dialog.h"
#include "form/text.h"

#include <gtest/gtest.h>

#include <climits>

TEST(ValueAsInt, ParsesLikeTheProfileCountsNeed) {
    struct Case {
        const char* text;
        int expected;
    } cases[] = {
        {"", 0},
        {"12", 12},
        {"  7", 7},
        {"-3", -3},
        {"+4", 4},
        {"3abc", 3},
        {"abc", 0},
        {"2147483647", INT_MAX},
        {"99999999999999999999", INT_MAX},
        {"-99999999999", INT_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(value_as_int(c.text), c.expected) << '"' << c.text << '"';
}

TEST(ValueAsText, WholeNumbersArePlainDigits) {
    EXPECT_EQ(value_as_text(0), "0");
    EXPECT_EQ(value_as_text(41), "41");
    EXPECT_EQ(value_as_text(-1), "-1");
    // This is one more than INT_MAX, so the number must not pass through an int on its way to
    // text.
    EXPECT_EQ(value_as_text(2147483648.0), "2147483648");
    EXPECT_EQ(value_as_text(0.5), "0.5");
}

TEST(ReplaceText, EveryOccurrenceFromTheStartCaseSensitive) {
    EXPECT_EQ(replace_text("a$RN>b$RN>c", "$RN>", "\\"), "a\\b\\c");
    // Matches do not overlap: the first two letters become "b" and the third is left alone.
    EXPECT_EQ(replace_text("aaa", "aa", "b"), "ba");
    EXPECT_EQ(replace_text("$rn>", "$RN>", "\\"), "$rn>");
    EXPECT_EQ(replace_text("abc", "", "x"), "abc");
}

TEST(TrimBlanks, SpacesAndFullWidthSpaces) {
    const std::string full = "\xA1\xA1";
    EXPECT_EQ(trim_leading_blanks("  " + full + " x y "), "x y ");
    EXPECT_EQ(trim_trailing_blanks(" x y " + full + "  " + full), " x y");
    EXPECT_EQ(trim_leading_blanks(full + full), "");
    EXPECT_EQ(trim_trailing_blanks("\t"), "\t"); // a tab is no blank here
    // A lone A1 byte is half a character, not a blank.
    EXPECT_EQ(trim_trailing_blanks("x\xA1"), "x\xA1");
}

TEST(ToLowerAscii, LeavesOtherBytesAlone) {
    EXPECT_EQ(to_lower_ascii("CLIENT99SE.EXE"), "client99se.exe");
    EXPECT_EQ(to_lower_ascii("库A"), "库a");
}

TEST(DialogFilter, PipesBecomeTheSystemForm) {
    // The length is passed because the literal contains NULs: 11 + 1 + 11 + 2 = 25. The second NUL
    // at the end closes the list.
    EXPECT_EQ(dialog_filter_from_text("*.LIB,*.DDB|*.lib;*.ddb"),
              std::string("*.LIB,*.DDB\0*.lib;*.ddb\0\0", 25));
    // A description without patterns still gives the dialog pairs.
    EXPECT_EQ(dialog_filter_from_text("All"), std::string("All\0*.*\0\0", 9));
}
