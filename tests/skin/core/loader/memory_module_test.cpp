// The in-memory loader on the embedded LzmaLib.dll: mapping, relocation, exports, the LZMA round trip,
// and refusal of damaged images without anything left behind.
#include "skin/core/startup/function_cast.h"
#include "embedded/lzma_lib_image.h"
#include "form/byte_array.h"
#include "skin/core/loader/lzma_module.h"
#include "skin/core/loader/memory_module.h"
#include "tests/skin/core/loader/test_images.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

namespace {

// Replaces the first occurrence of text (with its zero) by another text of at most the same length.
void patch_text(std::vector<std::uint8_t>& image, const std::string& from, const std::string& to) {
    // A longer text would run over whatever follows the name in the image. A failed assertion
    // leaves just this function, so a caller that must stop has to ask HasFatalFailure itself.
    ASSERT_LE(to.size(), from.size());
    // One character more than the length takes in the closing zero, so a longer name that merely
    // begins with the text is not matched.
    const std::string needle(from.c_str(), from.size() + 1);
    auto at = std::search(image.begin(), image.end(), needle.begin(), needle.end());
    ASSERT_NE(at, image.end()) << from;
    // Clearing the old name and its zero first keeps a shorter replacement terminated: "hid.dll"
    // over "msvcrt.dll" leaves four zeros behind it.
    std::fill(at, at + needle.size(), 0);
    std::copy(to.begin(), to.end(), at);
}

// Level 5 defaults of the LzmaLib interface.
std::vector<std::uint8_t> compress(LzmaCompressFunc entry, const std::vector<std::uint8_t>& input,
                                   std::uint8_t props[5]) {
    // The margin of a third and 128 bytes leaves room for input that grows when packed. The 31400
    // bytes of the sample get a buffer of 41994.
    std::vector<std::uint8_t> packed(input.size() + input.size() / 3 + 128);
    // Both sizes go in as capacities and come back as the lengths written, so the buffer can be
    // cut to the stream afterwards. The arguments after them are level 5, a dictionary of 16 MB,
    // lc 3, lp 0, pb 2, 32 fast bytes and one thread.
    size_t packed_size = packed.size(), props_size = 5;
    int status = entry(packed.data(), &packed_size, input.data(), input.size(), props, &props_size, 5,
                       1 << 24, 3, 0, 2, 32, 1);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(props_size, 5u);
    packed.resize(packed_size);
    return packed;
}

// The data is the same on each run, so a failure can be repeated. It joins 20000 computed bytes,
// which vary a good deal, to 200 copies of a 57-byte UTF-8 text, which pack very well.
std::vector<std::uint8_t> sample_input() {
    std::vector<std::uint8_t> input;
    // The remainder is taken before the exclusive or, and each third byte is changed by 0x5A: i =
    // 1 gives 7, while i = 3 gives 21 ^ 0x5A = 0x4F.
    for (int i = 0; i < 20000; ++i)
        input.push_back(static_cast<std::uint8_t>((i * 7 + (i >> 5)) % 251 ^ (i % 3 ? 0 : 0x5A)));
    const std::string text = "imagelist_Button imagelist_ScrollBarVThumb 添加 删除 ";
    for (int i = 0; i < 200; ++i)
        input.insert(input.end(), text.begin(), text.end());
    return input;
}

// Takes the two entries as arguments, so the same check serves the library held in the globals and
// a module a test has mapped itself. Relocated code and data are exercised by really running them.
void expect_round_trip(LzmaCompressFunc compress_entry, LzmaUncompressFunc uncompress_entry) {
    const auto input = sample_input();
    std::uint8_t props[5] = {};
    const auto packed = compress(compress_entry, input, props);
    // The first property byte packs the three model settings as (pb * 5 + lp) * 9 + lc. With 2, 0
    // and 3 that is 93, or 0x5D, which shows that the arguments arrived in the right order.
    EXPECT_EQ(props[0], 0x5D);
    EXPECT_LT(packed.size(), input.size());

    std::vector<std::uint8_t> output(input.size());
    // The uncompress entry also updates both sizes: the first becomes the bytes produced and the
    // second the bytes consumed. Comparing the second with the packed size proves that the whole
    // stream was read.
    size_t output_size = output.size(), packed_size = packed.size();
    EXPECT_EQ(uncompress_entry(output.data(), &output_size, packed.data(), &packed_size, props, 5), 0);
    EXPECT_EQ(output_size, input.size());
    EXPECT_EQ(packed_size, packed.size());
    EXPECT_EQ(output, input);
}

} // namespace

