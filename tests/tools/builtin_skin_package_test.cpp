// The package the build made with the skin packer and embedded in the program.
#include "embedded/builtin_skin_package.h"
#include "skin/core/loader/lzma_module.h"
#include "skin/core/package/skin_package.h"
#include "tests/support/wine_path.h"
#include "tools/skin_packer/skin_packer.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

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
    ASSERT_GE(images.size(), 47u);
    EXPECT_TRUE(verify_package(container, &images, error)) << error;
    std::vector<std::uint8_t> value;
    EXPECT_TRUE(package.get_value_by_name("imagelist_ScrollBarVThumb", value));
    EXPECT_FALSE(value.empty());
}

} // namespace
