/*
 * Byte-wise text helpers that return new texts and leave their arguments alone. None consults the
 * locale for character classes: digits, blanks and letters are compared as plain byte values.
 */
#include "form/text.h"

#include <climits>
#include <cstdio>

int value_as_int(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Capping at 2147483648, one above INT_MAX, keeps room for INT_MIN's magnitude. One more
        // digit then gives at most 21474836489, which a long long holds, before the cap applies
        // again.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1; // keeps going without overflow
    }
    if (negative)
        return value > static_cast<long long>(INT_MAX) ? INT_MIN : static_cast<int>(-value);
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

std::string value_as_text(double number) {
    // The longest "%.13g" result, such as -1.234567890123e-308, has 20 characters, so 32 bytes
    // hold any double.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.13g", number);
    return buffer;
}

std::string replace_text(const std::string& text, const std::string& find, const std::string& replacement) {
    // An empty find would match at every position without advancing, and the loop would not end.
    if (find.empty())
        return text;
    std::string out;
    size_t from = 0;
    // The scan resumes after the match in the source text, so inserted text is not searched again:
    // "aaa" with "aa" replaced by "b" gives "ba".
    for (size_t at; (at = text.find(find, from)) != std::string::npos; from = at + find.size())
        out.append(text, from, at - from).append(replacement);
    return out.append(text, from, std::string::npos);
}

namespace {
constexpr char kFullWidthSpace[] = "\xA1\xA1";
}

// Both kinds of blank may be mixed in any order. A pair matches only when two bytes remain, so i
// stops at the text's size at the latest and substr stays in range.
std::string trim_leading_blanks(const std::string& text) {
    size_t i = 0;
    for (;;) {
        if (i < text.size() && text[i] == ' ')
            ++i;
        else if (text.compare(i, 2, kFullWidthSpace) == 0)
            i += 2;
        else
            break;
    }
    return text.substr(i);
}

std::string trim_trailing_blanks(const std::string& text) {
    size_t end = text.size();
    for (;;) {
        // Testing end before each look back lets a text of blanks alone shrink to an empty one.
        if (end > 0 && text[end - 1] == ' ')
            --end;
        else if (end >= 2 && text.compare(end - 2, 2, kFullWidthSpace) == 0)
            --end, --end;
        else
            break;
    }
    return text.substr(0, end);
}

std::string to_lower_ascii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}
