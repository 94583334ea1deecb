#pragma once
// INI access through the system's profile functions, with the buffer sizes the tool has always used.
#include <optional>
#include <string>
#include <vector>

constexpr size_t kIniSectionNamesBuffer = 204800;
constexpr size_t kIniValueBuffer = 10240; // a longer value is cut to kIniValueBuffer - 1 bytes

std::vector<std::string> ini_section_names(const std::string& file);
// The value, or empty when the key is missing.
std::string ini_read_value(const std::string& file, const std::string& section, const std::string& key);
// Writes the value; without a value the key is deleted. False when the system call fails.
bool ini_write_value(const std::string& file, const std::string& section, const std::string& key,
                     const std::optional<std::string>& value);

// One read of a whole section, answering key lookups exactly as ini_read_value would (first key of
// that name, case-insensitively, quotes stripped, cut at the same length). Under Wine each profile
// call costs a parse of the file, so list loaders read a section once instead of once per key.
class IniSectionSnapshot {
  public:
    IniSectionSnapshot(const std::string& file, const std::string& section);
    std::string value(const std::string& key) const;
    bool has(const std::string& key) const;
    // Keys in file order, as the profile functions report them.
    const std::vector<std::string>& keys() const { return keys_; }

  private:
    struct Entry {
        std::string folded_key;
        std::string value;
    };
    const Entry* find(const std::string& key) const;
    std::vector<std::string> keys_;
    std::vector<Entry> entries_; // first occurrence of each key only, sorted by folded_key
};
