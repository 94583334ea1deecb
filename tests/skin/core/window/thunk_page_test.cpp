// Generated thunks: exact bytes, and real calls through them with the registers and stack checked.
#include "skin/core/package/default_key_hash.h"
#include "skin/core/window/thunk_page.h"

#include <gtest/gtest.h>

#include <cstring>

// Filled by probe_call: the stack pointer before the arguments were pushed, and after the call returned
// esp, ebx, esi, edi, ebp, ecx, edx.
extern "C" std::uint32_t probe_frame;
// C linkage keeps the symbol name predictable: the assembly below refers to it as _probe_regs,
// with the underscore that 32-bit Windows puts in front.
extern "C" std::uint32_t probe_regs[7];
std::uint32_t probe_frame;
std::uint32_t probe_regs[7];

// Calls code with n dword arguments pushed last first, as a stdcall caller does, while ebx, esi, edi,
// ebp, ecx and edx hold sentinels; returns EAX.
extern "C" std::uint32_t probe_call(const void* code, const std::uint32_t* args, std::uint32_t n);
// Four saved registers and the return address take 20 bytes, so code is at 20(%esp), args at 24
// and n at 28. The loop pushes args[n-1] down to args[0]; for n = 2 that is args[1], then args[0].
// EAX carries the target, so it gets no sentinel, and afterwards it still holds the result. The
// stack pointer is recorded first and then reloaded from _probe_frame, so the saved registers pop
// correctly even if the called code left the stack unbalanced. The statics make this unsuitable
// for nested calls.
asm(R"(
    .text
    .globl _probe_call
_probe_call:
    pushl %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    movl %esp, _probe_frame
    movl 20(%esp), %eax
    movl 24(%esp), %edx
    movl 28(%esp), %ecx
1:  testl %ecx, %ecx
    jz 2f
    pushl -4(%edx,%ecx,4)
    decl %ecx
    jmp 1b
2:  movl $0x11111111, %ebx
    movl $0x22222222, %esi
    movl $0x33333333, %edi
    movl $0x44444444, %ebp
    movl $0x55555555, %ecx
    movl $0x66666666, %edx
    call *%eax
    movl %esp, _probe_regs
    movl %ebx, _probe_regs+4
    movl %esi, _probe_regs+8
    movl %edi, _probe_regs+12
    movl %ebp, _probe_regs+16
    movl %ecx, _probe_regs+20
    movl %edx, _probe_regs+24
    movl _probe_frame, %esp
    popl %edi
    popl %esi
    popl %ebx
    popl %ebp
    ret
)");

// A stdcall target of four arguments that clobbers every register the thunk saves (ebp, which the
// thunk's own frame needs, is kept as the calling convention demands), then
// returns cell + a1 - a4 and pops its five arguments.
extern "C" std::uint32_t __stdcall clobbering_target(const void* cell, std::uint32_t a1, std::uint32_t a2,
                                                     std::uint32_t a3, std::uint32_t a4);
// On entry the return address is at 0(%esp), the cell at 4, a1 at 8 and a4 at 20. Five dwords make
// the 20 bytes in both the decorated name and the ret.
asm(R"(
    .text
    .globl _clobbering_target@20
_clobbering_target@20:
    movl 4(%esp), %eax
    addl 8(%esp), %eax
    subl 20(%esp), %eax
    movl $0xDEAD0001, %ebx
    movl $0xDEAD0002, %esi
    movl $0xDEAD0003, %edi
    movl $0xDEAD0004, %ecx
    movl $0xDEAD0005, %edx
    ret $20
)");

