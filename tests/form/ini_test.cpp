// The in-memory INI text against the system's profile functions, which it must read and write exactly as
// they do, on the awkward files real machines carry.
#include "form/ini.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

// The profile functions, one call per question.
namespace profile {

// The profile calls that list things fill the buffer with NUL-terminated strings one after another
// and return the length n without the final NUL. "a\0bc\0" gives n = 5, and i goes 0, 2, 5,
// yielding "a" and "bc". An empty string inside the list also ends the loop.
std::vector<std::string> split(const std::vector<char>& buffer, DWORD n) {
    std::vector<std::string> out;
    for (size_t i = 0; i < n && buffer[i] != '\0';) {
        std::string item(buffer.data() + i);
        i += item.size() + 1;
        out.push_back(item);
    }
    return out;
}

std::vector<std::string> section_names(const std::string& file) {
    std::vector<char> buffer(1 << 20);
    return split(buffer, GetPrivateProfileSectionNamesA(buffer.data(), static_cast<DWORD>(buffer.size()),
                                                        file.c_str()));
}

// The system hands back whole lines, which are cut at the first '=': "File9=a=b" gives "File9" and
// "=v" gives an empty key. A line without '=' keeps its full text, since find returns npos and
// substr then takes everything.
std::vector<std::string> keys(const std::string& file, const std::string& section) {
    std::vector<char> buffer(1 << 20);
    std::vector<std::string> keys;
    for (const std::string& line :
         split(buffer, GetPrivateProfileSectionA(section.c_str(), buffer.data(),
                                                 static_cast<DWORD>(buffer.size()), file.c_str())))
        keys.push_back(line.substr(0, line.find('=')));
    return keys;
}

// The buffer has kIniValueBuffer bytes because read_value is compared with this result and has to
// cut at the same place. The default is an empty string, so a missing key and a key with an empty
// value look alike here.
std::string value(const std::string& file, const std::string& section, const std::string& key) {
    std::vector<char> buffer(kIniValueBuffer);
    DWORD n = GetPrivateProfileStringA(section.c_str(), key.c_str(), "", buffer.data(),
                                       static_cast<DWORD>(buffer.size()), file.c_str());
    return std::string(buffer.data(), n);
}

} // namespace profile

const std::string kLong(12000, 'x');

std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

// The text is a std::string and not a char pointer because a text may contain NUL bytes, as the
// UTF-16 one does.
struct TextCase {
    const char* name;
    std::string text;
};

// Each is read by both; each is also the start of the write cases below.
const TextCase kTexts[] = {
    {"odd lines",
     "[Other]\r\nCount=99\r\n[库]\r\nCount = 3 \r\nfile0=lower case key\r\nFILE1 =  spaced value  \r\n"
     "File1=second of a duplicate\r\nFile2=\"quoted\"\r\nFile3='single'\r\nFile4=\"unbalanced\r\n"
     "File5=\r\nFile6\r\nFile7=" +
         kLong + "\r\nFile8=中文路径\\库.lib\r\nFile9=a=b\r\n\r\n[Other]\r\nFile0=not this section\r\n"},
    {"LF only with blank lines", "[A]\nk=1\n\n\nx = 2 \n\n[B]\ny=3\n"},
    {"CR only", "[A]\rk=1\r[B]\ry=2\r"},
    {"comments and lines without a value",
     "; top\r\n[A]\r\n; c1\r\nk=1\r\n;c = 2\r\n# hash\r\nnoeq\r\n  [ B ]  \r\ny=3\r\n"},
    {"keys before the first section", "pre=1\r\nfoo\r\n[A]\r\nk=1\r\n"},
    {"duplicate sections", "[A]\r\nx=1\r\n[a]\r\nk=9\r\nx=2\r\n"},
    {"nameless keys", "[A]\r\n=v\r\n=w\r\nk=1\r\n = x\r\n;c\r\n=y\r\n"},
    {"a nameless section", "[A]\r\nk=1\r\n[]\r\nz=1\r\nk=2\r\n[B]\r\n"},
    {"brackets", "[A]x\r\nk=1\r\n[B]]\r\n[C\r\ny=1\r\n["},
    {"blanks",
     "[\tA  b\t]\r\n\tk\t=\t1\t\r\nj=\x0Bv\x0C\r\nm=a\x1A\r\n\x1Aq=1\r\nfull=\xA1\xA1甲\xA1\xA1\r\n"},
    {"chinese sections", "[改变库文件列表]\r\nCount=1\r\nFile0=D:\\库\\元件.lib\r\n[ＡＢ]\r\nｋ=1\r\n"},
    {"UTF-8 with its mark", "\xEF\xBB\xBF[A]\r\nk=\xE4\xB8\xAD\r\n[\xE5\xBA\x93]\r\nv=1\r\n"},
    {"UTF-16 with its mark", std::string("\xFF\xFE[\0A\0]\0\r\0\n\0k\0=\0\x2D\x4E\r\0\n\0", 20)},
    {"long chinese value at an odd offset", "[A]\r\nk=a" + repeated("中", 6000) + "\r\n"},
    {"empty", ""},
};

} // namespace

