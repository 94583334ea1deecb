// Whole INI files read and written back in one step, and what happens when the system says no.
#include "form/ini_file.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace {

// Plain \n line ends on purpose: a save writes \r\n throughout, so a saved file differs from this
// text even in the lines nobody edited, and a file still equal to it was not rewritten.
const std::string kOld = "[S]\nCount=1\nFile0=old\n";

// Also true for a folder, since the attributes call answers for either; the test that puts a
// folder at the temp path relies on removing it before asking.
bool exists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Changes the document in memory only; Count stays, so the saved text shows that a neighbouring
// key survives the edit.
IniDocument edited(const std::string& bytes) {
    IniDocument document(bytes);
    document.write_value("S", "File0", std::string("new"));
    return document;
}

} // namespace

TEST(IniFile, TheNewTextIsCompleteBesideTheOldBeforeItTakesItsPlace) {
    TempFolder folder;
    const std::string file = folder.path() + "a.ini";
    write_file(file, kOld);
    IniDocument document = edited(kOld);
    bool replaced = false;
    // The last step of a save is handed in as a function, which lets the test look at the disk
    // after the new text is written and before it replaces the old. Both paths must be readable
    // here, so the new file has to be closed or shared by then.
    IniFileResult result =
        save_ini_file(file, document, [&](const std::string& written, const std::string& target) {
            EXPECT_EQ(written, folder.path() + "a.ini.quillon-new") << "same folder, so one rename";
            EXPECT_EQ(read_file(written), document.bytes());
            EXPECT_EQ(read_file(target), kOld);
            // The result is passed back because the save takes it as the outcome of the replace.
            replaced = replace_file_atomically(written, target);
            return replaced;
        });
    EXPECT_TRUE(result.ok());
    EXPECT_TRUE(replaced);
    EXPECT_EQ(read_file(file), "[S]\r\nCount=1\r\nFile0=new\r\n");
    EXPECT_FALSE(exists(ini_temp_path(file)));
}

TEST(IniFile, AFailedWriteLeavesTheFileAsItWasAndNothingBeside) {
    // The last row gives its length, 16, because the text holds a NUL: 5 bytes for the section
    // line, 7 for "File0=a", 1 for the NUL, 3 for the rest. Without the length the string would
    // end after 12 bytes and the row would test ordinary text.
    struct Case {
        const char* name;
        std::string bytes;
        bool folder_in_the_way; // the new text cannot be created
        DWORD replace_error;    // 0: the replace works
        IniFileProblem expected;
    } cases[] = {
        {"replace refused: file in use", kOld, false, ERROR_SHARING_VIOLATION, IniFileProblem::in_use},
        {"replace refused: disk full", kOld, false, ERROR_DISK_FULL, IniFileProblem::disk_full},
        {"replace refused: other", kOld, false, ERROR_INVALID_NAME, IniFileProblem::other},
        {"new text cannot be created", kOld, true, 0, IniFileProblem::access_denied},
        {"text that would not come back the same", std::string("[S]\r\nFile0=a\0b\r\n", 16), false, 0,
         IniFileProblem::unfaithful_text},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const std::string file = folder.path() + "a.ini";
        write_file(file, c.bytes);
        // A folder with the temp file's name makes creating that file fail with access denied.
        if (c.folder_in_the_way)
            CreateDirectoryA(ini_temp_path(file).c_str(), nullptr);
        bool asked = false;
        IniFileResult result =
            save_ini_file(file, edited(c.bytes), [&](const std::string&, const std::string&) {
                asked = true;
                // The save picks its problem from the thread's last error, so it is set right
                // before the refusal: ERROR_DISK_FULL, for example, comes out as disk_full.
                SetLastError(c.replace_error);
                return c.replace_error == 0;
            });
        EXPECT_EQ(result.problem, c.expected) << c.name;
        // Rows with error 0 must fail before the replace step, so there the function is not called
        // at all.
        EXPECT_EQ(asked, c.replace_error != 0) << c.name;
        EXPECT_EQ(read_file(file), c.bytes) << c.name;
        // The folder goes first, or the next check would find it and take it for a leftover.
        if (c.folder_in_the_way)
            RemoveDirectoryA(ini_temp_path(file).c_str());
        EXPECT_FALSE(exists(ini_temp_path(file))) << c.name;
    }
}