namespace {

// Shared by the recording targets. Reset it before a call, since a target with fewer arguments
// leaves the later slots untouched and calls keeps counting.
struct Seen {
    const void* cell = nullptr;
    std::uint32_t args[5] = {};
    int calls = 0;
};
Seen seen;

// A stdcall target of the cell and n arguments: records them and returns a value made of the first.
template <typename... Args>
std::uint32_t __attribute__((stdcall)) recording_target(const void* cell, Args... args) {
    seen.cell = cell;
    // The leading zero keeps the array non-empty when there are no arguments and shifts the first
    // argument to index 1.
    const std::uint32_t values[] = {0u, static_cast<std::uint32_t>(args)...};
    std::memcpy(seen.args, values + 1, sizeof...(Args) * sizeof(std::uint32_t));
    ++seen.calls;
    // With a first argument of 7 the result is 0xC0DE0007; with no arguments index 0 is used and
    // it is 0xC0DE0000.
    return 0xC0DE0000u + values[sizeof...(Args) > 0 ? 1 : 0];
}
using U = std::uint32_t;
// The targets for zero to five arguments.
void* const recording_targets[6] = {reinterpret_cast<void*>(&recording_target<>),
                                    reinterpret_cast<void*>(&recording_target<U>),
                                    reinterpret_cast<void*>(&recording_target<U, U>),
                                    reinterpret_cast<void*>(&recording_target<U, U, U>),
                                    reinterpret_cast<void*>(&recording_target<U, U, U, U>),
                                    reinterpret_cast<void*>(&recording_target<U, U, U, U, U>)};

// A cdecl target pops nothing: the thunk still puts the stack pointer back from its frame.
std::uint32_t __cdecl cdecl_target(const void*, std::uint32_t a1, std::uint32_t, std::uint32_t,
                                   std::uint32_t) {
    // Argument 41 gives 42, enough to show that the first argument arrived and that EAX survived
    // the return.
    return a1 + 1;
}

std::uint32_t __stdcall window_proc_like(const void* cell, std::uint32_t hwnd, std::uint32_t msg,
                                         std::uint32_t wparam, std::uint32_t lparam) {
    seen.cell = cell;
    seen.args[0] = hwnd;
    seen.args[1] = msg;
    seen.args[2] = wparam;
    seen.args[3] = lparam;
    ++seen.calls;
    // Depends on the message alone and differs from what the recording targets return, so the
    // result tells which target ran.
    return msg * 2 + 1;
}

// Lowest byte first, as x86 stores it: 0x12345678 becomes 78 56 34 12.
std::vector<std::uint8_t> le32(std::uint32_t v) {
    return {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24)};
}

std::uint32_t word_of(const void* p) {
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(p));
}

// Expected thunk bytes, assembled independently of the generator from the instruction table.
std::vector<std::uint8_t> expected_thunk(unsigned n, std::uint32_t cell, std::uint32_t method) {
    // The fixed parts add up to 28 bytes, each argument adds 3, and the return takes 3 bytes, or 1
    // without arguments. That gives 31 + 3n, or 29 for n = 0.
    std::vector<std::uint8_t> b = {0x55, 0x8B, 0xEC, 0xFC, 0x53, 0x51, 0x52, 0x56, 0x57};
    // Arguments are pushed last first. The first one lies 8 bytes above the frame pointer, past
    // the saved EBP and the return address, so for n = 4 the offsets run 0x14, 0x10, 0x0C, 0x08.
    for (unsigned i = 1; i <= n; ++i)
        b.insert(b.end(), {0xFF, 0x75, std::uint8_t((n - i + 2) * 4)});
    b.push_back(0x68);
    auto c = le32(cell);
    b.insert(b.end(), c.begin(), c.end());
    b.insert(b.end(), {0xFF, 0x15});
    // This is the address of the cell that holds the target, not the target itself, so the call
    // goes through memory.
    auto m = le32(method);
    b.insert(b.end(), m.begin(), m.end());
    b.insert(b.end(), {0x5F, 0x5E, 0x5A, 0x59, 0x5B, 0x8B, 0xE5, 0x5D});
    // A stdcall callee removes its caller's arguments, n * 4 bytes; the cell that the thunk adds
    // is not part of that count.
    if (n > 0)
        b.insert(b.end(), {0xC2, std::uint8_t(n * 4), 0x00});
    else
        b.push_back(0xC3);
    return b;
}

// The thunks embed the addresses of object and method, so both are members that last for the whole
// test. Each test gets its own page and a cleared record.
class ThunkCall : public ::testing::Test {
  protected:
    void SetUp() override {
        page = ThunkPage::allocate(skin_window_owner_id);
        ASSERT_TRUE(page);
        seen = Seen{};
    }
    // The callee-saved registers and ecx/edx hold the sentinels, and the stack is back where it was.
    void expect_registers_and_stack_kept() {
        // probe_frame was taken before the arguments were pushed, so equality means that the thunk
        // removed all of them.
        EXPECT_EQ(probe_regs[0], probe_frame) << "stack pointer after the call";
        EXPECT_EQ(probe_regs[1], 0x11111111u) << "ebx";
        EXPECT_EQ(probe_regs[2], 0x22222222u) << "esi";
        EXPECT_EQ(probe_regs[3], 0x33333333u) << "edi";
        EXPECT_EQ(probe_regs[4], 0x44444444u) << "ebp";
        EXPECT_EQ(probe_regs[5], 0x55555555u) << "ecx";
        EXPECT_EQ(probe_regs[6], 0x66666666u) << "edx";
    }
    ThunkPage page;
    // An arbitrary value: the targets receive the address of this member and do not follow the
    // value in it.
    void* object = reinterpret_cast<void*>(0x12345678);
    void* method = nullptr;
};

} // namespace

