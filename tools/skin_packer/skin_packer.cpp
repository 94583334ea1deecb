/*
 * Turns a folder of pictures into one skin package, and lists or checks finished packages.
 * read_image_folder collects the files in a fixed order, pack_images adds them to a SkinPackage in
 * that order and saves it, and list_package and verify_package load a container into a SkinPackage
 * of their own. Nothing is kept between calls. The functions with an error string set it only when
 * they return false, so its text means nothing after a success.
 */
#include "tools/skin_packer/skin_packer.h"

#include "skin/core/package/package_hash.h"
#include "skin/core/package/skin_package.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>

namespace {

constexpr const char* store_name = "Quillon skin";

// Changes A to Z only, whatever the locale; bytes outside ASCII stay as they are.
std::string lower_ascii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

bool starts_with(const std::vector<std::uint8_t>& bytes, const char* prefix, std::size_t length) {
    // The size is tested first, so memcmp never reads past the end of a short or empty file.
    return bytes.size() >= length && std::memcmp(bytes.data(), prefix, length) == 0;
}

// The extensions packed, with the first bytes a file of that kind begins with.
bool is_image_extension(const std::string& extension) {
    return extension == ".png" || extension == ".jpg" || extension == ".jpeg" || extension == ".bmp" ||
           extension == ".gif";
}

// Expects a lower-case extension that is_image_extension accepts: whatever is not matched above
// the last line is judged as a GIF, so a new kind needs a change in both functions.
bool has_image_signature(const std::string& extension, const std::vector<std::uint8_t>& bytes) {
    if (extension == ".png")
        return starts_with(bytes, "\x89PNG\r\n\x1A\n", 8);
    if (extension == ".jpg" || extension == ".jpeg")
        return starts_with(bytes, "\xFF\xD8\xFF", 3);
    if (extension == ".bmp")
        return starts_with(bytes, "BM", 2);
    return starts_with(bytes, "GIF87a", 6) || starts_with(bytes, "GIF89a", 6);
}

std::string join_path(const std::string& folder, const std::string& name) {
    // An empty folder means the current directory; a separator put in front of the name would mean
    // the root of the drive.
    if (folder.empty())
        return name;
    const char last = folder.back();
    return last == '\\' || last == '/' ? folder + name : folder + "\\" + name;
}

std::string hex32(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(value));
    return text;
}

std::string load_error_text(PackageError code) {
    return "the package does not open (store error " + std::to_string(static_cast<int>(code)) + ")";
}

} // namespace

bool read_file_bytes(const std::string& path, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size{};
    // The limit of 1 GiB, itself refused, keeps the size within both size_t and the DWORD that
    // ReadFile takes.
    bool ok = GetFileSizeEx(file, &size) && size.QuadPart < (1LL << 30);
    if (ok) {
        bytes.resize(static_cast<std::size_t>(size.QuadPart));
        DWORD got = 0;
        // An empty file is a success and needs no read; otherwise a count below the size is a
        // failure.
        ok =
            bytes.empty() || (ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) &&
                              got == bytes.size());
    }
    CloseHandle(file);
    if (!ok)
        bytes.clear();
    return ok;
}

bool write_file_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // The temporary lies beside the target, so the final move is a rename on one volume;
    // MoveFileExA is not given the flag that would let it copy between volumes.
    const std::string temporary = path + ".partial";
    HANDLE file = CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                    written == bytes.size();
    // CloseHandle stands first so that it runs even after a failed write. The file was opened
    // without sharing, so it must be closed before it can be deleted or moved.
    if (!CloseHandle(file) || !ok) {
        DeleteFileA(temporary.c_str());
        return false;
    }
    if (!MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        DeleteFileA(temporary.c_str());
        return false;
    }
    return true;
}

bool read_image_folder(const std::string& folder, std::vector<PackerImage>& images, std::string& error) {
    images.clear();
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA(join_path(folder, "*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) {
        error = "cannot read the folder " + folder;
        return false;
    }
    // The names are collected and the search handle closed first, so the early returns below have
    // no handle to release.
    std::vector<std::string> file_names;
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            file_names.push_back(found.cFileName);
    } while (FindNextFileA(find, &found));
    FindClose(find);
    std::sort(file_names.begin(), file_names.end());

    for (const std::string& file_name : file_names) {
        // The last dot counts: a.b.png gives the record name a.b. A file named just .png would
        // have an empty record name and is passed over.
        const std::size_t dot = file_name.rfind('.');
        if (dot == std::string::npos || dot == 0)
            continue;
        const std::string extension = lower_ascii(file_name.substr(dot));
        if (!is_image_extension(extension))
            continue;
        // Only the extension was lowered for the tests; the record name keeps its case, so
        // Logo.PNG becomes Logo.
        PackerImage image{file_name.substr(0, dot), file_name, {}};
        if (!read_file_bytes(join_path(folder, file_name), image.bytes)) {
            error = "cannot read " + file_name;
            return false;
        }
        if (!has_image_signature(extension, image.bytes)) {
            error = file_name + " is not the image its extension says";
            return false;
        }
        images.push_back(std::move(image));
    }
    // The order by file name is not yet the order by record name: a-b.png sorts before a.png
    // because '-' is below '.', but a sorts before a-b. Being stable, this sort keeps x.jpg ahead
    // of x.png, which share the name x.
    std::stable_sort(images.begin(), images.end(),
                     [](const PackerImage& a, const PackerImage& b) { return a.name < b.name; });
    return true;
}

