#include "form/ini.h"

#include <windows.h>

#include <algorithm>

namespace {

// Splits a double-zero-terminated list of zero-terminated strings.
std::vector<std::string> split_multi_string(const char* data, size_t length) {
    std::vector<std::string> out;
    for (size_t i = 0; i < length && data[i] != '\0';) {
        size_t end = i;
        while (end < length && data[end] != '\0')
            ++end;
        out.emplace_back(data + i, end - i);
        i = end + 1;
    }
    return out;
}

// Keys compare case-insensitively; the keys the tool looks up are ASCII.
std::string fold(const std::string& key) {
    std::string out = key;
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string trim_ascii_blanks(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos)
        return {};
    size_t end = text.find_last_not_of(" \t");
    return text.substr(begin, end - begin + 1);
}

// GetPrivateProfileString removes one pair of matching quotes around a value.
std::string strip_quotes(const std::string& value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

} // namespace

std::vector<std::string> ini_section_names(const std::string& file) {
    std::vector<char> buffer(kIniSectionNamesBuffer);
    DWORD n = GetPrivateProfileSectionNamesA(buffer.data(), static_cast<DWORD>(buffer.size()), file.c_str());
    return split_multi_string(buffer.data(), n);
}

std::string ini_read_value(const std::string& file, const std::string& section, const std::string& key) {
    std::vector<char> buffer(kIniValueBuffer);
    DWORD n = GetPrivateProfileStringA(section.c_str(), key.c_str(), "", buffer.data(),
                                       static_cast<DWORD>(buffer.size()), file.c_str());
    return std::string(buffer.data(), n);
}

bool ini_write_value(const std::string& file, const std::string& section, const std::string& key,
                     const std::optional<std::string>& value) {
    return WritePrivateProfileStringA(section.c_str(), key.c_str(), value ? value->c_str() : nullptr,
                                      file.c_str()) != FALSE;
}

IniSectionSnapshot::IniSectionSnapshot(const std::string& file, const std::string& section) {
    // The section call reports truncation as size - 2; grow until the whole section fits.
    std::vector<char> buffer(64 * 1024);
    DWORD n = 0;
    for (;;) {
        n = GetPrivateProfileSectionA(section.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()),
                                      file.c_str());
        if (n + 2 < buffer.size() || buffer.size() >= (256u << 20))
            break;
        buffer.resize(buffer.size() * 2);
    }
    for (const std::string& line : split_multi_string(buffer.data(), n)) {
        size_t eq = line.find('=');
        std::string key = trim_ascii_blanks(line.substr(0, eq));
        std::string value = eq == std::string::npos ? std::string() : trim_ascii_blanks(line.substr(eq + 1));
        value = strip_quotes(value);
        if (value.size() > kIniValueBuffer - 1)
            value.resize(kIniValueBuffer - 1);
        keys_.push_back(key);
        entries_.push_back({fold(key), std::move(value)});
    }
    // Stable sort, then keep the first of equal keys: the profile functions answer with the first.
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const Entry& a, const Entry& b) { return a.folded_key < b.folded_key; });
    entries_.erase(std::unique(entries_.begin(), entries_.end(),
                               [](const Entry& a, const Entry& b) { return a.folded_key == b.folded_key; }),
                   entries_.end());
}

const IniSectionSnapshot::Entry* IniSectionSnapshot::find(const std::string& key) const {
    std::string folded = fold(key);
    auto it = std::lower_bound(entries_.begin(), entries_.end(), folded,
                               [](const Entry& e, const std::string& k) { return e.folded_key < k; });
    return it != entries_.end() && it->folded_key == folded ? &*it : nullptr;
}

std::string IniSectionSnapshot::value(const std::string& key) const {
    const Entry* e = find(key);
    return e ? e->value : std::string();
}

bool IniSectionSnapshot::has(const std::string& key) const {
    return find(key) != nullptr;
}