TEST(ThunkBytes, MatchTheInstructionTableForZeroToFiveArguments) {
    // These addresses are just encoded into bytes; no thunk runs in this test, so they need not be
    // valid.
    const std::uint32_t cell = 0x00403010, method = 0xA1B2C3D4;
    for (unsigned n = 0; n <= 5; ++n) {
        SCOPED_TRACE("arguments " + std::to_string(n));
        auto bytes = build_call_thunk(n, reinterpret_cast<void*>(cell), reinterpret_cast<void*>(method));
        EXPECT_EQ(bytes, expected_thunk(n, cell, method));
        EXPECT_EQ(bytes.size(), call_thunk_length(n));
        // A second check of the length, independent of call_thunk_length: three arguments give 31
        // + 9 = 40.
        EXPECT_EQ(bytes.size(), n == 0 ? 29u : 31u + 3 * n);
    }
}

TEST(ThunkBytes, FourArgumentThunkIsTheDocumented43Bytes) {
    const std::vector<std::uint8_t> want = {0x55, 0x8B, 0xEC, 0xFC, 0x53, 0x51, 0x52, 0x56, 0x57, 0xFF, 0x75,
                                            0x14, 0xFF, 0x75, 0x10, 0xFF, 0x75, 0x0C, 0xFF, 0x75, 0x08, 0x68,
                                            0x78, 0x56, 0x34, 0x12, 0xFF, 0x15, 0xEF, 0xBE, 0xAD, 0xDE, 0x5F,
                                            0x5E, 0x5A, 0x59, 0x5B, 0x8B, 0xE5, 0x5D, 0xC2, 0x10, 0x00};
    auto bytes =
        build_call_thunk(4, reinterpret_cast<void*>(0x12345678), reinterpret_cast<void*>(0xDEADBEEF));
    EXPECT_EQ(bytes, want);
}

TEST(ThunkBytes, ZeroArgumentThunkEndsInPlainReturn) {
    auto bytes = build_call_thunk(0, reinterpret_cast<void*>(4), reinterpret_cast<void*>(8));
    ASSERT_EQ(bytes.size(), 29u);
    EXPECT_EQ(bytes.back(), 0xC3);
}

TEST(ThunkBytes, WithoutDestinationNothingIsWritten) {
    std::uint8_t area[64];
    std::memset(area, 0xCC, sizeof area);
    // The buffer's addresses serve as the two cells, not as a destination, so its 0xCC fill must
    // survive. Two arguments give 31 + 6 = 37 bytes.
    auto bytes = build_call_thunk(2, area, area + 8);
    EXPECT_EQ(bytes.size(), 37u);
    for (std::uint8_t b : area)
        EXPECT_EQ(b, 0xCC);
}

TEST(ThunkPageSetup, HeaderCarriesTagOwnerAndKeyHashAndRestIsZero) {
    ThunkPage page = ThunkPage::allocate(message_box_window_owner_id);
    ASSERT_TRUE(page);
    const std::uint8_t want[32] = {0x7B, 0x24, 0x00, 0x00, 0x4D, 0x05, 0x33, 0x01, 0,    0,    0,
                                   0,    0x74, 0xEF, 0x7A, 0x73, 0xA8, 0x0B, 0xF1, 0x43, 0x91, 0x6E,
                                   0xDC, 0x5F, 0x3B, 0xF7, 0xC6, 0xD2, 0,    0,    0,    0};
    std::uint8_t header[32];
    std::memcpy(header, page.base(), 32);
    // Stops at 28 because the last four header bytes hold the key hash, which is compared with its
    // constant below.
    EXPECT_EQ(0, std::memcmp(header, want, 28));
    std::uint32_t hash;
    std::memcpy(&hash, page.base() + 28, 4);
    EXPECT_EQ(hash, default_key_hash);
    for (std::size_t i = 32; i < thunk_page_size; ++i)
        ASSERT_EQ(page.base()[i], 0) << "offset " << i;
    EXPECT_EQ(page.code_start(), page.base() + 256);

    MEMORY_BASIC_INFORMATION info{};
    ASSERT_NE(VirtualQuery(page.base(), &info, sizeof info), 0u);
    // Thunks are written to this page and then run from it, so it needs write and execute rights
    // together.
    EXPECT_EQ(info.Protect, static_cast<DWORD>(PAGE_EXECUTE_READWRITE));
    EXPECT_EQ(info.State, static_cast<DWORD>(MEM_COMMIT));
}

TEST(ThunkPageSetup, ResetReleasesThePage) {
    ThunkPage page = ThunkPage::allocate(global_page_owner_id);
    ASSERT_TRUE(page);
    // Kept because reset() empties the page object. VirtualQuery can still describe an address
    // after its memory is released.
    void* base = page.base();
    page.reset();
    EXPECT_FALSE(page);
    MEMORY_BASIC_INFORMATION info{};
    ASSERT_NE(VirtualQuery(base, &info, sizeof info), 0u);
    EXPECT_EQ(info.State, static_cast<DWORD>(MEM_FREE));
}

