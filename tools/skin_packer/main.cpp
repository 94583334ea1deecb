// skin_packer: builds the built-in skin package at build time, and lists or verifies a package.
//   skin_packer pack <image folder> <package>
//   skin_packer list <package>
//   skin_packer verify <package> [image folder]
// Exit code 0 on success, 1 on a refused input, 2 on a wrong command line.
#include "tools/lzma_direct/lzma_direct.h"
#include "tools/skin_packer/skin_packer.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

int usage() {
    std::fprintf(stderr, "usage: skin_packer pack <image folder> <package>\n"
                         "       skin_packer list <package>\n"
                         "       skin_packer verify <package> [image folder]\n");
    return 2;
}

int fail(const std::string& message) {
    std::fprintf(stderr, "skin_packer: %s\n", message.c_str());
    return 1;
}

int pack(const std::string& folder, const std::string& output) {
    std::vector<PackerImage> images;
    std::string error;
    if (!read_image_folder(folder, images, error))
        return fail(error);
    std::vector<std::uint8_t> container;
    if (!pack_images(images, container, error))
        return fail(error);
    // What is embedded must open again: check it before the build takes it.
    if (!verify_package(container, &images, error))
        return fail("the new package does not verify: " + error);
    if (!write_file_bytes(output, container))
        return fail("cannot write " + output);
    std::printf("skin_packer: %u images, %u bytes -> %s\n", static_cast<unsigned>(images.size()),
                static_cast<unsigned>(container.size()), output.c_str());
    return 0;
}

int list(const std::string& path) {
    std::vector<std::uint8_t> container;
    if (!read_file_bytes(path, container))
        return fail("cannot read " + path);
    std::string listing, error;
    if (!list_package(container, listing, error))
        return fail(error);
    std::fputs(listing.c_str(), stdout);
    return 0;
}

int verify(const std::string& path, const std::string* folder) {
    std::vector<std::uint8_t> container;
    if (!read_file_bytes(path, container))
        return fail("cannot read " + path);
    std::vector<PackerImage> images;
    std::string error;
    if (folder != nullptr && !read_image_folder(*folder, images, error))
        return fail(error);
    if (!verify_package(container, folder != nullptr ? &images : nullptr, error))
        return fail(error);
    std::printf("skin_packer: %s verifies\n", path.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    use_direct_lzma();
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "pack")
        return pack(args[1], args[2]);
    if (args.size() == 2 && args[0] == "list")
        return list(args[1]);
    if ((args.size() == 2 || args.size() == 3) && args[0] == "verify")
        return verify(args[1], args.size() == 3 ? &args[2] : nullptr);
    return usage();
}