bool pack_images(const std::vector<PackerImage>& images, std::vector<std::uint8_t>& container,
                 std::string& error) {
    container.clear();
    if (images.empty()) {
        error = "no images to pack";
        return false;
    }
    SkinPackage package;
    PackageCreateArgs args;
    args.name = store_name;
    // The capacity is raised only when the images would not fit the default.
    if (images.size() > package_default_capacity)
        args.capacity = static_cast<int>(images.size());
    if (!package.create(args)) {
        error = "cannot create the store (store error " +
                std::to_string(static_cast<int>(package.last_error())) + ")";
        return false;
    }
    // Two parts of a skin may well share one picture.
    package.allow_duplicates(true);
    for (const PackerImage& image : images) {
        // add returns 0 when it refuses an image.
        if (package.add(image.name, image.bytes) != 0)
            continue;
        // One store error covers two causes. The lookup goes by hash, so it finds the record
        // already there, and comparing the names tells them apart: x.jpg and x.png both give x,
        // while Ab and `a are different names with one hash. The hash shown includes the name's
        // terminating zero.
        if (package.last_error() == PackageError::NameInUse) {
            const std::string other = package.entry_name(package.find_by_name(image.name));
            if (other == image.name)
                error = "two files give the record name " + image.name;
            else
                error = "\"" + other + "\" and \"" + image.name + "\" have the same name hash " +
                        hex32(package_hash_range(image.name.c_str(), image.name.size() + 1)) +
                        " and lookups compare hashes only: rename one of them";
        } else {
            error = "cannot add " + image.file_name + " (store error " +
                    std::to_string(static_cast<int>(package.last_error())) + ")";
        }
        return false;
    }
    if (!package.save(container)) {
        error = "cannot save the package";
        return false;
    }
    return true;
}

// A damaged record does not end the listing as it ends verify_package; it is marked in its line.
bool list_package(const std::vector<std::uint8_t>& container, std::string& listing, std::string& error) {
    listing.clear();
    SkinPackage package;
    if (!package.load(container)) {
        error = load_error_text(package.last_error());
        return false;
    }
    const PackageHeader& header = package.header();
    listing += "\"" + package.store_name() + "\": " + std::to_string(package.used_count()) + " of " +
               std::to_string(package.capacity()) + " records, " + std::to_string(container.size()) +
               " bytes, " + (header.compressed ? "LZMA" : "plain") + ", payload " +
               std::to_string(header.plain_length) + " bytes\n";
    std::vector<PackageRecordInfo> records;
    package.enumerate(records);
    for (const PackageRecordInfo& record : records) {
        // Two ints of up to 11 characters, the 7-character state, three spaces and the final zero
        // make 33 at most; the name is appended separately because its length is not bounded here.
        char line[64];
        std::snprintf(line, sizeof line, "%5d %9d %s ", record.id, record.value_length,
                      package.value_intact(record.id) ? "ok     " : "DAMAGED");
        listing += line;
        listing += record.name_length > 0 ? record.name : "(no name)";
        listing += "\n";
    }
    return true;
}

bool verify_package(const std::vector<std::uint8_t>& container, const std::vector<PackerImage>* images,
                    std::string& error) {
    SkinPackage package;
    if (!package.load(container)) {
        error = load_error_text(package.last_error());
        return false;
    }
    std::vector<int> damaged;
    // list_damaged returns true when it found nothing damaged; on false the vector holds the ids.
    if (!package.list_damaged(damaged)) {
        error = "damaged records: ";
        for (int id : damaged)
            error += package.entry_name(id) + " ";
        return false;
    }
    if (images == nullptr)
        return true;
    for (const PackerImage& image : *images) {
        std::vector<std::uint8_t> value;
        if (!package.get_value_by_name(image.name, value)) {
            error = "no record " + image.name;
            return false;
        }
        if (value != image.bytes) {
            error = "the record " + image.name + " differs from " + image.file_name;
            return false;
        }
    }
    // The loop proves that each image has its record, but not that there are no others; with
    // distinct names, equal counts rule out extra records.
    if (package.used_count() != images->size()) {
        error = "the package holds " + std::to_string(package.used_count()) + " records for " +
                std::to_string(images->size()) + " images";
        return false;
    }
    return true;
}