TEST(IniDocument, ReadsAsTheProfileFunctionsDo) {
    TempFolder folder;
    int serial = 0;
    for (const TextCase& c : kTexts) {
        // A file name of its own for every case: the profile functions keep recently read files.
        const std::string file = folder.path() + "read" + std::to_string(++serial) + ".ini";
        write_file(file, c.text);
        // The document parses the same text that went into the file, so any difference below comes
        // from how the two sides read it.
        IniDocument document(c.text);
        std::vector<std::string> sections = profile::section_names(file);
        EXPECT_EQ(document.section_names(), sections) << c.name;
        // Names the file may not list are asked for too: one that is absent, and ones that differ
        // only in case from a listed name. Both sides must agree on those answers as well.
        sections.insert(sections.end(), {"Missing", "a", "库", "B"});
        for (const std::string& section : sections) {
            std::vector<std::string> keys = profile::keys(file, section);
            EXPECT_EQ(document.keys(section), keys) << c.name << " [" << section << "]";
            // For a section without keys, these five are the only questions asked. FILE0 and K
            // check that key lookup ignores case just as the system does.
            keys.insert(keys.end(), {"Count", "FILE0", "File10", "missing", "K"});
            for (const std::string& key : keys)
                EXPECT_EQ(document.read_value(section, key), profile::value(file, section, key))
                    << c.name << " [" << section << "] " << key;
        }
    }
}

TEST(IniDocument, CutsLongValuesLikeTheToolsBuffer) {
    IniDocument document("[A]\r\nascii=" + kLong + "\r\nquoted=\"" + kLong + "\"\r\n");
    // One byte of the buffer goes to the terminating NUL, so at most kIniValueBuffer - 1
    // characters of the value are left.
    EXPECT_EQ(document.read_value("A", "ascii"), kLong.substr(0, kIniValueBuffer - 1));
    EXPECT_EQ(document.full_value("A", "ascii"), kLong);
    EXPECT_EQ(document.full_value("A", "quoted"), kLong) << "quotes go, the value stays whole";
    // Each of these characters takes two bytes, so the value is 12000 bytes long, the same as
    // kLong, but a cut can now fall inside a character.
    const std::string chinese = repeated("中", 6000);
    IniDocument wide("[A]\r\nk=" + chinese + "\r\n");
    // The system's call leaves a stray byte where a character does not fit; the cut ends on a whole one.
    EXPECT_EQ(wide.read_value("A", "k"), chinese.substr(0, kIniValueBuffer - 2));
    EXPECT_EQ(wide.full_value("A", "k"), chinese);
}

namespace {

// An empty optional becomes a null pointer for the system call, which deletes the key. An empty
// string would store an empty value instead.
struct Write {
    std::string section, key;
    std::optional<std::string> value; // none: delete
};

// The order matters because later writes act on what earlier ones left. The second repeats the
// first and so changes nothing, the fourth deletes the same key under names in the other case, and
// "New" is a section that none of the texts has.
std::vector<Write> writes_for(const std::string& name) {
    std::vector<Write> w = {
        {"A", "k", std::string("5")},         {"A", "k", std::string("5")},
        {"A", "new", std::string("  v ")},    {"a", "K", std::nullopt},
        {"A", "missing", std::nullopt},       {"库", "Count", std::string("2")},
        {"库", "file1", std::string("甲乙")}, {"Other", "File0", std::nullopt},
        {"New", "File0", std::string("x")},   {"B", "y", std::string("3")},
    };
    if (name == "duplicate sections")
        w.push_back({"A", "k", std::nullopt}); // only the second section has it
    return w;
}

} // namespace