// The system's own lookup is the reference for the module handle and the addresses. HeapReAlloc is
// the telling one: on Windows kernel32 forwards it to ntdll, so the resolver has to follow the
// forwarder and must not return the address of its text.
TEST(LoaderApis, FindKernel32AndItsFunctionsWithoutTheImportTable) {
    HMODULE kernel32 = GetModuleHandleA("kernel32.dll");
    EXPECT_EQ(find_kernel32(), kernel32);
    const LoaderApis apis = resolve_loader_apis();
    ASSERT_TRUE(apis.complete());
    EXPECT_EQ(function_cast<void*>(apis.get_proc_address),
              function_cast<void*>(GetProcAddress(kernel32, "GetProcAddress")));
    EXPECT_EQ(function_cast<void*>(apis.virtual_alloc),
              function_cast<void*>(GetProcAddress(kernel32, "VirtualAlloc")));
    EXPECT_EQ(function_cast<void*>(apis.heap_realloc),
              function_cast<void*>(GetProcAddress(kernel32, "HeapReAlloc")));
}

TEST(LoaderApis, Kernel32IsRecognisedByItsWholeBaseNameInAnyCase) {
    struct Case {
        const wchar_t* name;
        bool kernel32;
    };
    // comctl32.dll and kernel33.dll have the same twelve characters in length as the right name,
    // so length alone cannot decide. kernel32.dll.mui begins with the whole name and must still
    // fail.
    const Case cases[] = {
        {L"kernel32.dll", true},
        {L"KERNEL32.DLL", true},
        {L"Kernel32.Dll", true},
        {L"comctl32.dll", false},
        {L"kernelbase.dll", false},
        {L"kernel32.dll.mui", false},
        {L"kernel32.dl", false},
        {L"user32.dll", false},
        {L"ntdll.dll", false},
        {L"kernel33.dll", false},
        {L"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(is_kernel32_name(c.name, wcslen(c.name) * sizeof(wchar_t)), c.kernel32) << c.name;
    // The length the loader records counts, not a terminator: a longer buffer with a shorter length.
    EXPECT_FALSE(is_kernel32_name(L"kernel32.dll", 11 * sizeof(wchar_t)));
    // 24 bytes is the correct length for twelve characters, so it is the null pointer that has to
    // cause the refusal here, before anything is read.
    EXPECT_FALSE(is_kernel32_name(nullptr, 24));
}

// The entries are globals filled in by load_lzma_module, so loading has to come before their use.
// A repeated load must leave them unchanged, since other code may already hold the pointers.
TEST(LzmaModule, EmbeddedLibraryMapsAndRoundTripsThroughTheEntries) {
    ASSERT_TRUE(load_lzma_module());
    ASSERT_NE(lzma_compress_entry, nullptr);
    ASSERT_NE(lzma_uncompress_entry, nullptr);
    expect_round_trip(lzma_compress_entry, lzma_uncompress_entry);

    const LzmaCompressFunc first = lzma_compress_entry;
    ASSERT_TRUE(load_lzma_module());
    EXPECT_EQ(lzma_compress_entry, first) << "a second start-up uses the library already mapped";
}

TEST(LzmaModule, DamagedStreamIsReportedNotCrashed) {
    ASSERT_TRUE(load_lzma_module());
    auto input = sample_input();
    std::uint8_t props[5] = {};
    auto packed = compress(lzma_compress_entry, input, props);
    std::vector<std::uint8_t> output(input.size());

    // Half of the stream is offered with room for the whole output, so the decoder runs out of
    // input before it is done.
    size_t output_size = output.size(), short_size = packed.size() / 2;
    EXPECT_EQ(lzma_uncompress_entry(output.data(), &output_size, packed.data(), &short_size, props, 5), 6)
        << "SZ_ERROR_INPUT_EOF";
    // A valid first property byte is below 9 * 5 * 5 = 225, so 0xFF cannot be taken apart into lc,
    // lp and pb.
    const std::uint8_t bad_props[5] = {0xFF, 0, 0, 0, 1};
    // The failed call before has written its own count into this variable, so the capacity must be
    // set again.
    output_size = output.size();
    size_t packed_size = packed.size();
    EXPECT_EQ(lzma_uncompress_entry(output.data(), &output_size, packed.data(), &packed_size, bad_props, 5),
              4)
        << "SZ_ERROR_UNSUPPORTED";
    // Sixteen bytes cannot hold the packed sample, so the compressor has to stop at the end of the
    // buffer and say so.
    std::vector<std::uint8_t> small(16);
    size_t small_size = small.size(), props_size = 5;
    EXPECT_EQ(lzma_compress_entry(small.data(), &small_size, input.data(), input.size(), props, &props_size,
                                  5, 1 << 24, 3, 0, 2, 32, 1),
              7)
        << "SZ_ERROR_OUTPUT_EOF";
}

TEST(MemoryLoader, LoadsElsewhereWhenThePreferredBaseIsTakenAndStillWorks) {
    auto image = image_at_probe_base();
    // Reserving one page is enough to block the base, because the system hands out address space
    // in units of 64 KB. No memory is committed.
    void* blocker = VirtualAlloc(reinterpret_cast<void*>(probe_base), 0x1000, MEM_RESERVE, PAGE_NOACCESS);
    ASSERT_EQ(blocker, reinterpret_cast<void*>(probe_base));
    {
        // The inner block ends the module's life before the blocker is released. The two entries
        // found below point into the mapped image and are valid no longer than the module.
        auto module = memory_load_library(image.data(), image.size());
        ASSERT_TRUE(module);
        EXPECT_NE(reinterpret_cast<std::uintptr_t>(module->base()), probe_base);
        // The mapped headers must name the real base, not the preferred one still stored in the
        // file's bytes.
        EXPECT_EQ(module->headers()->OptionalHeader.ImageBase,
                  reinterpret_cast<std::uintptr_t>(module->base()));
        EXPECT_TRUE(module->initialised());
        auto compress_entry = function_cast<LzmaCompressFunc>(memory_find_export(*module, "LzmaCompress"));
        auto uncompress_entry =
            function_cast<LzmaUncompressFunc>(memory_find_export(*module, "LzmaUncompress"));
        ASSERT_NE(compress_entry, nullptr);
        ASSERT_NE(uncompress_entry, nullptr);
        expect_round_trip(compress_entry, uncompress_entry);
    }
    VirtualFree(blocker, 0, MEM_RELEASE);
}

TEST(MemoryLoader, MapsAtThePreferredBaseWhenFreeAndReleasesOnFree) {
    auto image = image_at_probe_base();
    // Checked first, because a base already in use would send the loader elsewhere and make the
    // comparison below fail for a reason that has nothing to do with it.
    ASSERT_TRUE(range_is_free(probe_base));
    auto module = memory_load_library(image.data(), image.size());
    ASSERT_TRUE(module);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(module->base()), probe_base);

    // Protections follow the sections: code executable and not writable, the discardable relocations gone.
    for (const IMAGE_SECTION_HEADER* s = IMAGE_FIRST_SECTION(module->headers());
         s < IMAGE_FIRST_SECTION(module->headers()) + module->headers()->FileHeader.NumberOfSections; ++s) {
        // A section name fills up to eight bytes and has no closing zero when it uses them all, so
        // the length is bounded.
        const std::string name(reinterpret_cast<const char*>(s->Name),
                               strnlen(reinterpret_cast<const char*>(s->Name), 8));
        MEMORY_BASIC_INFORMATION info{};
        ASSERT_TRUE(VirtualQuery(module->base() + s->VirtualAddress, &info, sizeof info));
        if (name == ".text") {
            EXPECT_EQ(info.Protect, static_cast<DWORD>(PAGE_EXECUTE_READ));
        } else if (name == ".reloc") {
            // A discarded section gives back its memory but not its addresses: the pages are still
            // reserved as part of the image until the module is freed.
            EXPECT_EQ(info.State, static_cast<DWORD>(MEM_RESERVE));
        }
    }
    // Freeing takes over the ownership, so the module is empty after this and its base must not be
    // asked for again.
    memory_free_library(std::move(module));
    EXPECT_TRUE(range_is_free(probe_base));
}

namespace {

// A DLL laid out as its file lies, aligned at 0x200, all in one page: headers, then code, data and a
// discardable section, each 0x200 bytes of its own fill. No imports, relocations or entry point.
std::vector<std::uint8_t> sub_page_image() {
    // Four blocks of 0x200 make 0x800 bytes, half of a 4 KB page. The headers fit into the first
    // block: 64 bytes for DOS, 248 for NT and 3 * 40 for the sections make 432 of 512.
    constexpr std::uint32_t alignment = 0x200;
    std::vector<std::uint8_t> image(4 * alignment, 0);
    auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(image.data());
    dos->e_magic = IMAGE_DOS_SIGNATURE;
    dos->e_lfanew = sizeof(IMAGE_DOS_HEADER);
    IMAGE_NT_HEADERS32* nt = nt_of(image);
    nt->Signature = IMAGE_NT_SIGNATURE;
    nt->FileHeader.Machine = IMAGE_FILE_MACHINE_I386;
    nt->FileHeader.NumberOfSections = 3;
    nt->FileHeader.SizeOfOptionalHeader = sizeof(IMAGE_OPTIONAL_HEADER32);
    nt->FileHeader.Characteristics = IMAGE_FILE_EXECUTABLE_IMAGE | IMAGE_FILE_32BIT_MACHINE | IMAGE_FILE_DLL;
    IMAGE_OPTIONAL_HEADER32& opt = nt->OptionalHeader;
    opt.Magic = IMAGE_NT_OPTIONAL_HDR32_MAGIC;
    opt.ImageBase = probe_base;
    // With both alignments equal, a section's address in the image is also its offset in the file,
    // which lets the test compare the mapped bytes directly with this buffer.
    opt.SectionAlignment = opt.FileAlignment = alignment;
    opt.SizeOfImage = static_cast<DWORD>(image.size());
    opt.SizeOfHeaders = alignment;
    // All the directory entries are present but zero, as the buffer starts cleared. The entry
    // point stays 0 for the same reason, so no code of this image is run.
    opt.NumberOfRvaAndSizes = IMAGE_NUMBEROF_DIRECTORY_ENTRIES;
    const DWORD kinds[] = {
        IMAGE_SCN_CNT_CODE | IMAGE_SCN_MEM_EXECUTE | IMAGE_SCN_MEM_READ,
        IMAGE_SCN_CNT_INITIALIZED_DATA | IMAGE_SCN_MEM_READ | IMAGE_SCN_MEM_WRITE,
        IMAGE_SCN_CNT_INITIALIZED_DATA | IMAGE_SCN_MEM_READ | IMAGE_SCN_MEM_DISCARDABLE,
    };
    // Section i lies at 0x200 * (i + 1) and is filled with 0x11 * (i + 1): 0x11 at 0x200, 0x22 at
    // 0x400 and 0x33 at 0x600. Different fills would reveal sections that were swapped or copied
    // to the wrong place.
    for (unsigned i = 0; i < 3; ++i) {
        IMAGE_SECTION_HEADER& s = sections_of(image)[i];
        s.VirtualAddress = s.PointerToRawData = alignment * (i + 1);
        s.Misc.VirtualSize = s.SizeOfRawData = alignment;
        s.Characteristics = kinds[i];
        std::fill_n(image.begin() + s.PointerToRawData, alignment, static_cast<std::uint8_t>(0x11 * (i + 1)));
    }
    return image;
}

} // namespace

// Sections that share a page cannot each have their own protection: the image is mapped whole, executable
// and writable, and its discardable section stays (giving it back would take its neighbours' page too).
TEST(MemoryLoader, ImageAlignedBelowAPageIsMappedWithOneProtection) {
    auto image = sub_page_image();
    ASSERT_TRUE(range_is_free(probe_base));
    auto module = memory_load_library(image.data(), image.size());
    ASSERT_TRUE(module);
    ASSERT_EQ(reinterpret_cast<std::uintptr_t>(module->base()), probe_base);
    MEMORY_BASIC_INFORMATION info{};
    ASSERT_TRUE(VirtualQuery(module->base(), &info, sizeof info));
    // This has to hold before the comparison below, which reads the mapped bytes and would fault
    // on a page that is merely reserved.
    ASSERT_EQ(info.State, static_cast<DWORD>(MEM_COMMIT));
    EXPECT_EQ(info.Protect, static_cast<DWORD>(PAGE_EXECUTE_READWRITE));
    EXPECT_GE(info.RegionSize, image.size());
    // The headers are left out, since the loader may write to its mapped copy of them. The
    // sections need no relocation at the preferred base and must match byte for byte, the
    // discardable one included.
    const std::size_t headers = nt_of(image)->OptionalHeader.SizeOfHeaders;
    EXPECT_TRUE(std::equal(image.begin() + headers, image.end(), module->base() + headers))
        << "every section's bytes are there";
    memory_free_library(std::move(module));
    EXPECT_TRUE(range_is_free(probe_base));
}

TEST(MemoryLoader, ExportLookupMatchesWholeNamesOnly) {
    auto image = image_at_probe_base();
    auto module = memory_load_library(image.data(), image.size());
    ASSERT_TRUE(module);
    EXPECT_NE(memory_find_export(*module, "LzmaCompress"), nullptr);
    EXPECT_NE(memory_get_proc_address(*module, "LzmaUncompress"), nullptr);
    // The wrong names cover a changed last letter, a prefix, a longer name, another case, an empty
    // name and a name that is not exported. A lookup that compared just the shorter length would
    // accept some of them.
    for (const char* name : {"LzmaCompresX", "LzmaComp", "LzmaCompress2", "lzmaCompress", "", "DllMain@12"})
        EXPECT_EQ(memory_find_export(*module, name), nullptr) << name;
}

TEST(MemoryLoader, RefusesDamagedImagesLeavingNothingBehind) {
    struct Case {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> damage;
    };
    // Each damage starts from a good image and is aimed at one check of the loader. When the
    // loader gains a new check, a case here should break that rule while the others still hold.
    const Case cases[] = {
        {"empty", [](auto& image) { image.clear(); }},
        {"shorter than a DOS header", [](auto& image) { image.resize(40); }},
        {"no MZ", [](auto& image) { image[0] = 'X'; }},
        {"no PE signature",
         [](auto& image) {
             // In memory this reads 50 45 00 01, so comparing the letters alone, or even three
             // bytes, would accept it.
             nt_of(image)->Signature = 0x01004550; /* "PE" not followed by two zeros */
         }},
        {"no PE signature at all", [](auto& image) { nt_of(image)->Signature = 0x5A4D; }},
        {"NT headers past the end",
         [](auto& image) { reinterpret_cast<IMAGE_DOS_HEADER*>(image.data())->e_lfanew = 0x7FFFFFF0; }},
        {"negative NT header offset",
         [](auto& image) { reinterpret_cast<IMAGE_DOS_HEADER*>(image.data())->e_lfanew = -8; }},
        {"truncated to the headers",
         [](auto& image) { image.resize(nt_of(image)->OptionalHeader.SizeOfHeaders); }},
        {"truncated in the last section", [](auto& image) { image.resize(image.size() - 100); }},
        {"not a 32-bit image",
         [](auto& image) { nt_of(image)->OptionalHeader.Magic = IMAGE_NT_OPTIONAL_HDR64_MAGIC; }},
        {"section table past the headers",
         [](auto& image) { nt_of(image)->FileHeader.NumberOfSections = 0xFFFF; }},
        {"raw data past the end", [](auto& image) { sections_of(image)[0].PointerToRawData = 0x7FFFFF00; }},
        {"section past the size of image",
         [](auto& image) {
             // The size of the image is the first offset past its end, so the section starts
             // exactly one byte too far. This catches a bound that allows equality.
             sections_of(image)[1].VirtualAddress = nt_of(image)->OptionalHeader.SizeOfImage;
         }},
        {"section alignment not a power of two",
         [](auto& image) { nt_of(image)->OptionalHeader.SectionAlignment = 0x1100; }},
        {"section alignment below the file alignment",
         [](auto& image) { nt_of(image)->OptionalHeader.SectionAlignment = 0x100; }},
        {"no section alignment", [](auto& image) { nt_of(image)->OptionalHeader.SectionAlignment = 0; }},
        {"sections aligned below the file",
         [](auto& image) {
             // The case depends on this value: a file alignment of 0x2000 is above the section
             // alignment as long as the latter is 0x1000.
             ASSERT_EQ(nt_of(image)->OptionalHeader.SectionAlignment, 0x1000u);
             nt_of(image)->OptionalHeader.FileAlignment = 0x2000;
         }},
        {"a section off its place after the one before",
         [](auto& image) { sections_of(image)[2].VirtualAddress += 0x10; }},
        {"a section over the end of the one before",
         [](auto& image) { sections_of(image)[1].VirtualAddress -= 0x200; }},
        {"sections out of order",
         [](auto& image) { std::swap(sections_of(image)[1], sections_of(image)[2]); }},
        {"huge size of image", [](auto& image) { nt_of(image)->OptionalHeader.SizeOfImage = 0xF0000000; }},
        {"headers larger than the file",
         [](auto& image) { nt_of(image)->OptionalHeader.SizeOfHeaders = 0x7FFFFFFF; }},
        {"import directory out of range",
         [](auto& image) {
             nt_of(image)->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress =
                 0x7FFF0000;
         }},
        {"relocations out of range",
         [](auto& image) {
             nt_of(image)->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_BASERELOC].Size = 0x7FFF0000;
         }},
        {"a relocation of a kind a 32-bit image does not hold",
         [](auto& image) {
             // Preferred at the test program's own base, so the loader has to move it.
             rebase(image,
                    static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(GetModuleHandleA(nullptr))));
             const IMAGE_DATA_DIRECTORY dir =
                 nt_of(image)->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_BASERELOC];
             // A block opens with its page address and its size, four bytes each, so the first
             // entry comes 8 bytes in.
             const std::size_t first_entry = file_offset(image, dir.VirtualAddress) + 8;
             // An entry is 16 bits with its type in the top four, which lie in the upper half of
             // the second byte. The lower half belongs to the offset and is kept: 0x3123 is stored
             // as 23 31 and becomes 23 A1, type 10 at the same offset.
             image[first_entry + 1] =
                 static_cast<std::uint8_t>((image[first_entry + 1] & 0x0F) | (IMAGE_REL_BASED_DIR64 << 4));
         }},
        {"entry point out of range",
         [](auto& image) { nt_of(image)->OptionalHeader.AddressOfEntryPoint = 0x7FFFFFFF; }},
        {"too many directories",
         [](auto& image) { nt_of(image)->OptionalHeader.NumberOfRvaAndSizes = 0x1000; }},
        {"import of an unknown function", [](auto& image) { patch_text(image, "memmove", "memmovX"); }},
        {"import from a missing library", [](auto& image) { patch_text(image, "msvcrt.dll", "nosuch.dll"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto image = image_at_probe_base();
        c.damage(image);
        // An assertion that fails inside a damage function ends that function and not the test, so
        // it is asked for here. Otherwise an image left undamaged would be loaded and blamed on
        // the loader.
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(memory_load_library(image.data(), image.size()), nullptr);
        EXPECT_TRUE(range_is_free(probe_base)) << "the image memory was left reserved";
    }
}

TEST(MemoryLoader, RefusedImageFreesTheLibrariesItLoadedForImports) {
    // msvcrt's functions are looked for in a library that lacks them: it is loaded first, then freed.
    const char* library = "hid.dll"; // small, and unloaded again by FreeLibrary under Wine
    // The library must not be in the process beforehand, or finding it absent after the refusal
    // would prove nothing.
    ASSERT_EQ(GetModuleHandleA(library), nullptr);
    auto image = image_at_probe_base();
    patch_text(image, "msvcrt.dll", library);
    EXPECT_EQ(memory_load_library(image.data(), image.size()), nullptr);
    EXPECT_EQ(GetModuleHandleA(library), nullptr);
    EXPECT_TRUE(range_is_free(probe_base));
}

TEST(MemoryLoader, RefusesAnImageThatCannotMoveWhenItsBaseIsTaken) {
    auto image = image_at_probe_base();
    // The flag says that the image has no relocations, so its absolute addresses cannot be
    // corrected for another base. Refusing is the right answer even though the relocation data is
    // still in the file.
    nt_of(image)->FileHeader.Characteristics |= IMAGE_FILE_RELOCS_STRIPPED;
    void* blocker = VirtualAlloc(reinterpret_cast<void*>(probe_base), 0x10000, MEM_RESERVE, PAGE_NOACCESS);
    ASSERT_EQ(blocker, reinterpret_cast<void*>(probe_base));
    EXPECT_EQ(memory_load_library(image.data(), image.size()), nullptr);
    VirtualFree(blocker, 0, MEM_RELEASE);
}

namespace {

// Where the system hands out a region of the image's size next: a refused image that left its memory
// reserved would still hold it afterwards.
std::uintptr_t next_free_region(std::size_t size) {
    // Reserves and at once releases the region, so the address returned is a prediction and not
    // something owned. It holds as long as nothing else allocates in between, and is 0 when no
    // region is large enough.
    void* probe = VirtualAlloc(nullptr, size, MEM_RESERVE, PAGE_NOACCESS);
    if (probe)
        VirtualFree(probe, 0, MEM_RELEASE);
    return reinterpret_cast<std::uintptr_t>(probe);
}

// File offset of the first import descriptor.
std::size_t first_import_descriptor(std::vector<std::uint8_t>& image) {
    return file_offset(
        image, nt_of(image)->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress);
}

// The pointer goes into the vector's own bytes, so a write through it damages the image directly,
// and it is void once the vector is resized. It reaches the descriptor of the first imported
// library.
IMAGE_IMPORT_DESCRIPTOR* import_descriptor(std::vector<std::uint8_t>& image) {
    return reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(&image[first_import_descriptor(image)]);
}

IMAGE_BASE_RELOCATION* first_relocation_block(std::vector<std::uint8_t>& image) {
    const std::uint32_t rva =
        nt_of(image)->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_BASERELOC].VirtualAddress;
    return reinterpret_cast<IMAGE_BASE_RELOCATION*>(&image[file_offset(image, rva)]);
}

// Turns the first relocation block into one fix-up of the 32-bit word at rva, the rest of it padding. No
// entry point: the code the block fixed up must not run.
void aim_a_relocation_at(std::vector<std::uint8_t>& image, std::uint32_t rva) {
    nt_of(image)->OptionalHeader.AddressOfEntryPoint = 0;
    IMAGE_BASE_RELOCATION* block = first_relocation_block(image);
    // A block covers one 4 KB page: the page address goes here and the low 12 bits go into the
    // entry. For 0x3C, the place of e_lfanew, the page is 0 and the entry is 0x303C.
    block->VirtualAddress = rva & ~0xFFFu;
    auto* entries = reinterpret_cast<std::uint8_t*>(block + 1);
    // A zero entry has the type that means padding, so the rest of the block does nothing. Its
    // size stays as it was, which lets the loader still find the block that follows.
    std::fill(entries, entries + (block->SizeOfBlock - sizeof *block), 0);
    const std::uint16_t entry = static_cast<std::uint16_t>((IMAGE_REL_BASED_HIGHLOW << 12) | (rva & 0xFFF));
    std::memcpy(entries, &entry, sizeof entry);
}

IMAGE_EXPORT_DIRECTORY* export_directory(std::vector<std::uint8_t>& image) {
    const std::uint32_t rva =
        nt_of(image)->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT].VirtualAddress;
    return reinterpret_cast<IMAGE_EXPORT_DIRECTORY*>(&image[file_offset(image, rva)]);
}

