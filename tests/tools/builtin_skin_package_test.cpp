// The package the build made with the skin packer and embedded in the program.
#include "embedded/builtin_skin_package.h"
#include "skin/core/loader/lzma_module.h"
#include "skin/core/package/skin_package.h"
#include "tests/support/wine_path.h"
#include "tools/skin_packer/skin_packer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <sstream>

namespace {

// The entry names of the skin's geometry table: the first field of every row after the header.
std::set<std::string> table_entries() {
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(read_file_bytes(wine_path(QUILLON_SKIN_IMAGE_DIR "/imagelists.csv"), bytes));
    std::stringstream in(std::string(bytes.begin(), bytes.end()));
    std::set<std::string> names;
    bool header = true;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#' || line[0] == '\r')
            continue;
        if (header) {
            header = false;
            continue;
        }
        names.insert(line.substr(0, line.find(',')));
    }
    return names;
}

std::vector<std::uint8_t> embedded_package() {
    std::uint32_t marker, length;
    std::memcpy(&marker, builtin_skin_package, 4);
    std::memcpy(&length, builtin_skin_package + 4, 4);
    EXPECT_EQ(marker, 1u);
    EXPECT_EQ(length, builtin_skin_package_size);
    return std::vector<std::uint8_t>(builtin_skin_package + 8, builtin_skin_package + 8 + length);
}

TEST(BuiltinSkinPackage, HoldsEverySkinImageByteForByte) {
    // Opened the way the program opens it: through the memory-loaded library, without a key.
    ASSERT_TRUE(load_lzma_module());
    const std::vector<std::uint8_t> container = embedded_package();
    SkinPackage package;
    ASSERT_TRUE(package.load(container)) << static_cast<int>(package.last_error());
    EXPECT_FALSE(package.has_custom_key());
    EXPECT_EQ(package.header().compressed, 1u);
    EXPECT_EQ(package.header().lzma_properties[0], 0x5D);

    std::vector<PackerImage> images;
    std::string error;
    ASSERT_TRUE(read_image_folder(wine_path(QUILLON_SKIN_IMAGE_DIR), images, error)) << error;
    EXPECT_TRUE(verify_package(container, &images, error)) << error;

    // Every list the table names is in the package, as the very file the generator committed.
    const std::set<std::string> entries = table_entries();
    EXPECT_EQ(entries.size(), 56u);
    std::set<std::string> packed;
    for (const PackerImage& image : images)
        packed.insert(image.name);
    for (const std::string& name : entries) {
        SCOPED_TRACE(name);
        EXPECT_EQ(packed.count(name), 1u);
        std::vector<std::uint8_t> value, file;
        ASSERT_TRUE(package.get_value_by_name(name, value));
        ASSERT_TRUE(
            read_file_bytes(wine_path(std::string(QUILLON_SKIN_IMAGE_DIR "/") + name + ".png"), file));
        EXPECT_EQ(value, file);
    }
}

} // namespace
