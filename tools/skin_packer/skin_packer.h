#pragma once
// The skin packer's work, apart from its command line: a folder of named images becomes one skin
// package (SkinPackage::add and SkinPackage::save, so the format has one implementation), and a
// package can be listed and verified.
#include <cstdint>
#include <string>
#include <vector>

// One image file: its record name is the file name without the extension.
struct PackerImage {
    std::string name;
    std::string file_name;
    std::vector<std::uint8_t> bytes;
};

// Every .png, .jpg, .jpeg, .bmp and .gif file of folder, sorted by record name (byte order), so that
// the same folder always gives the same package. Other files are passed over. False with error when
// the folder cannot be read or a file is not the image its extension says.
bool read_image_folder(const std::string& folder, std::vector<PackerImage>& images, std::string& error);

// The package of images, saved with the default key hash. Refuses an empty set, two files with one
// record name, and two names with one name hash (lookups compare hashes only).
bool pack_images(const std::vector<PackerImage>& images, std::vector<std::uint8_t>& container,
                 std::string& error);

// A line per record (id, name, length, intact) under a line about the container.
bool list_package(const std::vector<std::uint8_t>& container, std::string& listing, std::string& error);

// The package opens without a key and every record matches its hash; with images given, it also holds
// exactly those records, byte for byte.
bool verify_package(const std::vector<std::uint8_t>& container, const std::vector<PackerImage>* images,
                    std::string& error);

bool read_file_bytes(const std::string& path, std::vector<std::uint8_t>& bytes);
// Writes through a temporary file, so a failed run never leaves a partial package behind.
bool write_file_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
