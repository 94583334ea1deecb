/*
 * Runs the skin packer on files written to temporary folders: the folder is read into images, the
 * images are packed into a container, and SkinPackage, verify_package or list_package then opens
 * that container. The fixture points the LZMA entries at the directly linked functions before a
 * test and again after it, because the entries outlive a single test. Refusals are recognised by a
 * part of the error text, so rewording a message in the packer can fail a test here.
 */
#include "skin/core/loader/lzma_module.h"
#include "skin/core/package/skin_package.h"
#include "tests/support/temp_folder.h"
#include "tools/lzma_direct/lzma_direct.h"
#include "tools/skin_packer/skin_packer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

const std::string png_head = std::string("\x89PNG\r\n\x1A\n", 8);
// Four bytes, of which the packer's signature check compares the first three.
const std::string jpeg_head = "\xFF\xD8\xFF\xE0";

Bytes bytes_of(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

class SkinPackerTest : public ::testing::Test {
  protected:
    void SetUp() override { use_direct_lzma(); }
    // The entries are set again even when a test stopped early with the compress entry cleared.
    // RemoveDirectoryA simply fails, and is ignored, for tests that never made sub.png; the folder
    // member still exists while this body runs.
    void TearDown() override {
        use_direct_lzma();
        RemoveDirectoryA((folder.path() + "sub.png").c_str());
    }

    void add_file(const std::string& name, const std::string& content) {
        write_file(folder.path() + name, content);
    }

    // A small skin: three pictures, one shared by two names, and files the packer passes over.
    void add_sample_skin() {
        add_file("imagelist_Button.png", png_head + "button strip");
        add_file("imagelist_FrameBorder.png", png_head + "frame");
        add_file("imagelist_Aero.jpg", jpeg_head + "aero");
        // The same bytes as imagelist_Button.png, so packing succeeds only while the store accepts
        // duplicate values.
        add_file("imagelist_Button_Hover.png", png_head + "button strip");
        add_file("README.txt", "not a picture");
        // A directory with a picture's extension: it has to be passed over by its attribute, since
        // its name would qualify.
        CreateDirectoryA((folder.path() + "sub.png").c_str(), nullptr);
    }

    // EXPECT is used because ASSERT cannot return from a function with a result; after a failure
    // the caller gets whatever the container holds and the test is already marked failed.
    Bytes pack_folder() {
        std::vector<PackerImage> images;
        std::string error;
        EXPECT_TRUE(read_image_folder(folder.path(), images, error)) << error;
        Bytes container;
        EXPECT_TRUE(pack_images(images, container, error)) << error;
        return container;
    }

    TempFolder folder;
};

TEST_F(SkinPackerTest, PackageHoldsEveryImageByName) {
    add_sample_skin();
    for (const bool with_lzma : {true, false}) {
        SCOPED_TRACE(with_lzma ? "compressed" : "plain");
        if (!with_lzma)
            lzma_compress_entry = nullptr;
        // With the compress entry null the package is expected to come out plain. The entry is put
        // back straight after packing, so only the packing runs without it.
        const Bytes container = pack_folder();
        use_direct_lzma();

        SkinPackage package;
        ASSERT_TRUE(package.load(container)); // no key: the default key hash
        EXPECT_EQ(package.header().compressed, with_lzma ? 1u : 0u);
        if (with_lzma) {
            // LZMA packs its parameters into this byte as (pb * 5 + lp) * 9 + lc: 0x5D is 93 = (2
            // * 5 + 0) * 9 + 3, so lc 3, lp 0 and pb 2.
            EXPECT_EQ(package.header().lzma_properties[0], 0x5D);
        }
        EXPECT_EQ(package.used_count(), 4u);
        EXPECT_EQ(package.store_name(), "Quillon skin");
        const struct {
            const char* name;
            std::string content;
        } expected[] = {
            {"imagelist_Aero", jpeg_head + "aero"},
            {"imagelist_Button", png_head + "button strip"},
            {"imagelist_Button_Hover", png_head + "button strip"},
            {"imagelist_FrameBorder", png_head + "frame"},
        };
        // The rows must stay in byte order of the names, because the index gives the expected id:
        // imagelist_Button_Hover is at index 2 and must have id 3.
        for (std::size_t i = 0; i < std::size(expected); ++i) {
            Bytes value;
            EXPECT_TRUE(package.get_value_by_name(expected[i].name, value)) << expected[i].name;
            EXPECT_EQ(value, bytes_of(expected[i].content)) << expected[i].name;
            // Ids follow the sorted names.
            EXPECT_EQ(package.find_by_name(expected[i].name), static_cast<int>(i + 1));
        }
        // Ids start at 1, so 0 means that no record was found.
        EXPECT_EQ(package.find_by_name("README"), 0);
        EXPECT_EQ(package.find_by_name("sub"), 0);
    }
}

TEST_F(SkinPackerTest, SameFolderSameBytes) {
    add_sample_skin();
    // Each call reads the folder again and fills a new store, so a dependence on earlier state
    // would show as a difference.
    EXPECT_EQ(pack_folder(), pack_folder());
}

TEST_F(SkinPackerTest, RefusedInputs) {
    // The first three cases pass read_image_folder and are refused by pack_images; the last two
    // already fail the signature check while reading. The fake.png content begins like a GIF,
    // which shows that the bytes are held against the file's own extension.
    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;
        std::string message_part;
    } cases[] = {
        {"an empty folder", {}, "no images"},
        {"names whose hashes collide",
         {{"Ab.png", png_head + "1"}, {"`a.png", png_head + "2"}},
         "same name hash"},
        {"two files of one record name",
         {{"x.png", png_head + "1"}, {"x.jpg", jpeg_head + "2"}},
         "two files"},
        {"a file that is not its kind", {{"fake.png", "GIF89a..."}}, "not the image"},
        {"an empty picture", {{"empty.bmp", ""}}, "not the image"},
    };
    for (const auto& c : cases) {
        // A folder per case, so that no file of an earlier case takes part in the next.
        TempFolder own;
        for (const auto& [name, content] : c.files)
            write_file(own.path() + name, content);
        std::vector<PackerImage> images;
        std::string error;
        bool refused = !read_image_folder(own.path(), images, error);
        if (!refused) {
            Bytes container;
            refused = !pack_images(images, container, error);
            EXPECT_TRUE(container.empty()) << c.what;
        }
        EXPECT_TRUE(refused) << c.what;
        EXPECT_NE(error.find(c.message_part), std::string::npos) << c.what << ": " << error;
    }
    std::vector<PackerImage> images;
    std::string error;
    EXPECT_FALSE(read_image_folder(folder.path() + "missing", images, error));
}