TEST(IniDocument, WritesAsTheProfileFunctionsDo) {
    TempFolder folder;
    int serial = 0;
    for (const TextCase& c : kTexts) {
        // Every prefix of the writes, so that a write that changes nothing is seen leaving the file alone.
        const std::vector<Write> writes = writes_for(c.name);
        // Each prefix starts again from the original text with a new document and a new file. Ten
        // writes therefore cost 1 + 2 + ... + 10 = 55 calls on each side per text, and a failure
        // names the first prefix length at which the two differ.
        for (size_t n = 1; n <= writes.size(); ++n) {
            const std::string file = folder.path() + "write" + std::to_string(++serial) + ".ini";
            write_file(file, c.text);
            IniDocument document(c.text);
            for (size_t i = 0; i < n; ++i) {
                const Write& w = writes[i];
                WritePrivateProfileStringA(w.section.c_str(), w.key.c_str(),
                                           w.value ? w.value->c_str() : nullptr, file.c_str());
                document.write_value(w.section, w.key, w.value);
            }
            // When the document reports no change, the file must still hold the original text byte
            // for byte. Otherwise the document's own output has to match what the system wrote.
            EXPECT_EQ(document.changed() ? document.bytes() : c.text, read_file(file))
                << c.name << ", first " << n << " writes";
        }
    }
}

TEST(IniDocument, KnowsWhenItsTextWouldNotComeBackTheSame) {
    // The lengths 12 and 7 are given because those texts contain NULs, at which a plain literal
    // would stop. Seven bytes are the two-byte mark, two whole UTF-16 units and half of a third.
    const struct {
        const char* name;
        std::string bytes;
        bool faithful;
    } cases[] = {
        {"plain GBK", "[库]\r\nk=中文\r\n", true},
        {"a NUL", std::string("[A]\r\nk=1\0x\r\n", 12), false},
        {"a lead byte without its trail", "[A]\r\nk=\xB0", false},
        {"an invalid pair", "[A]\r\nk=\x81\x20\r\n", false},
        {"UTF-8 with its mark", "\xEF\xBB\xBF[A]\r\nk=\xE4\xB8\xAD\r\n", true},
        {"damaged UTF-8", "\xEF\xBB\xBF[A]\r\nk=\xE4\xB8\r\n", false},
        {"UTF-16 of odd length", std::string("\xFF\xFE[\0A\0]", 7), false},
    };
    for (const auto& c : cases) {
        IniDocument document(c.bytes);
        EXPECT_EQ(document.writes_back_faithfully(), c.faithful) << c.name;
        // Only texts that survive a round trip are edited. The GBK text has no section A, so its
        // first write has to add one, and the output must parse to the same section names that the
        // edited document reports.
        if (c.faithful) {
            document.write_value("A", "k", std::string("1"));
            document.write_value("A", "k", std::nullopt);
            EXPECT_EQ(IniDocument(document.bytes()).section_names(), document.section_names()) << c.name;
        }
    }
}

// A quadratic edit takes many minutes here, past the harness's deadline.
TEST(IniDocument, AHundredThousandKeysAreMovedDown) {
    std::string text = "[S]\r\nCount=100000\r\n";
    for (int i = 0; i < 100000; ++i)
        text += "File" + std::to_string(i) + "=C:\\Library " + std::to_string(i) + ".lib\r\n";
    IniDocument document(text);
    // Going upwards is what makes the shift work: File5 is read into File4 at i = 5 and
    // overwritten only at i = 6. Going downwards would copy the last value into every entry.
    for (int i = 1; i < 100000; ++i)
        document.write_value("S", "File" + std::to_string(i - 1),
                             document.full_value("S", "File" + std::to_string(i)));
    // After the loop the last two entries hold the same value, so the last one is removed to
    // finish the move.
    document.write_value("S", "File99999", std::nullopt);
    std::string bytes = document.bytes();
    EXPECT_EQ(IniDocument(bytes).full_value("S", "File0"), "C:\\Library 1.lib");
    // The expected count includes the Count key: 99999 File entries are left, plus one.
    EXPECT_EQ(IniDocument(bytes).keys("S").size(), 100000u);
}
