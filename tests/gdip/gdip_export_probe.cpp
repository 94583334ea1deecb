// Export probe: looks up every GDI+ flat function the wrappers import (and the ones they resolve at run
// time) in this machine's gdiplus.dll and reports the missing ones and the exports that are only
// aborting stubs; then calls each other one once with all-zero arguments in a child process to find
// those that only answer NotImplemented (6), where a real function refuses the null arguments. It fails
// when an imported function is missing or only a stub, since such an import stops the program from
// loading or ends it when called, when a run-time one is imported after all, and when a missing, stubbed
// or NotImplemented function is not one of the known gaps listed below.
//
// The probe does not link the wrappers, so it runs even where an import is missing.

#include "gdip/base/gdip_object.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

struct FlatCall {
    const char* name;
    int argument_bytes;
};

const FlatCall kImported[] = {
#include "gdip_flat_calls.inc"
};

// Bytes a stdcall function pops (the "@N" of its decorated name), read from its prototype's type alone:
// naming a late-bound function inside decltype references no symbol, so no configuration links one.
template <class F> struct ArgumentBytes;
template <class... P> struct ArgumentBytes<Gdiplus::GpStatus WINGDIPAPI(P...)> {
    static constexpr int value = static_cast<int>((0 + ... + ((sizeof(P) + 3) / 4 * 4)));
};
template <class F> constexpr int argument_bytes = ArgumentBytes<F>::value;
static_assert(argument_bytes<decltype(Gdiplus::DllExports::GdipCreatePen1)> == 16,
              "GdipCreatePen1@16: ARGB, REAL, GpUnit, GpPen**");

// Argument sizes of the run-time functions (not in the import list).
using namespace Gdiplus::DllExports;
const std::map<std::string, int> kLateBoundArgumentBytes = {
    {"GdipFontCollectionEnumerable", argument_bytes<decltype(GdipFontCollectionEnumerable)>},
    {"GdipFontCollectionEnumerate", argument_bytes<decltype(GdipFontCollectionEnumerate)>},
    {"GdipSetImageAttributesICMMode", argument_bytes<decltype(GdipSetImageAttributesICMMode)>},
    {"GdipSetPenUnit", argument_bytes<decltype(GdipSetPenUnit)>},
    {"GdipBitmapApplyEffect", argument_bytes<decltype(GdipBitmapApplyEffect)>},
    {"GdipGetEncoderParameterList", argument_bytes<decltype(GdipGetEncoderParameterList)>},
    {"GdipEnumerateMetafileDestPoint", argument_bytes<decltype(GdipEnumerateMetafileDestPoint)>},
    {"GdipEnumerateMetafileDestPointI", argument_bytes<decltype(GdipEnumerateMetafileDestPointI)>},
    {"GdipEnumerateMetafileDestPoints", argument_bytes<decltype(GdipEnumerateMetafileDestPoints)>},
    {"GdipEnumerateMetafileDestPointsI", argument_bytes<decltype(GdipEnumerateMetafileDestPointsI)>},
    {"GdipEnumerateMetafileDestRect", argument_bytes<decltype(GdipEnumerateMetafileDestRect)>},
    {"GdipEnumerateMetafileDestRectI", argument_bytes<decltype(GdipEnumerateMetafileDestRectI)>},
    {"GdipEnumerateMetafileSrcRectDestPoint",
     argument_bytes<decltype(GdipEnumerateMetafileSrcRectDestPoint)>},
    {"GdipEnumerateMetafileSrcRectDestPointI",
     argument_bytes<decltype(GdipEnumerateMetafileSrcRectDestPointI)>},
    {"GdipEnumerateMetafileSrcRectDestPoints",
     argument_bytes<decltype(GdipEnumerateMetafileSrcRectDestPoints)>},
    {"GdipEnumerateMetafileSrcRectDestPointsI",
     argument_bytes<decltype(GdipEnumerateMetafileSrcRectDestPointsI)>},
    {"GdipEnumerateMetafileSrcRectDestRect", argument_bytes<decltype(GdipEnumerateMetafileSrcRectDestRect)>},
    {"GdipEnumerateMetafileSrcRectDestRectI",
     argument_bytes<decltype(GdipEnumerateMetafileSrcRectDestRectI)>},
};

// What Wine 8's gdiplus.dll lacks, known and handled: the wrappers resolve the first two lists at run time
// and report NotImplemented for them; the third answers NotImplemented itself. A gap outside these lists
// (a new machine's gdiplus.dll, a new flat call in the wrappers) fails the probe; a listed one that works
// here is fine.
const std::set<std::string> kKnownNotExported = {
    "GdipFontCollectionEnumerable", "GdipFontCollectionEnumerate", "GdipSetImageAttributesICMMode"};