TEST(IniFile, ReadingSaysWhyItCouldNot) {
    TempFolder folder;
    const std::string file = folder.path() + "a.ini";
    write_file(file, kOld);
    IniDocument document;
    {
        // Share mode 0 shuts out every other open until the handle is closed, which gives the read
        // its sharing violation.
        HANDLE held = CreateFileA(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        IniFileResult result = read_ini_file(file, document);
        EXPECT_EQ(result.problem, IniFileProblem::in_use);
        EXPECT_EQ(result.system_error, static_cast<DWORD>(ERROR_SHARING_VIOLATION));
        CloseHandle(held);
    }
    // Another program reading or writing it, sharing as the profile functions do, is no obstacle.
    HANDLE shared = CreateFileA(file.c_str(), GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    // The other handle may write, so this succeeds only if the read in its turn allows others to
    // write.
    EXPECT_TRUE(read_ini_file(file, document).ok());
    CloseHandle(shared);
    EXPECT_EQ(document.full_value("S", "File0"), "old");

    EXPECT_TRUE(read_ini_file(folder.path() + "missing.ini", document).ok())
        << "a missing file reads as empty";
    // The document still held File0 from the read before; a missing file has to clear it, not just
    // report success.
    EXPECT_TRUE(document.section_names().empty());

    // Too large to hold: refused before anything is read (a sparse file, so the test stays quick).
    const std::string huge = folder.path() + "huge.ini";
    HANDLE f = CreateFileA(huge.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    LARGE_INTEGER size;
    // One byte past the limit, set by moving the end of the file without writing any data.
    size.QuadPart = static_cast<LONGLONG>(kIniFileLimit) + 1;
    SetFilePointerEx(f, size, nullptr, FILE_BEGIN);
    SetEndOfFile(f);
    CloseHandle(f);
    EXPECT_EQ(read_ini_file(huge, document).problem, IniFileProblem::too_large);
    DeleteFileA(huge.c_str());
}

TEST(IniFile, OnlyItsOwnLeftoverIsRemoved) {
    TempFolder folder;
    const std::string file = folder.path() + "a.ini";
    // Near misses of a.ini.quillon-new: the INI itself, another suffix, another INI's temp file,
    // and the suffix without ".ini" before it.
    const std::string others[] = {file, file + ".bak", folder.path() + "b.ini.quillon-new",
                                  folder.path() + "a.quillon-new"};
    for (const std::string& name : others)
        write_file(name, "keep");
    write_file(ini_temp_path(file), "left by a stopped run");
    remove_stale_ini_temp(file);
    EXPECT_FALSE(exists(ini_temp_path(file)));
    for (const std::string& name : others)
        EXPECT_EQ(read_file(name), "keep") << name;
}

TEST(IniFile, AReadOnlyFileIsRefusedBeforeAnythingIsWritten) {
    TempFolder folder;
    const std::string file = folder.path() + "a.ini";
    write_file(file, kOld);
    ASSERT_TRUE(SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_READONLY));
    const DWORD held = GetFileAttributesA(file.c_str()); // Wine marks every file archived
    bool asked = false;
    IniFileResult result = save_ini_file(file, edited(kOld), [&](const std::string&, const std::string&) {
        asked = true;
        // Would report success if it were called, so the refusal can only come from the save's own
        // look at the file.
        return true;
    });
    EXPECT_EQ(result.problem, IniFileProblem::read_only);
    EXPECT_FALSE(asked);
    EXPECT_FALSE(exists(ini_temp_path(file))) << "nothing is written beside it either";
    EXPECT_EQ(GetFileAttributesA(file.c_str()), held);
    // Windows does not delete a read-only file, so the mark comes off before the folder is cleaned
    // up.
    SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(read_file(file), kOld);
}

// The marks are on the new file before it takes the old one's place, so a kill right after the
// replace cannot leave it plain.
TEST(IniFile, TheNewFileCarriesTheOldOnesAttributes) {
    const DWORD marks = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                        FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    for (DWORD old : {DWORD{FILE_ATTRIBUTE_HIDDEN}, DWORD{FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE},
                      marks, DWORD{FILE_ATTRIBUTE_NORMAL}}) {
        SCOPED_TRACE(testing::Message() << "attributes " << std::hex << old);
        TempFolder folder;
        const std::string file = folder.path() + "a.ini";
        write_file(file, kOld);
        ASSERT_TRUE(SetFileAttributesA(file.c_str(), old));
        const DWORD held = GetFileAttributesA(file.c_str()); // Wine marks every file archived
        IniFileResult result =
            save_ini_file(file, edited(kOld), [&](const std::string& written, const std::string& target) {
                EXPECT_EQ(GetFileAttributesA(written.c_str()), held);
                return replace_file_atomically(written, target);
            });
        EXPECT_TRUE(result.ok());
        EXPECT_EQ(GetFileAttributesA(file.c_str()), held);
        EXPECT_EQ(read_file(file), "[S]\r\nCount=1\r\nFile0=new\r\n");
        SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

// The system's replace where there is a file to replace, a rename where there is none, and neither
// over a file another program holds without sharing its deletion.
TEST(IniFile, TheReplaceFallsBackToARenameOnlyWithoutAFileToReplace) {
    TempFolder folder;
    const std::string file = folder.path() + "a.ini", written = ini_temp_path(file);
    write_file(file, kOld);
    write_file(written, "new");
    EXPECT_TRUE(replace_file_keeping_security(written, file));
    EXPECT_EQ(read_file(file), "new");
    EXPECT_FALSE(exists(written));

    write_file(written, "newer");
    {
        // Reading and writing are shared but deletion is not, and putting another file in this
        // one's place needs the latter.
        HANDLE held = CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        // A refusal must not lead to the rename, and both texts must survive it, as the checks
        // below show.
        EXPECT_FALSE(replace_file_keeping_security(written, file));
        CloseHandle(held);
    }
    EXPECT_EQ(read_file(file), "new");
    EXPECT_EQ(read_file(written), "newer");

    // With the target gone, the same written file, still "newer", can only arrive by the rename.
    ASSERT_TRUE(DeleteFileA(file.c_str()));
    EXPECT_TRUE(replace_file_keeping_security(written, file));
    EXPECT_EQ(read_file(file), "newer");
    EXPECT_FALSE(exists(written));
}
