// The in-memory loader beside the system's own: images with one damaged header field, written to files
// and loaded by LoadLibrary in a probe process, must never be taken by ours where the system refuses them.
#include "skin/core/loader/memory_module.h"
#include "tests/skin/core/loader/test_images.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wine_path.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// One header field: where it lies in the file image and how wide it is.
struct HeaderField {
    std::string name;
    std::function<void*(std::vector<std::uint8_t>&)> at;
    unsigned width; // bytes: 2 or 4
};

std::vector<HeaderField> header_fields(std::vector<std::uint8_t>& reference) {
    std::vector<HeaderField> fields;
    auto add = [&](std::string name, auto at, unsigned width) { fields.push_back({name, at, width}); };
    add(
        "e_lfanew", [](auto& image) { return &reinterpret_cast<IMAGE_DOS_HEADER*>(image.data())->e_lfanew; },
        4);
    add(
        "NumberOfSections", [](auto& image) { return &nt_of(image)->FileHeader.NumberOfSections; }, 2);
    add(
        "SizeOfOptionalHeader", [](auto& image) { return &nt_of(image)->FileHeader.SizeOfOptionalHeader; },
        2);
    add(
        "Characteristics", [](auto& image) { return &nt_of(image)->FileHeader.Characteristics; }, 2);
    add(
        "ImageBase", [](auto& image) { return &nt_of(image)->OptionalHeader.ImageBase; }, 4);
    add(
        "SectionAlignment", [](auto& image) { return &nt_of(image)->OptionalHeader.SectionAlignment; }, 4);
    add(
        "FileAlignment", [](auto& image) { return &nt_of(image)->OptionalHeader.FileAlignment; }, 4);
    add(
        "SizeOfImage", [](auto& image) { return &nt_of(image)->OptionalHeader.SizeOfImage; }, 4);
    add(
        "SizeOfHeaders", [](auto& image) { return &nt_of(image)->OptionalHeader.SizeOfHeaders; }, 4);
    add(
        "DllCharacteristics", [](auto& image) { return &nt_of(image)->OptionalHeader.DllCharacteristics; },
        2);
    add(
        "NumberOfRvaAndSizes", [](auto& image) { return &nt_of(image)->OptionalHeader.NumberOfRvaAndSizes; },
        4);
    for (unsigned d = 0; d < IMAGE_NUMBEROF_DIRECTORY_ENTRIES; ++d) {
        const std::string n = "directory " + std::to_string(d);
        add(
            n + " address",
            [d](auto& image) { return &nt_of(image)->OptionalHeader.DataDirectory[d].VirtualAddress; }, 4);
        add(
            n + " size", [d](auto& image) { return &nt_of(image)->OptionalHeader.DataDirectory[d].Size; }, 4);
    }
    for (unsigned i = 0; i < nt_of(reference)->FileHeader.NumberOfSections; ++i) {
        const std::string n = "section " + std::to_string(i);
        add(
            n + " VirtualSize", [i](auto& image) { return &sections_of(image)[i].Misc.VirtualSize; }, 4);
        add(
            n + " VirtualAddress", [i](auto& image) { return &sections_of(image)[i].VirtualAddress; }, 4);
        add(
            n + " SizeOfRawData", [i](auto& image) { return &sections_of(image)[i].SizeOfRawData; }, 4);
        add(
            n + " PointerToRawData", [i](auto& image) { return &sections_of(image)[i].PointerToRawData; }, 4);
        add(
            n + " Characteristics", [i](auto& image) { return &sections_of(image)[i].Characteristics; }, 4);
    }
    return fields;
}

// A damaged value: a stray bit, a near miss, a round number or noise.
std::uint32_t damaged(std::uint32_t value, unsigned width, std::mt19937& random) {
    static const std::uint32_t steps[] = {1, 2, 4, 0x10, 0x100, 0x200, 0x1000, 0x10000};
    std::uint32_t result = value;
    switch (random() % 5) {
    case 0:
        result = value ^ (1u << (random() % (width * 8)));
        break;
    case 1:
        result = value + steps[random() % 8];
        break;
    case 2:
        result = value - steps[random() % 8];
        break;
    case 3:
        result = (random() % 2) ? 0 : 0xFFFFFFFF;
        break;
    default:
        result = static_cast<std::uint32_t>(random());
        break;
    }
    return width == 2 ? result & 0xFFFF : result;
}

