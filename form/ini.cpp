/*
 * Parses the bytes of an INI file into sections and keys, answers lookups, applies writes and
 * renders the result as bytes again. The text is decoded once into a buffer, and names and values
 * are views into it or into the stored texts of later writes, so neither store may move its
 * characters. Lookups go through hash indexes that fold ASCII case and hold positions, with the
 * first entry of a name winning. Deleted keys are only flagged, which keeps positions valid
 * between writes. Before a write that follows earlier changes, the sections are brought to the
 * state that reading the rendered text would give.
 */
#include "form/ini.h"

#include <windows.h>

#include <algorithm>

namespace {

bool is_blank(wchar_t c) {
    return c == L' ' || (c >= 9 && c <= 13) || c == 0x1A;
}

std::wstring_view trim_left(std::wstring_view text) {
    size_t i = 0;
    while (i < text.size() && is_blank(text[i]))
        ++i;
    return text.substr(i);
}

std::wstring_view trim_right(std::wstring_view text) {
    size_t n = text.size();
    while (n > 0 && is_blank(text[n - 1]))
        --n;
    return text.substr(0, n);
}

std::wstring_view trim(std::wstring_view text) {
    return trim_right(trim_left(text));
}

// Without a NUL, find gives npos and min turns that into the full length.
std::wstring_view cut_at_nul(std::wstring_view text) {
    return text.substr(0, std::min(text.find(L'\0'), text.size()));
}

// Only a to z are folded, so accented letters that differ in case remain different names.
wchar_t fold(wchar_t c) {
    return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c;
}

// The first call measures, the second fills. Empty input returns early because the conversion
// treats a zero length as an error. With flags of 0, malformed bytes are replaced rather than
// refused, which the constructor detects by encoding the text again.
std::wstring decode(UINT code_page, const char* data, size_t size) {
    if (size == 0)
        return {};
    int n = MultiByteToWideChar(code_page, 0, data, static_cast<int>(size), nullptr, 0);
    std::wstring out(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(code_page, 0, data, static_cast<int>(size), out.data(), n);
    return out;
}

// Appends to out, so bytes() can call it chunk after chunk behind the byte-order mark.
void encode_into(std::string& out, UINT code_page, std::wstring_view text) {
    if (text.empty())
        return;
    int n = WideCharToMultiByte(code_page, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                nullptr);
    size_t at = out.size();
    out.resize(at + static_cast<size_t>(n));
    WideCharToMultiByte(code_page, 0, text.data(), static_cast<int>(text.size()), out.data() + at, n, nullptr,
                        nullptr);
}

// Callers exchange names and values in the ANSI code page whatever the file's own encoding is; a
// character that page lacks does not survive the conversion.
std::string narrow(std::wstring_view text) {
    std::string out;
    encode_into(out, CP_ACP, text);
    return out;
}

std::wstring widen(const std::string& text) {
    return decode(CP_ACP, text.data(), text.size());
}

// The profile call removes one pair of matching quotes around a value.
std::wstring_view strip_quotes(std::wstring_view value) {
    // The length test keeps a lone quote from matching itself as both ends. "a" in double quotes
    // gives a, while a value that opens with one kind of quote and ends with the other stays
    // whole.
    if (value.size() >= 2 && (value.front() == L'"' || value.front() == L'\'') &&
        value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";

} // namespace

// FNV-1a over the folded characters. It must fold exactly as FoldedEqual does, or names that
// compare equal would hash apart and lookups would miss them.
size_t IniDocument::FoldedHash::operator()(std::wstring_view text) const {
    size_t h = 2166136261u;
    for (wchar_t c : text)
        h = (h ^ static_cast<size_t>(fold(c))) * 16777619u;
    return h;
}

bool IniDocument::FoldedEqual::operator()(std::wstring_view a, std::wstring_view b) const {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (fold(a[i]) != fold(b[i]))
            return false;
    return true;
}

// Picks the encoding from the byte-order mark, decodes, decides whether the text can be written
// back unchanged, and then parses line by line. The mark is dropped here and put back by bytes().
IniDocument::IniDocument(const std::string& bytes) {
    std::wstring text;
    std::string_view payload(bytes);
    if (payload.substr(0, 3) == kUtf8Mark) {
        encoding_ = IniEncoding::utf8;
        payload.remove_prefix(3);
        text = decode(CP_UTF8, payload.data(), payload.size());
    } else if (payload.size() >= 2 &&
               (payload.substr(0, 2) == "\xFF\xFE" || payload.substr(0, 2) == "\xFE\xFF")) {
        encoding_ = payload[0] == '\xFF' ? IniEncoding::utf16le : IniEncoding::utf16be;
        payload.remove_prefix(2);
        // An odd last byte has no partner and is left out: 5 bytes give 2 characters, and the file
        // then counts as not faithful.
        text.resize(payload.size() / 2);
        for (size_t i = 0; i < text.size(); ++i) {
            auto lo = static_cast<unsigned char>(payload[2 * i]),
                 hi = static_cast<unsigned char>(payload[2 * i + 1]);
            // For big-endian bytes 00 41, lo is 00 and hi is 41 until the swap, after which they
            // combine to 0x0041.
            if (encoding_ == IniEncoding::utf16be)
                std::swap(lo, hi);
            text[i] = static_cast<wchar_t>(lo | (hi << 8));
        }
        faithful_ = payload.size() % 2 == 0;
    } else {
        text = decode(CP_ACP, payload.data(), payload.size());
    }
    faithful_ = faithful_ && text.find(L'\0') == std::wstring::npos;
    // Encodes the decoded text again and compares it with the input, which exposes bytes that were
    // replaced on the way in. UTF-16 needs no such test, as its units are copied one by one.
    if (faithful_ && (encoding_ == IniEncoding::ansi || encoding_ == IniEncoding::utf8)) {
        std::string again;
        encode_into(again, encoding_ == IniEncoding::ansi ? CP_ACP : CP_UTF8, text);
        faithful_ = again == payload;
    }
    // Has to be filled before parsing, since the sections keep views into it; resizing it later
    // would leave them dangling. The temporary copy is then released.
    text_.assign(text.begin(), text.end());
    text.clear();
    text.shrink_to_fit();

    std::wstring_view all(text_.data(), text_.size());
    while (!all.empty()) {
        // CR and LF each end a line, so CR LF yields an extra empty line between them, which
        // parse_line drops.
        size_t end = all.find_first_of(L"\r\n");
        parse_line(all.substr(0, end));
        all.remove_prefix(end == std::wstring_view::npos ? all.size() : end + 1);
    }
}

void IniDocument::parse_line(std::wstring_view line) {
    line = trim(line);
    if (line.empty())
        return;
    if (line.front() == L'[') {
        // Searching from the right lets a name contain a bracket: "[a]b]" opens section "a]b". A
        // line with "[" but no "]" falls through and becomes a key.
        size_t close = line.rfind(L']');
        if (close != std::wstring_view::npos) {
            Section section;
            section.name = cut_at_nul(trim(line.substr(1, close - 1)));
            regroup_ = regroup_ || section.name.empty();
            // emplace leaves an existing entry alone, so a repeated name keeps leading to its
            // first section.
            section_index_.emplace(section.name, sections_.size());
            sections_.push_back(std::move(section));
            return;
        }
    }
    Key key;
    size_t equals = line.find(L'=');
    if (equals == std::wstring_view::npos) {
        key.name = line;
    } else {
        // The line's outer ends are already trimmed, so only the sides facing the first "="
        // remain: "a = b = c" gives key "a" and value "b = c".
        key.name = trim_right(line.substr(0, equals));
        key.value = cut_at_nul(trim_left(line.substr(equals + 1)));
        key.has_value = true;
    }
    std::vector<Key>& keys = sections_.back().keys;
    // One nameless key stands for a run of them.
    if (key.name.empty() && !keys.empty() && keys.back().name.empty())
        return;
    // Cut after the test above, so a name that only the NUL makes empty is still added.
    key.name = cut_at_nul(key.name);
    keys.push_back(key);
}

const IniDocument::Section* IniDocument::find_section(std::wstring_view name) const {
    auto it = section_index_.find(trim(name));
    return it == section_index_.end() ? nullptr : &sections_[it->second];
}

// Rebuilds the index if a change has invalidated it, leaving out erased keys. The returned pointer
// goes into section.keys and does not outlast an insertion there.
const IniDocument::Key* IniDocument::find_key(const Section& section, std::wstring_view name) const {
    if (!section.indexed) {
        section.index.clear();
        for (size_t i = 0; i < section.keys.size(); ++i)
            if (!section.keys[i].erased)
                section.index.emplace(section.keys[i].name, i);
        section.indexed = true;
    }
    auto it = section.index.find(trim(name));
    return it == section.index.end() ? nullptr : &section.keys[it->second];
}

// The view must refer to the stored string, not the argument: a short string holds its characters
// inside the object itself. Replaced texts stay in the deque as long as the document does.
std::wstring_view IniDocument::keep(std::wstring text) {
    written_.push_back(std::move(text));
    return written_.back();
}

std::vector<std::string> IniDocument::section_names() const {
    std::vector<std::string> names;
    for (const Section& section : sections_)
        if (!section.name.empty())
            names.push_back(narrow(section.name));
    return names;
}

std::vector<std::string> IniDocument::keys(const std::string& section) const {
    std::vector<std::string> names;
    if (const Section* s = find_section(widen(section)))
        for (const Key& key : s->keys)
            if (!key.erased && (key.name.empty() || key.name.front() != L';'))
                names.push_back(narrow(key.name));
    return names;
}

std::string IniDocument::full_value(const std::string& section, const std::string& key) const {
    const Section* s = find_section(widen(section));
    const Key* k = s ? find_key(*s, widen(key)) : nullptr;
    // Quotes are removed from the returned copy alone. The stored value keeps them, so apply_write
    // compares with the quotes included.
    return k && k->has_value ? narrow(strip_quotes(k->value)) : std::string();
}

std::string IniDocument::read_value(const std::string& section, const std::string& key) const {
    std::string value = full_value(section, key);
    if (value.size() < kIniValueBuffer)
        return value;
    // Walks from the start because whether a byte leads a pair depends on the bytes before it.
    // With two-byte characters throughout, 5,119 of them fill 10,238 bytes; the next would need
    // 10,240, above the limit of 10,239, so the cut falls at 10,238.
    size_t kept = 0;
    while (kept < value.size()) {
        size_t step = IsDBCSLeadByte(static_cast<BYTE>(value[kept])) ? 2 : 1;
        if (kept + step > kIniValueBuffer - 1)
            break;
        kept += step;
    }
    value.resize(kept);
    return value;
}

// What reading the written file back changes: the trailing blanks of written values go, a nameless
// section's keys (written without a header) join the section before, and of nameless keys now next to
// each other only the first stays.
void IniDocument::read_again() {
    // Trimming comes first, while the recorded positions still fit; the merging below moves
    // sections and keys.
    for (auto [section, key] : untrimmed_)
        sections_[section].keys[key].value = trim_right(sections_[section].keys[key].value);
    untrimmed_.clear();
    if (!regroup_)
        return;
    regroup_ = false;
    // Going backwards lets a run of nameless sections fold step by step into the one before it
    // with the key order kept, and an erase shifts only sections already handled. Section 0 stays
    // even when nameless, having nothing before it.
    for (size_t i = sections_.size() - 1; i > 0; --i) {
        if (!sections_[i].name.empty())
            continue;
        std::vector<Key>& into = sections_[i - 1].keys;
        into.insert(into.end(), sections_[i].keys.begin(), sections_[i].keys.end());
        sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Erasing moved sections and keys, so both kinds of index are out of date; the key indexes are
    // rebuilt at the next lookup.
    section_index_.clear();
    for (size_t i = 0; i < sections_.size(); ++i) {
        Section& section = sections_[i];
        section_index_.emplace(section.name, i);
        section.indexed = false;
        // The last live key. Erased keys are passed over, so two nameless keys with only a deleted
        // key between them count as neighbours.
        const Key* before = nullptr;
        for (Key& key : section.keys) {
            if (key.erased)
                continue;
            if (key.name.empty() && before && before->name.empty())
                key.erased = true;
            else
                before = &key;
        }
    }
}

void IniDocument::write_value(const std::string& section, const std::string& key,
                              const std::optional<std::string>& value) {
    // Before the first change the sections still match the text that was parsed, so reading again
    // would alter nothing, even with regroup_ set by a "[]" header.
    if (!changed_ || (untrimmed_.empty() && !regroup_)) {
        apply_write(section, key, value);
        return;
    }
    // The text read back differs from the text written, and the file keeps the written one unless this
    // write changes something.
    std::vector<Section> sections = sections_;
    auto section_index = section_index_;
    auto untrimmed = untrimmed_;
    bool regroup = regroup_;
    read_again();
    // After "x " has been written, writing "x" finds the value already trimmed to "x" and changes
    // nothing, so the copies go back and the blank stays. The indexes hold positions, not
    // pointers, and so fit the restored sections.
    if (!apply_write(section, key, value)) {
        sections_ = std::move(sections);
        section_index_ = std::move(section_index);
        untrimmed_ = std::move(untrimmed);
        regroup_ = regroup;
    }
}

bool IniDocument::apply_write(const std::string& section, const std::string& key,
                              const std::optional<std::string>& value) {
    const std::wstring section_name = widen(section), key_name = widen(key);
    if (!value) {
        // A delete searches on through later sections of the same name, while a write stops at the
        // first. With y only in the second [a], deleting y reaches it, but setting y adds a key to
        // the first.
        for (Section& s : sections_) {
            if (s.name.empty() || !FoldedEqual()(s.name, trim(section_name)))
                continue;
            if (const Key* found = find_key(s, key_name)) {
                s.keys[static_cast<size_t>(found - s.keys.data())].erased = true;
                // The next lookup must rebuild the index, so that a later key of the same name can
                // take the erased one's place.
                s.indexed = false;
                changed_ = true;
                regroup_ = true;
                return true;
            }
        }
        return false;
    }
    const Section* found_section = find_section(section_name);
    if (!found_section) {
        Section created;
        // Stored through keep because section_name is a local, and a view of it would dangle after
        // the return.
        created.name = keep(std::wstring(trim_left(section_name)));
        section_index_.emplace(created.name, sections_.size());
        sections_.push_back(std::move(created));
        found_section = &sections_.back();
    }
    // Positions replace the pointer from here on, and read_again needs them for values that end in
    // a blank.
    const size_t section_at = static_cast<size_t>(found_section - sections_.data());
    Section& s = sections_[section_at];
    const std::wstring text = widen(*value);
    std::wstring_view new_value = trim_left(text);
    size_t key_at = s.keys.size();
    if (const Key* found = find_key(s, key_name)) {
        key_at = static_cast<size_t>(found - s.keys.data());
        Key& k = s.keys[key_at];
        // A key that stood without "=" counts as changed even by an empty value, since "k" becomes
        // "k=".
        if (k.has_value && k.value == new_value)
            return false;
        k.value = keep(std::wstring(new_value));
        k.has_value = true;
    } else {
        Key created;
        created.name = keep(std::wstring(trim_left(key_name)));
        created.value = keep(std::wstring(new_value));
        created.has_value = true;
        s.keys.push_back(created);
        if (s.indexed)
            s.index.emplace(created.name, s.keys.size() - 1);
    }
    // Remembered so that read_again can trim it before the next write; until then bytes() writes
    // the blanks out.
    if (new_value != trim_right(new_value))
        untrimmed_.emplace_back(section_at, key_at);
    changed_ = true;
    return true;
}

std::string IniDocument::bytes() const {
    std::string out;
    if (encoding_ == IniEncoding::utf8)
        out = kUtf8Mark;
    else if (encoding_ == IniEncoding::utf16le)
        out = "\xFF\xFE";
    else if (encoding_ == IniEncoding::utf16be)
        out = "\xFE\xFF";
    std::wstring chunk;
    // Encodes the collected text and empties the chunk. For UTF-16 each unit is split by hand:
    // 0x0041 becomes 41 00 in little-endian order and 00 41 in big-endian.
    auto flush = [&] {
        if (encoding_ == IniEncoding::ansi || encoding_ == IniEncoding::utf8) {
            encode_into(out, encoding_ == IniEncoding::ansi ? CP_ACP : CP_UTF8, chunk);
        } else {
            for (wchar_t c : chunk) {
                char lo = static_cast<char>(c & 0xFF), hi = static_cast<char>(c >> 8);
                out += encoding_ == IniEncoding::utf16le ? lo : hi;
                out += encoding_ == IniEncoding::utf16le ? hi : lo;
            }
        }
        chunk.clear();
    };
    for (const Section& section : sections_) {
        if (!section.name.empty())
            chunk.append(L"[").append(section.name).append(L"]\r\n");
        for (const Key& key : section.keys) {
            if (key.erased)
                continue;
            chunk.append(key.name);
            if (key.has_value)
                chunk.append(L"=").append(key.value);
            chunk.append(L"\r\n");
            if (chunk.size() > (1u << 20)) // whole lines only, so no character is split
                flush();
        }
    }
    // Writes what has gathered since the last full chunk, which for a small file is the whole
    // text.
    flush();
    return out;
}