const std::set<std::string> kKnownAbortingStubs = {
    "GdipSetPenUnit",
    "GdipGetEncoderParameterList",
    "GdipEnumerateMetafileDestPoints",
    "GdipEnumerateMetafileDestPointsI",
    "GdipEnumerateMetafileSrcRectDestPoint",
    "GdipEnumerateMetafileSrcRectDestPointI",
    "GdipEnumerateMetafileSrcRectDestPointsI",
};
const std::set<std::string> kKnownNotImplemented = {
    "GdipComment",
    "GdipSetImageAttributesOutputChannel",
    "GdipSetImageAttributesOutputChannelColorProfile",
    "GdipSetImageAttributesThreshold",
    "GdipSetImageAttributesToIdentity",
    "GdipWarpPath",
    "GdipWindingModeOutline",
    "GdipBitmapApplyEffect",
};

// The names of a list that a known-gap list does not hold.
std::vector<std::string> unexpected(const std::vector<std::string>& found,
                                    const std::set<std::string>& known) {
    std::vector<std::string> out;
    for (const std::string& name : found)
        if (!known.count(name))
            out.push_back(name);
    return out;
}

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names)
        out += (out.empty() ? "" : ", ") + name;
    return out;
}

// Not status-returning, or harmful to call blindly.
const std::set<std::string> kNotProbedByCalling = {"GdipAlloc", "GdipFree", "GdipCreateHalftonePalette"};

std::vector<FlatCall> everything_probed() {
    std::vector<FlatCall> calls(std::begin(kImported), std::end(kImported));
    for (const auto& [name, bytes] : kLateBoundArgumentBytes)
        calls.push_back({name.c_str(), bytes});
    return calls;
}

HMODULE gdiplus() {
    static HMODULE module = LoadLibraryA("gdiplus.dll");
    return module;
}

// ---- calling with zero arguments ----

using Zero = uintptr_t;
template <size_t... I> Gdiplus::GpStatus call_with_zeros(FARPROC f, std::index_sequence<I...>) {
    using Fn = Gdiplus::GpStatus(WINAPI*)(decltype((void)I, Zero{})...);
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(f))(((void)I, Zero{0})...);
}
template <size_t... N> Gdiplus::GpStatus call_by_arity(FARPROC f, int arity, std::index_sequence<N...>) {
    using Caller = Gdiplus::GpStatus (*)(FARPROC);
    static const Caller callers[] = {
        [](FARPROC fn) { return call_with_zeros(fn, std::make_index_sequence<N>{}); }...};
    return callers[arity](f);
}
constexpr int kMaxArity = 16;

void append_line(const char* out, size_t index, int status) {
    if (FILE* file = std::fopen(out, "a")) {
        std::fprintf(file, "%u %d\n", static_cast<unsigned>(index), status);
        std::fclose(file);
    }
}

// Child mode: calls the functions from index `first` on. Each call is logged as "index -1" before and
// "index status" after it, so a call that brings the process down stays at -1.
int run_calls(size_t first, const char* out) {
    using Startup = Gdiplus::Status(WINAPI*)(ULONG_PTR*, const Gdiplus::GdiplusStartupInput*,
                                             Gdiplus::GdiplusStartupOutput*);
    auto startup =
        reinterpret_cast<Startup>(reinterpret_cast<void*>(GetProcAddress(gdiplus(), "GdiplusStartup")));
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartupInput input;
    if (!startup || startup(&token, &input, nullptr) != Gdiplus::Ok)
        return 2;
    const std::vector<FlatCall> calls = everything_probed();
    for (size_t i = first; i < calls.size(); ++i) {
        FARPROC f = GetProcAddress(gdiplus(), calls[i].name);
        const int arity = calls[i].argument_bytes / 4;
        if (!f || is_unimplemented_stub(reinterpret_cast<const void*>(f)) ||
            kNotProbedByCalling.count(calls[i].name) || arity > kMaxArity)
            continue;
        append_line(out, i, -1);
        append_line(out, i, call_by_arity(f, arity, std::make_index_sequence<kMaxArity + 1>{}));
    }
    return 0;
}

std::string own_path() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return path;
}

// Runs the child from `first`; returns its exit code (a crash gives a non-zero one).
DWORD run_child(size_t first, const std::string& out) {
    std::string command =
        "\"" + own_path() + "\" --call-with-zeros " + std::to_string(first) + " \"" + out + "\"";
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return static_cast<DWORD>(-1);
    DWORD code = static_cast<DWORD>(-2);
    if (WaitForSingleObject(pi.hProcess, 60000) == WAIT_TIMEOUT)
        TerminateProcess(pi.hProcess, code); // our own child, hung in a call
    else
        GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return code;
}