// The system's answer for m<i>.dll, i from 0 to count - 1, in the folder (with its trailing backslash,
// which the probe's command line leaves out): loaded or not. An image that
// crashes the system's loader counts as refused, and the probe goes on after it.
std::vector<bool> system_loads(const std::string& folder, int count, int& crashes) {
    std::map<int, bool> answers;
    int next = 0;
    crashes = 0;
    while (next < count) {
        std::string command = "\"" + wine_path(SYSTEM_LOAD_PROBE_EXE) + "\" \"" +
                              folder.substr(0, folder.size() - 1) + "\" " + std::to_string(next) + " " +
                              std::to_string(count - next);
        STARTUPINFOA si{};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi{};
        if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                            &pi)) {
            ADD_FAILURE() << "the probe did not start";
            return {};
        }
        WaitForSingleObject(pi.hProcess, 120000);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
        std::istringstream lines(read_file(folder + "results.txt"));
        int index = 0, loaded = 0;
        while (lines >> index >> loaded)
            answers[index] = loaded != 0;
        const int before = next;
        while (answers.count(next))
            ++next;
        if (next < count) { // the probe died on this one
            answers[next] = false;
            ++crashes;
            ++next;
        }
        if (next == before) {
            ADD_FAILURE() << "the probe made no progress";
            return {};
        }
    }
    std::vector<bool> result;
    for (int i = 0; i < count; ++i)
        result.push_back(answers[i]);
    return result;
}

bool ours_loads(const std::vector<std::uint8_t>& image) {
    return memory_load_library(image.data(), image.size()) != nullptr;
}

std::string as_text(const std::vector<std::uint8_t>& image) {
    return std::string(image.begin(), image.end());
}

} // namespace

TEST(MemoryLoaderBesideTheSystem, RefusesEveryDamagedHeaderTheSystemRefuses) {
    TempFolder folder;
    // No entry point, so neither loader runs code from an image whose sections a damaged field moved.
    auto reference = image_at_probe_base();
    nt_of(reference)->OptionalHeader.AddressOfEntryPoint = 0;
    ASSERT_TRUE(ours_loads(reference));

    const std::vector<HeaderField> fields = header_fields(reference);
    std::mt19937 random(20240611);
    constexpr int mutants = 500;
    std::vector<std::vector<std::uint8_t>> images;
    std::vector<std::string> damage;
    for (int i = 0; i < mutants; ++i) {
        auto image = reference;
        // The first one undamaged: the system must load it, or the run compares nothing.
        if (i > 0) {
            const HeaderField& field = fields[random() % fields.size()];
            void* at = field.at(image);
            std::uint32_t value = 0;
            std::memcpy(&value, at, field.width);
            const std::uint32_t changed = damaged(value, field.width, random);
            std::memcpy(at, &changed, field.width);
            damage.push_back(field.name + " " + std::to_string(value) + " -> " + std::to_string(changed));
        } else {
            damage.push_back("none");
        }
        // A file name of its own each: the system must not hand back a module it mapped before.
        write_file(folder.path() + "m" + std::to_string(i) + ".dll", as_text(image));
        images.push_back(std::move(image));
    }
    int crashes = 0;
    const std::vector<bool> system = system_loads(folder.path(), mutants, crashes);
    ASSERT_EQ(system.size(), static_cast<std::size_t>(mutants));
    ASSERT_TRUE(system[0]) << "the undamaged image";

    int both_load = 0, both_refuse = 0, only_ours_refuses = 0, taken = 0;
    for (int i = 0; i < mutants; ++i) {
        const bool ours = ours_loads(images[i]);
        EXPECT_TRUE(range_is_free(probe_base)) << damage[i];
        if (system[i] && ours)
            ++both_load;
        else if (!system[i] && !ours)
            ++both_refuse;
        else if (system[i])
            ++only_ours_refuses;
        else {
            ++taken;
            ADD_FAILURE() << "taken though the system refuses it: " << damage[i];
        }
    }
    std::printf("%d images: %d loaded by both, %d refused by both (%d of them crash the system's loader), "
                "%d refused only by ours, %d taken by ours though the system refuses them\n",
                mutants, both_load, both_refuse, crashes, only_ours_refuses, taken);
    // Both kinds occur, or the run compares nothing.
    EXPECT_GT(both_load, mutants / 10);
    EXPECT_GT(both_refuse, mutants / 10);
}
