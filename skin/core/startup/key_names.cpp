/*
 * Builds the key names as one text and cuts such a text back into lines. key_name_text fills a
 * list of empty strings indexed by key code minus one, then joins it; split_at_crlf undoes the
 * join, so the same index holds for its result.
 */
#include "skin/core/startup/key_names.h"

#include <utility>

namespace {

// Both ends are included. Codes count from 1 and the list from 0, so 'A' (65) lands at index 64.
void name_range(std::vector<std::string>& names, int first_code, int last_code, char first_char) {
    for (int code = first_code; code <= last_code; ++code)
        names[code - 1] = std::string(1, static_cast<char>(first_char + (code - first_code)));
}

} // namespace

std::string key_name_text() {
    std::vector<std::string> names(key_name_lines);
    const std::pair<int, const char*> named[] = {
        {8, "Back Space"}, {9, "Tab"},      {13, "Enter"},     {19, "Pause Break"}, {27, "ESC"},
        {32, "Space"},     {33, "Page Up"}, {34, "Page Down"}, {35, "End"},         {36, "Home"},
        {37, "←"},         {38, "↑"},       {39, "→"},         {40, "↓"},           {45, "Insert"},
        {46, "Delete"},    {93, "Menu"},    {107, "+"},        {144, "Num Lock"},   {145, "Scroll Lock"},
        {186, ";"},        {187, "="},      {189, "-"},        {190, "."},          {191, "/"},
        {192, "`"},        {219, "["},      {220, "\\"},       {221, "]"},          {222, "'"},
    };
    for (const auto& [code, name] : named)
        names[code - 1] = name;
    name_range(names, '0', '9', '0');
    name_range(names, 'A', 'Z', 'A');
    // F1 is code 112, so index 112 + 1 - 2 = 111; F12 ends at index 122.
    for (int f = 1; f <= 12; ++f)
        names[112 + f - 2] = "F" + std::to_string(f);

    std::string text;
    for (int i = 0; i < key_name_lines; ++i) {
        // A separator after the last name too would make split_at_crlf return a 223rd, empty line.
        if (i > 0)
            text += "\r\n";
        text += names[i];
    }
    return text;
}

std::vector<std::string> split_at_crlf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find("\r\n", start);
        // What follows the last separator is a line even when empty, so empty text gives one empty
        // line.
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
}