// Index -> status for every call made; a call that brought its child down maps to -1, and the next
// child goes on after it.
std::map<size_t, int> call_everything_in_children(size_t total) {
    char dir[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, dir);
    const std::string out =
        std::string(dir) + "quillon_gdip_probe_" + std::to_string(GetCurrentProcessId()) + ".txt";
    DeleteFileA(out.c_str());
    std::map<size_t, int> results;
    size_t next = 0;
    for (int attempt = 0; next < total && attempt < 64; ++attempt) {
        const DWORD code = run_child(next, out);
        if (FILE* file = std::fopen(out.c_str(), "r")) {
            unsigned index = 0;
            int status = 0;
            while (std::fscanf(file, "%u %d", &index, &status) == 2)
                results[index] = status;
            std::fclose(file);
        }
        if (code == 0)
            break;
        size_t crashed = total;
        for (const auto& [index, status] : results)
            if (index >= next && status == -1)
                crashed = index;
        if (crashed == total)
            break; // the child failed before calling anything
        next = crashed + 1;
    }
    DeleteFileA(out.c_str());
    return results;
}

bool is_late_bound(const std::string& name) {
    for (const char* late : kLateBoundGdiplusFunctions)
        if (name == late)
            return true;
    return false;
}

TEST(GdipExportProbe, EveryFlatFunctionTheWrappersCallIsExportedOrResolvedAtRunTime) {
    ASSERT_NE(gdiplus(), nullptr);
    ASSERT_GT(std::size(kImported), 100u) << "the import list was not generated";
    std::vector<std::string> missing_imports, missing_late, late_but_imported;
    for (const FlatCall& call : kImported) {
        if (is_late_bound(call.name))
            late_but_imported.push_back(call.name);
        if (!GetProcAddress(gdiplus(), call.name))
            missing_imports.push_back(call.name);
    }
    std::vector<std::string> stub_imports, stub_late;
    for (const FlatCall& call : kImported)
        if (is_unimplemented_stub(reinterpret_cast<const void*>(GetProcAddress(gdiplus(), call.name))))
            stub_imports.push_back(call.name);
    for (const char* late : kLateBoundGdiplusFunctions) {
        EXPECT_TRUE(kLateBoundArgumentBytes.count(late)) << late << ": argument size unknown to the probe";
        FARPROC f = GetProcAddress(gdiplus(), late);
        if (!f)
            missing_late.push_back(late);
        else if (is_unimplemented_stub(reinterpret_cast<const void*>(f)))
            stub_late.push_back(late);
    }
    std::printf("gdiplus.dll: %u imported flat functions checked\n",
                static_cast<unsigned>(std::size(kImported)));
    for (const std::string& name : missing_late)
        std::printf("  not exported, resolved at run time (reports NotImplemented): %s\n", name.c_str());
    for (const std::string& name : stub_late)
        std::printf("  only a stub, resolved at run time (reports NotImplemented): %s\n", name.c_str());
    for (const std::string& name : stub_imports)
        std::printf("  only a stub that aborts when called, imported (do not call it here): %s\n",
                    name.c_str());
    for (const std::string& name : missing_imports)
        std::printf("  NOT EXPORTED, imported (the program cannot load here): %s\n", name.c_str());
    EXPECT_TRUE(missing_imports.empty()) << joined(missing_imports);
    EXPECT_TRUE(stub_imports.empty())
        << "imported stubs end the process when called: " << joined(stub_imports);
    EXPECT_TRUE(late_but_imported.empty())
        << "imported although it must be resolved at run time: " << joined(late_but_imported);
    EXPECT_TRUE(unexpected(missing_late, kKnownNotExported).empty())
        << "not exported, not a known gap: " << joined(unexpected(missing_late, kKnownNotExported));
    EXPECT_TRUE(unexpected(stub_late, kKnownAbortingStubs).empty())
        << "only a stub, not a known gap: " << joined(unexpected(stub_late, kKnownAbortingStubs));
}

TEST(GdipExportProbe, FunctionsThatOnlyAnswerNotImplementedAreKnownGaps) {
    const std::vector<FlatCall> calls = everything_probed();
    const std::map<size_t, int> results = call_everything_in_children(calls.size());
    ASSERT_FALSE(results.empty()) << "the calling child recorded nothing";
    std::vector<std::string> not_implemented, aborted;
    for (const auto& [index, status] : results) {
        if (status == Gdiplus::NotImplemented)
            not_implemented.push_back(calls[index].name);
        else if (status == -1)
            aborted.push_back(calls[index].name); // a real function that does not check for nulls
    }
    std::printf("called with zero arguments: %u\n", static_cast<unsigned>(results.size()));
    for (const std::string& name : not_implemented)
        std::printf("  NotImplemented: %s\n", name.c_str());
    for (const std::string& name : aborted)
        std::printf("  crashed on null arguments (implemented, unchecked): %s\n", name.c_str());
    // A real function refuses null arguments; most of the list must answer that way.
    EXPECT_GT(results.size(), calls.size() / 2);
    EXPECT_TRUE(unexpected(not_implemented, kKnownNotImplemented).empty())
        << "NotImplemented, not a known gap: " << joined(unexpected(not_implemented, kKnownNotImplemented));
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--call-with-zeros")
        return run_calls(static_cast<size_t>(std::strtoul(argv[2], nullptr, 10)), argv[3]);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