TEST(JumpStub, JumpsToItsTarget) {
    ThunkPage page = ThunkPage::allocate(global_page_owner_id);
    ASSERT_TRUE(page);
    std::uint8_t* stub = page.code_start();
    write_jump_stub(stub, recording_targets[1]);
    EXPECT_EQ(stub[0], 0xE9);
    std::int32_t disp;
    std::memcpy(&disp, stub + 1, 4);
    // The displacement counts from the end of the five-byte jump. A stub at 0x1000 with its target
    // at 0x0F00 holds -0x105, and the unsigned sum wraps to the right address for backward jumps
    // too.
    EXPECT_EQ(word_of(stub) + 5 + static_cast<std::uint32_t>(disp), word_of(recording_targets[1]));

    // A jump pushes nothing, so the target finds the caller's stack as it was and the stub can be
    // called with the target's own signature.
    auto call = reinterpret_cast<std::uint32_t(__stdcall*)(const void*, std::uint32_t)>(stub);
    seen = Seen{};
    EXPECT_EQ(call(nullptr, 7), 0xC0DE0007u);
    EXPECT_EQ(seen.calls, 1);
}

TEST_F(ThunkCall, EachArgumentCountForwardsCellAndArgumentsInOrder) {
    const std::uint32_t args[5] = {0xA1, 0xB2, 0xC3, 0xD4, 0xE5};
    std::uint8_t* place = page.code_start();
    for (unsigned n = 0; n <= 5; ++n) {
        SCOPED_TRACE("arguments " + std::to_string(n));
        // All six thunks share this one cell. An earlier thunk would now reach a target with a
        // different argument count, so each is run in its own round.
        method = recording_targets[n];
        auto code = build_call_thunk(n, &object, &method, place);
        seen = Seen{};
        std::uint32_t result = probe_call(place, args, n);
        ASSERT_EQ(seen.calls, 1);
        EXPECT_EQ(seen.cell, &object) << "the operation gets the address of the cell, not its contents";
        for (unsigned i = 0; i < n; ++i)
            EXPECT_EQ(seen.args[i], args[i]) << "argument " << i + 1;
        EXPECT_EQ(result, n > 0 ? 0xC0DE00A1u : 0xC0DE0000u);
        expect_registers_and_stack_kept();
        // The next thunk starts right behind this one, so running from different positions is
        // covered too. The six lengths sum to 229 bytes.
        place += code.size();
    }
}

TEST_F(ThunkCall, StdcallTargetReturnsItsValueAndCalleeClobbersAreUndone) {
    method = reinterpret_cast<void*>(&clobbering_target);
    build_call_thunk(4, &object, &method, page.code_start());
    const std::uint32_t args[4] = {0x100, 0x200, 0x300, 0x10};
    std::uint32_t result = probe_call(page.code_start(), args, 4);
    // The expected value uses the cell's address plus the first argument minus the fourth, so
    // swapping those two would show up.
    EXPECT_EQ(result, word_of(&object) + 0x100 - 0x10);
    expect_registers_and_stack_kept();
}

TEST_F(ThunkCall, CdeclTargetStillLeavesTheCallersStackBalanced) {
    // The target leaves the cell and four arguments, 20 bytes, on the stack. Balance then depends
    // on the thunk restoring the stack pointer from its frame; this test asserts just that and
    // EBP.
    method = reinterpret_cast<void*>(&cdecl_target);
    build_call_thunk(4, &object, &method, page.code_start());
    const std::uint32_t args[4] = {41, 0, 0, 0};
    EXPECT_EQ(probe_call(page.code_start(), args, 4), 42u);
    EXPECT_EQ(probe_regs[0], probe_frame) << "stack pointer after the call";
    EXPECT_EQ(probe_regs[4], 0x44444444u) << "ebp";
}

TEST_F(ThunkCall, MethodCellIsReadAtCallTime) {
    method = recording_targets[4];
    build_call_thunk(4, &object, &method, page.code_start());
    // Changed after the thunk was built. Had the builder copied the target's address, the call
    // would still reach recording_targets[4] and return 0xC0DE5005.
    method = reinterpret_cast<void*>(&window_proc_like);
    const std::uint32_t args[4] = {0x5005, WM_SETTEXT, 3, 4};
    std::uint32_t result = probe_call(page.code_start(), args, 4);
    EXPECT_EQ(result, WM_SETTEXT * 2u + 1);
    EXPECT_EQ(seen.args[0], 0x5005u);
    EXPECT_EQ(seen.args[1], static_cast<std::uint32_t>(WM_SETTEXT));
    EXPECT_EQ(seen.args[3], 4u);
    expect_registers_and_stack_kept();
}
