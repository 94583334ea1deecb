#include "form/ini_file.h"

#include <algorithm>
#include <new>

namespace {

IniFileResult problem_from(DWORD error) {
    IniFileProblem problem = IniFileProblem::other;
    switch (error) {
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        problem = IniFileProblem::in_use;
        break;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_UNABLE_TO_REMOVE_REPLACED: // the replace's answer for a file held open
        problem = IniFileProblem::access_denied;
        break;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        problem = IniFileProblem::disk_full;
        break;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        problem = IniFileProblem::too_large;
        break;
    }
    return {problem, error};
}

class FileHandle {
  public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    ~FileHandle() {
        if (valid())
            CloseHandle(handle_);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle_; }
    // Closes now; false when the system reports a failure (a delayed write error shows here).
    bool close() {
        HANDLE h = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return CloseHandle(h) != FALSE;
    }

  private:
    HANDLE handle_;
};

constexpr DWORD kChunk = 1u << 20;

constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                  FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// Set on the new file while it is still beside the old one, so that whatever puts it in place, and a kill
// right after, leaves a file marked as the old one was. Zero times are left as they are.
bool take_on_attributes(HANDLE file, const WIN32_FILE_ATTRIBUTE_DATA& old) {
    FILE_BASIC_INFO info{};
    info.CreationTime.LowPart = old.ftCreationTime.dwLowDateTime;
    info.CreationTime.HighPart = static_cast<LONG>(old.ftCreationTime.dwHighDateTime);
    info.FileAttributes = old.dwFileAttributes & kKeptAttributes;
    if (info.FileAttributes == 0)
        info.FileAttributes = FILE_ATTRIBUTE_NORMAL;
    return SetFileInformationByHandle(file, FileBasicInfo, &info, sizeof info) != FALSE;
}

bool runs_on_wine() {
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

bool rename_over(const std::string& written, const std::string& target) {
    return MoveFileExA(written.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) !=
           FALSE;
}

} // namespace

IniFileResult read_ini_file(const std::string& path, IniDocument& document) {
    // Others may go on reading and writing; only a program that shares nothing keeps the file from us.
    FileHandle file(CreateFileA(path.c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) {
        DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
            document = IniDocument();
            return {};
        }
        return problem_from(error);
    }
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file.get(), &size))
        return problem_from(GetLastError());
    if (static_cast<unsigned long long>(size.QuadPart) > kIniFileLimit)
        return {IniFileProblem::too_large, 0};
    try {
        std::string bytes(static_cast<size_t>(size.QuadPart), '\0');
        size_t done = 0;
        while (done < bytes.size()) {
            DWORD got = 0;
            DWORD want = static_cast<DWORD>(std::min<size_t>(kChunk, bytes.size() - done));
            if (!ReadFile(file.get(), bytes.data() + done, want, &got, nullptr))
                return problem_from(GetLastError());
            if (got == 0)
                break; // shortened while we read: take what is there
            done += got;
        }
        bytes.resize(done);
        document = IniDocument(bytes);
    } catch (const std::bad_alloc&) {
        return {IniFileProblem::too_large, ERROR_NOT_ENOUGH_MEMORY};
    }
    return {};
}

bool replace_file_keeping_security(const std::string& written, const std::string& target) {
    // A volume that cannot copy security descriptors or streams still replaces with these flags.
    if (ReplaceFileA(target.c_str(), written.c_str(), nullptr,
                     REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr, nullptr))
        return true;
    const DWORD error = GetLastError();
    // No file to replace (the first write, or a replace that took the old file away and then could not
    // move the new one in), or a volume without the call: the new file is whole, so a rename finishes.
    const bool target_gone = GetFileAttributesA(target.c_str()) == INVALID_FILE_ATTRIBUTES;
    if (target_gone || error == ERROR_INVALID_FUNCTION || error == ERROR_NOT_SUPPORTED ||
        error == ERROR_CALL_NOT_IMPLEMENTED)
        return rename_over(written, target);
    SetLastError(error);
    return false;
}

bool replace_file_atomically(const std::string& written, const std::string& target) {
    return runs_on_wine() ? rename_over(written, target) : replace_file_keeping_security(written, target);
}

IniFileResult save_ini_file(const std::string& path, const IniDocument& document,
                            const FileReplacer& replace) {
    if (!document.writes_back_faithfully())
        return {IniFileProblem::unfaithful_text, 0};
    WIN32_FILE_ATTRIBUTE_DATA old{};
    const bool replacing = GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &old) != FALSE;
    // The system's own writes and a replace on Windows refuse a read-only file; a rename would go over
    // it, and Wine lets root write it anyway. So it is refused here, before anything is written.
    if (replacing && (old.dwFileAttributes & FILE_ATTRIBUTE_READONLY))
        return {IniFileProblem::read_only, 0};
    const std::string temp = ini_temp_path(path);
    IniFileResult result;
    try {
        const std::string bytes = document.bytes();
        FileHandle file(CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.valid())
            return problem_from(GetLastError());
        for (size_t done = 0; done < bytes.size() && result.ok();) {
            DWORD put = 0;
            DWORD want = static_cast<DWORD>(std::min<size_t>(kChunk, bytes.size() - done));
            if (!WriteFile(file.get(), bytes.data() + done, want, &put, nullptr) || put != want)
                result = problem_from(put != want && GetLastError() == 0 ? ERROR_DISK_FULL : GetLastError());
            done += put;
        }
        if (result.ok() && replacing && !take_on_attributes(file.get(), old))
            result = problem_from(GetLastError());
        if (result.ok() && !FlushFileBuffers(file.get()))
            result = problem_from(GetLastError());
        if (!file.close() && result.ok())
            result = problem_from(GetLastError());
    } catch (const std::bad_alloc&) {
        result = {IniFileProblem::too_large, ERROR_NOT_ENOUGH_MEMORY};
    }
    if (result.ok() && !replace(temp, path))
        result = problem_from(GetLastError());
    if (!result.ok())
        DeleteFileA(temp.c_str());
    return result;
}

std::string ini_temp_path(const std::string& path) {
    return path + ".quillon-new";
}

void remove_stale_ini_temp(const std::string& path) {
    DeleteFileA(ini_temp_path(path).c_str());
}
