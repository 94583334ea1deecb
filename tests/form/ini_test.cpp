#include "form/ini.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

// The section snapshot must answer exactly as one profile call per key would, on the awkward lines
// real files carry.
TEST(IniSectionSnapshot, AnswersAsTheProfileFunctionsDo) {
    TempFolder folder;
    const std::string file = folder.path() + "odd.ini";
    const std::string long_value(12000, 'x');
    write_file(file, "[Other]\r\nCount=99\r\n"
                     "[库]\r\n"
                     "Count = 3 \r\n"
                     "file0=lower case key\r\n"
                     "FILE1 =  spaced value  \r\n"
                     "File1=second of a duplicate\r\n"
                     "File2=\"quoted\"\r\n"
                     "File3='single'\r\n"
                     "File4=\"unbalanced\r\n"
                     "File5=\r\n"
                     "File6\r\n"
                     "File7=" +
                         long_value +
                         "\r\n"
                         "File8=中文路径\\库.lib\r\n"
                         "File9=a=b\r\n"
                         "\r\n[Other]\r\nFile0=not this section\r\n");
    IniSectionSnapshot snapshot(file, "库");
    const char* keys[] = {"Count", "File0", "FILE0", "File1", "File2",  "File3",   "File4", "File5",
                          "File6", "File7", "File8", "File9", "File10", "Missing", ""};
    for (const char* key : keys)
        EXPECT_EQ(snapshot.value(key), ini_read_value(file, "库", key)) << "key " << key;
    EXPECT_EQ(snapshot.value("File7").size(), kIniValueBuffer - 1);
    EXPECT_EQ(snapshot.value("File1"), "spaced value");
}

TEST(IniSectionSnapshot, MissingFileOrSectionIsEmpty) {
    TempFolder folder;
    IniSectionSnapshot none(folder.path() + "absent.ini", "S");
    EXPECT_TRUE(none.keys().empty());
    EXPECT_EQ(none.value("Count"), "");
}

TEST(IniWrite, DeletesWithoutAValueAndKeepsOtherKeys) {
    TempFolder folder;
    const std::string file = folder.path() + "w.ini";
    write_file(file, "[S]\r\nA=1\r\nB=2\r\n");
    EXPECT_TRUE(ini_write_value(file, "S", "A", std::nullopt));
    EXPECT_TRUE(ini_write_value(file, "S", "C", std::string("3")));
    EXPECT_EQ(ini_read_value(file, "S", "A"), "");
    EXPECT_EQ(ini_read_value(file, "S", "B"), "2");
    EXPECT_EQ(ini_read_value(file, "S", "C"), "3");
    EXPECT_EQ(ini_section_names(file), std::vector<std::string>{"S"});
}