// Loading at another base than the preferred one: the relocations, imports and entry point are all
// applied there, so damage in any of them must be refused (or, for the exports, answered with nothing),
// with nothing left behind.
TEST(MemoryLoader, RebasedDamagedImagesAreRefusedLeavingNothingBehind) {
    // Held for the whole test, so the loads below cannot use the preferred base and have to apply
    // the relocations. At the preferred base that damage could go unnoticed.
    void* blocker = VirtualAlloc(reinterpret_cast<void*>(probe_base), 0x1000, MEM_RESERVE, PAGE_NOACCESS);
    ASSERT_EQ(blocker, reinterpret_cast<void*>(probe_base));
    struct Case {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> damage;
    };
    auto reference = image_at_probe_base();
    const std::uint32_t image_size = nt_of(reference)->OptionalHeader.SizeOfImage;
    const Case cases[] = {
        {"relocation block shorter than its header",
         [](auto& image) { first_relocation_block(image)->SizeOfBlock = 4; }},
        {"relocation block longer than the directory",
         [](auto& image) { first_relocation_block(image)->SizeOfBlock = 0x7FFFFFF0; }},
        {"relocation block for a page past the image",
         [image_size](auto& image) { first_relocation_block(image)->VirtualAddress = image_size; }},
        {"relocation block at the very end of the address space",
         [](auto& image) { first_relocation_block(image)->VirtualAddress = 0xFFFFF000; }},
        {"relocation directory of size zero",
         [](auto& image) {
             nt_of(image)->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_BASERELOC].Size = 0;
         }},
        {"relocation aimed at the NT header offset",
         [](auto& image) { aim_a_relocation_at(image, offsetof(IMAGE_DOS_HEADER, e_lfanew)); }},
        {"relocation over the end of the headers",
         [](auto& image) { aim_a_relocation_at(image, nt_of(image)->OptionalHeader.SizeOfHeaders - 2); }},
        {"import name outside the image", [](auto& image) { import_descriptor(image)->Name = 0x7FFF0000; }},
        {"import address table outside the image",
         [](auto& image) { import_descriptor(image)->FirstThunk = 0x7FFF0000; }},
        {"import descriptor without an address table",
         [](auto& image) {
             // Names are then found without the address table, so clearing FirstThunk takes away
             // just the place where the resolved addresses are written.
             ASSERT_NE(import_descriptor(image)->OriginalFirstThunk, 0u)
                 << "the names come from the lookup table";
             import_descriptor(image)->FirstThunk = 0;
         }},
        {"import address table over the headers",
         [](auto& image) { import_descriptor(image)->FirstThunk = sizeof(IMAGE_DOS_HEADER); }},
        {"import lookup table outside the image",
         [](auto& image) { import_descriptor(image)->OriginalFirstThunk = 0xFFFFFFF0; }},
        {"imported name entry outside the image",
         [](auto& image) {
             // An import without a lookup table keeps its names in the address table, so that is
             // the fallback for finding the first entry.
             const std::size_t lookup = file_offset(image, import_descriptor(image)->OriginalFirstThunk
                                                               ? import_descriptor(image)->OriginalFirstThunk
                                                               : import_descriptor(image)->FirstThunk);
             // The top bit is clear, so the loader has to take this as the address of a name and
             // not as an ordinal. With the bit set it would test a different path.
             const std::uint32_t far_away = 0x7FFF0000;
             std::memcpy(&image[lookup], &far_away, 4);
         }},
        {"wrong machine type",
         [](auto& image) { nt_of(image)->FileHeader.Machine = IMAGE_FILE_MACHINE_AMD64; }},
        {"entry point that refuses the attach",
         [](auto& image) {
             // xor eax, eax; ret 12: DllMain answering FALSE.
             const std::uint8_t refuse[] = {0x31, 0xC0, 0xC2, 0x0C, 0x00};
             // The code is written over the real entry point, so the load gets through mapping,
             // relocation and imports before it fails. This is the latest refusal in the table and
             // has the most to undo. The return removes three 4-byte arguments.
             const std::size_t at = file_offset(image, nt_of(image)->OptionalHeader.AddressOfEntryPoint);
             std::memcpy(&image[at], refuse, sizeof refuse);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto image = image_at_probe_base();
        c.damage(image);
        ASSERT_FALSE(HasFatalFailure());
        // Asked for directly before the load, so the answer is still current: with the preferred
        // base blocked, the image is expected to go to this region. Checking probe_base would be
        // useless here, as the blocker holds it.
        const std::uintptr_t next = next_free_region(image_size);
        EXPECT_EQ(memory_load_library(image.data(), image.size()), nullptr);
        EXPECT_TRUE(range_is_free(next)) << "the image memory was left reserved";
    }

    // Damaged exports do not stop the load (the loader does not read them) but give no address, and
    // never a read outside the image.
    const Case exports[] = {
        {"name count that overflows",
         [](auto& image) { export_directory(image)->NumberOfNames = 0x40000001; }},
        {"function count that overflows",
         [](auto& image) { export_directory(image)->NumberOfFunctions = 0x40000001; }},
        {"name table outside the image",
         [](auto& image) { export_directory(image)->AddressOfNames = 0x7FFF0000; }},
        {"ordinal table outside the image",
         [](auto& image) { export_directory(image)->AddressOfNameOrdinals = 0xFFFFFFFE; }},
        {"function table outside the image",
         [](auto& image) { export_directory(image)->AddressOfFunctions = 0x7FFFFFFC; }},
        {"export directory outside the image",
         [](auto& image) {
             nt_of(image)->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT].VirtualAddress =
                 0x7FFF0000;
         }},
    };
    // A count of 0x40000001 four-byte entries makes 0x100000004 bytes, which wraps to 4 in 32 bits
    // and would pass a plain size check. The lookup must bound the count without that
    // multiplication going wrong.
    for (const Case& c : exports) {
        SCOPED_TRACE(c.what);
        auto image = image_at_probe_base();
        c.damage(image);
        auto module = memory_load_library(image.data(), image.size());
        if (!module) // a directory outside the image is refused outright
            continue;
        EXPECT_NE(reinterpret_cast<std::uintptr_t>(module->base()), probe_base);
        // Both names are in the undamaged image, so a null answer comes from the damaged table and
        // not from a wrong name.
        EXPECT_EQ(memory_find_export(*module, "LzmaCompress"), nullptr);
        EXPECT_EQ(memory_find_export(*module, "LzmaUncompress"), nullptr);
    }
    VirtualFree(blocker, 0, MEM_RELEASE);
}

} // namespace
