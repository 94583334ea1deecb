#pragma once
// Text helpers of the form layer. Texts are bytes in the ANSI code page (936 for the tool's own texts).
#include <string>

// Decimal value of a text: leading blanks skipped, optional sign, digits; 0 when there are none.
// Out-of-range values are clamped to the int range.
int value_as_int(const std::string& text);
// A number as text, "%.13g": whole numbers print as plain digits.
std::string value_as_text(double number);
// Replaces every occurrence of find, scanning from the first character, case-sensitively.
std::string replace_text(const std::string& text, const std::string& find, const std::string& replacement);
// Blanks are spaces and the full-width space (GBK bytes A1 A1).
std::string trim_leading_blanks(const std::string& text);
std::string trim_trailing_blanks(const std::string& text);
std::string to_lower_ascii(std::string text);
