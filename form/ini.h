#pragma once
// An INI file's text held the way the system's profile functions hold it, read and edited with their
// rules and written back in their layout, so that a whole series of key writes costs one write of the
// file. What the profile functions do, checked under Wine:
// - lines end at CR or LF; blank lines are dropped; blanks (ASCII white space and Ctrl-Z) are trimmed
//   from both ends of a line and around the first '='; a NUL ends a name or value;
// - "[name]" up to the last ']' opens a section (its name trimmed, the rest of the line dropped); any
//   other line is a key, with a value after '=' or none; a key with an empty name right after another is
//   dropped; lines before the first section form a section without a name, written without a header;
// - names compare case-insensitively in ASCII; reads and writes use the first section of a name and its
//   first key of a name; a delete takes the first such key of any section of that name;
// - a write strips the value's leading blanks and changes nothing when the value is the same; a new key
//   ends its section, a new section ends the file; every write reads the file again first, so trailing
//   blanks a write left go at the next one;
// - written back as "[name]" and "key=value" (or "key") lines ending in CR LF, in the file's encoding:
//   the ANSI code page, or UTF-8 or UTF-16 after their byte-order mark.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

constexpr size_t kIniValueBuffer = 10240; // read_value cuts a longer value to kIniValueBuffer - 1 bytes

enum class IniEncoding { ansi, utf8, utf16le, utf16be };

class IniDocument {
  public:
    IniDocument() = default;
    // The file's bytes, as the profile functions read them.
    explicit IniDocument(const std::string& bytes);
    IniDocument(const IniDocument&) = delete;
    IniDocument& operator=(const IniDocument&) = delete;
    IniDocument(IniDocument&&) = default;
    IniDocument& operator=(IniDocument&&) = default;

    // Names of the named sections, in file order.
    std::vector<std::string> section_names() const;
    // The first section's keys of that name in file order, as the section call lists them (comment
    // lines, which start with ';', left out).
    std::vector<std::string> keys(const std::string& section) const;
    // The value as the profile call returns it (one pair of quotes removed), or empty when the key is
    // missing or has no value: whole, or cut as the tool's 10,240-byte buffer cuts it (never inside a
    // double-byte character).
    std::string full_value(const std::string& section, const std::string& key) const;
    std::string read_value(const std::string& section, const std::string& key) const;
    // As one profile write: sets the value, or deletes the key when no value is given.
    void write_value(const std::string& section, const std::string& key,
                     const std::optional<std::string>& value);

    // True after a write that changed what the file would hold.
    bool changed() const { return changed_; }
    // False when writing the text back would change bytes it did not mean to: a NUL, or bytes the file's
    // encoding does not map both ways.
    bool writes_back_faithfully() const { return faithful_; }
    // The text as the profile functions would write it.
    std::string bytes() const;

  private:
    struct Key {
        std::wstring_view name;
        std::wstring_view value;
        bool has_value = false;
        bool erased = false;
    };
    struct FoldedHash {
        size_t operator()(std::wstring_view text) const;
    };
    struct FoldedEqual {
        bool operator()(std::wstring_view a, std::wstring_view b) const;
    };
    using KeyIndex = std::unordered_map<std::wstring_view, size_t, FoldedHash, FoldedEqual>;
    struct Section {
        std::wstring_view name;
        std::vector<Key> keys;
        mutable KeyIndex index; // first live key of each name, built on first use
        mutable bool indexed = false;
    };

    void parse_line(std::wstring_view line);
    const Section* find_section(std::wstring_view name) const;
    const Key* find_key(const Section& section, std::wstring_view name) const;
    std::wstring_view keep(std::wstring text);
    void read_again();
    // One write on the text as it stands; false when it changed nothing.
    bool apply_write(const std::string& section, const std::string& key,
                     const std::optional<std::string>& value);

    IniEncoding encoding_ = IniEncoding::ansi;
    std::vector<wchar_t> text_;        // the decoded file; names and values point into it (a vector
                                       // keeps its buffer when moved)
    std::deque<std::wstring> written_; // texts given by writes; a deque never moves them
    std::vector<Section> sections_{1}; // [0]: the lines before the first section
    std::unordered_map<std::wstring_view, size_t, FoldedHash, FoldedEqual> section_index_;
    std::vector<std::pair<size_t, size_t>> untrimmed_; // section and key of written values ending in a blank
    bool regroup_ = false; // a nameless section, or nameless keys a delete brought together
    bool changed_ = false;
    bool faithful_ = true;
};