TEST_F(SkinPackerTest, VerifyAndList) {
    add_sample_skin();
    const Bytes container = pack_folder();
    std::vector<PackerImage> images;
    std::string error;
    ASSERT_TRUE(read_image_folder(folder.path(), images, error));
    EXPECT_TRUE(verify_package(container, &images, error)) << error;
    EXPECT_TRUE(verify_package(container, nullptr, error)) << error;

    std::vector<PackerImage> changed = images;
    // In name order index 1 is imagelist_Button. Its record is still found, so the comparison of
    // bytes has to catch the extra one.
    changed[1].bytes.push_back('!');
    EXPECT_FALSE(verify_package(container, &changed, error));
    EXPECT_NE(error.find("differs"), std::string::npos) << error;
    // The three images left all match their records; only the count, 4 records for 3 images, gives
    // the difference away.
    std::vector<PackerImage> fewer(images.begin(), images.end() - 1);
    EXPECT_FALSE(verify_package(container, &fewer, error));
    std::vector<PackerImage> more = images;
    more.push_back({"imagelist_New", "imagelist_New.png", bytes_of(png_head)});
    EXPECT_FALSE(verify_package(container, &more, error));
    EXPECT_NE(error.find("imagelist_New"), std::string::npos) << error;

    Bytes damaged = container;
    // One flipped bit is expected to stop the load itself, hence the store error in the message
    // and not a list of damaged records.
    damaged[damaged.size() / 2] ^= 0x40;
    EXPECT_FALSE(verify_package(damaged, nullptr, error));
    EXPECT_NE(error.find("store error 22"), std::string::npos) << error;

    std::string listing;
    ASSERT_TRUE(list_package(container, listing, error));
    // Four images do not raise the capacity, so the listing shows the store's default.
    EXPECT_NE(listing.find("4 of 4096 records"), std::string::npos) << listing;
    EXPECT_NE(listing.find("imagelist_FrameBorder"), std::string::npos) << listing;
    EXPECT_EQ(listing.find("DAMAGED"), std::string::npos) << listing;
}

TEST_F(SkinPackerTest, WritesWholeFilesOnly) {
    const std::string path = folder.path() + "out.kvr";
    EXPECT_TRUE(write_file_bytes(path, Bytes{1, 2, 3}));
    Bytes back;
    EXPECT_TRUE(read_file_bytes(path, back));
    EXPECT_EQ(back, (Bytes{1, 2, 3}));
    EXPECT_FALSE(write_file_bytes(folder.path() + "no\\such\\folder\\out.kvr", Bytes{1}));
    EXPECT_FALSE(read_file_bytes(folder.path() + "missing.kvr", back));
    // The vector still held 1, 2, 3 from the read above, so this shows that a failed read empties
    // it.
    EXPECT_TRUE(back.empty());
}

} // namespace
