/*
 * Debugs another process until one of its threads has made a given series of calls, then holds the
 * whole process at that point. attach finds the steps' functions there and puts a breakpoint on
 * the first; run_to_stop then pumps debug events, and on_breakpoint and on_single_step move the
 * breakpoints from step to step. At the last step the debug event is left unanswered, which keeps
 * the process frozen until kill. Addresses and registers are 32-bit throughout. Windows delivers
 * debug events to the attaching thread, so these calls belong on one thread.
 */
#include "tests/e2e/call_stopper.h"

#include <psapi.h>

#include <algorithm>

namespace {

// One byte long, so it replaces the start of an instruction without touching the next one.
constexpr BYTE kInt3 = 0xCC;
// With this bit in EFlags the processor runs one instruction and then raises a single-step
// exception.
constexpr DWORD kTrapFlag = 0x100;
// Stack slots handed to a step's picked, however many parameters the function has; slots beyond
// those are just the caller's stack.
constexpr size_t kArgumentsRead = 8;

// Owns a thread handle for the length of one breakpoint. It is null when the thread could not be
// opened, which read_context turns into a failure; copying is barred because two owners would
// close it twice.
class ThreadHandle {
  public:
    explicit ThreadHandle(DWORD id)
        : handle_(OpenThread(THREAD_GET_CONTEXT | THREAD_SET_CONTEXT | THREAD_QUERY_INFORMATION, FALSE, id)) {
    }
    ~ThreadHandle() {
        if (handle_)
            CloseHandle(handle_);
    }
    ThreadHandle(const ThreadHandle&) = delete;
    ThreadHandle& operator=(const ThreadHandle&) = delete;
    HANDLE get() const { return handle_; }

  private:
    HANDLE handle_;
};

// The flags must be set before the call, as they choose the registers: Eip, Esp and EFlags come
// with the control group. SetThreadContext later writes back the same groups.
bool read_context(HANDLE thread, CONTEXT& context) {
    context = {};
    context.ContextFlags = CONTEXT_CONTROL | CONTEXT_INTEGER;
    return thread && GetThreadContext(thread, &context);
}

// The reported address of a breakpoint is the int3's own; accept the one after it as well.
bool at(const DEBUG_EVENT& event, DWORD address) {
    const DWORD reported =
        static_cast<DWORD>(reinterpret_cast<UINT_PTR>(event.u.Exception.ExceptionRecord.ExceptionAddress));
    // Zero stands for no address and matches nothing. For 0x1000 both 0x1000 and 0x1001 match.
    return address != 0 && (reported == address || reported == address + 1);
}

// Windows gives the debugger an open file handle with these two events and leaves the closing to
// it; otherwise one would leak for each DLL loaded.
void close_file_of(const DEBUG_EVENT& event) {
    if (event.dwDebugEventCode == CREATE_PROCESS_DEBUG_EVENT && event.u.CreateProcessInfo.hFile)
        CloseHandle(event.u.CreateProcessInfo.hFile);
    if (event.dwDebugEventCode == LOAD_DLL_DEBUG_EVENT && event.u.LoadDll.hFile)
        CloseHandle(event.u.LoadDll.hFile);
}

} // namespace

CallStopper::~CallStopper() {
    if (attached_ && !exited_)
        kill();
}

// Fills the breakpoint in only once the int3 is written, so a failure leaves it as it was. The
// page is opened for writing and its old protection put back in both cases.
bool CallStopper::arm(Breakpoint& breakpoint, DWORD address) {
    void* where = reinterpret_cast<void*>(static_cast<UINT_PTR>(address));
    DWORD old_protection = 0;
    if (!VirtualProtectEx(process_, where, 1, PAGE_EXECUTE_READWRITE, &old_protection))
        return false;
    BYTE original = 0;
    SIZE_T done = 0;
    const bool ok = ReadProcessMemory(process_, where, &original, 1, &done) && done == 1 &&
                    WriteProcessMemory(process_, where, &kInt3, 1, &done) && done == 1;
    VirtualProtectEx(process_, where, 1, old_protection, &old_protection);
    FlushInstructionCache(process_, where, 1);
    if (!ok)
        return false;
    // The address stays in ever_armed_ after disarm: a second thread may have hit the int3 before
    // its byte was restored, and its event arrives later.
    breakpoint = {address, original, true};
    if (std::find(ever_armed_.begin(), ever_armed_.end(), address) == ever_armed_.end())
        ever_armed_.push_back(address);
    return true;
}

// Does nothing when not armed. Otherwise it restores the byte that arm saved, so the function's
// first instruction is whole again.
void CallStopper::disarm(Breakpoint& breakpoint) {
    if (!breakpoint.armed)
        return;
    void* where = reinterpret_cast<void*>(static_cast<UINT_PTR>(breakpoint.address));
    DWORD old_protection = 0;
    SIZE_T done = 0;
    VirtualProtectEx(process_, where, 1, PAGE_EXECUTE_READWRITE, &old_protection);
    WriteProcessMemory(process_, where, &breakpoint.original, 1, &done);
    VirtualProtectEx(process_, where, 1, old_protection, &old_protection);
    FlushInstructionCache(process_, where, 1);
    breakpoint.armed = false;
}

// Where the function is in the other process: its offset in this process's copy of the DLL, from the
// base at which the other process has the DLL.
DWORD CallStopper::remote_address(const std::string& module, const std::string& function) {
    // Loads the DLL here just to learn the offset. A function at 0x70012340 in a DLL based at
    // 0x70000000 is at 0x60012340 where the base is 0x60000000.
    HMODULE local = LoadLibraryA(module.c_str());
    FARPROC local_function = local ? GetProcAddress(local, function.c_str()) : nullptr;
    if (!local_function) {
        problem_ = module + " has no " + function + " here";
        return 0;
    }
    HMODULE modules[1024];
    DWORD needed = 0;
    if (!EnumProcessModules(process_, modules, sizeof modules, &needed)) {
        problem_ = "the process's modules cannot be listed";
        return 0;
    }
    // needed is the size in bytes for all modules and can be more than the array holds, hence the
    // cap at 1024.
    for (DWORD i = 0; i < std::min<DWORD>(needed / sizeof(HMODULE), 1024); ++i) {
        char name[MAX_PATH] = {};
        if (GetModuleBaseNameA(process_, modules[i], name, MAX_PATH) && lstrcmpiA(name, module.c_str()) == 0)
            return static_cast<DWORD>(
                reinterpret_cast<UINT_PTR>(modules[i]) +
                (reinterpret_cast<UINT_PTR>(local_function) - reinterpret_cast<UINT_PTR>(local)));
    }
    problem_ = "the process has not loaded " + module;
    return 0;
}

void CallStopper::arm_current_step() {
    if (current_ < steps_.size() && !arm(entry_, entries_[current_]))
        problem_ = "no breakpoint on " + steps_[current_].function;
}

// Changes only the caller's copy of the registers; it takes effect with SetThreadContext. Putting
// the int3 back at once would stop the thread on the same instruction again, so on_single_step
// does it one instruction later.
void CallStopper::step_over_then_arm(CONTEXT& context, DWORD thread_id) {
    context.EFlags |= kTrapFlag;
    rearm_thread_ = thread_id;
}

// Returns true when the step just met was the last one, the sign for run_to_stop to hold the
// process.
bool CallStopper::advance(CONTEXT& context, DWORD thread_id) {
    ++current_;
    if (current_ == steps_.size())
        return true;
    // A breakpoint at the instruction the thread goes on with would stop it there at once.
    if (entries_[current_] == context.Eip)
        step_over_then_arm(context, thread_id);
    else
        arm_current_step();
    return false;
}

// True means that all functions were found and the first breakpoint is in. After a later failure
// the process stays attached, and the destructor ends it.
bool CallStopper::attach(DWORD process_id, std::vector<CallStep> steps) {
    if (steps.empty() || !DebugActiveProcess(process_id)) {
        problem_ = "cannot attach to the process";
        return false;
    }
    attached_ = true;
    process_id_ = process_id;
    steps_ = std::move(steps);
    met_texts_.assign(steps_.size(), {});
    // The attach reports the process, its threads and its DLLs, then a breakpoint in a thread of its own.
    for (;;) {
        DEBUG_EVENT event{};
        // The 20 s apply to each event, not to the whole attach.
        if (!WaitForDebugEvent(&event, 20000)) {
            problem_ = "the attach did not finish";
            return false;
        }
        close_file_of(event);
        DWORD status = DBG_CONTINUE;
        switch (event.dwDebugEventCode) {
        case CREATE_PROCESS_DEBUG_EVENT:
            process_ = event.u.CreateProcessInfo.hProcess;
            break;
        case EXCEPTION_DEBUG_EVENT:
            if (event.u.Exception.ExceptionRecord.ExceptionCode == EXCEPTION_BREAKPOINT) {
                // By this breakpoint the DLLs already loaded have been reported, so their bases
                // can be looked up. entries_ runs parallel to steps_, with 0 for a function not
                // found.
                for (const CallStep& step : steps_)
                    entries_.push_back(remote_address(step.module, step.function));
                const bool resolved = std::find(entries_.begin(), entries_.end(), 0u) == entries_.end();
                if (resolved)
                    arm_current_step();
                ContinueDebugEvent(event.dwProcessId, event.dwThreadId, DBG_CONTINUE);
                return resolved && entry_.armed;
            }
            status = DBG_EXCEPTION_NOT_HANDLED;
            break;
        case EXIT_PROCESS_DEBUG_EVENT:
            exited_ = true;
            ContinueDebugEvent(event.dwProcessId, event.dwThreadId, DBG_CONTINUE);
            problem_ = "the process ended during the attach";
            return false;
        }
        ContinueDebugEvent(event.dwProcessId, event.dwThreadId, status);
    }
}

bool CallStopper::on_breakpoint(const DEBUG_EVENT& event) {
    // Both are taken before any disarm, which clears the armed flags they depend on.
    const bool on_entry = entry_.armed && at(event, entry_.address);
    const bool on_return = return_.armed && at(event, return_.address);
    const auto taken_away = std::find_if(ever_armed_.begin(), ever_armed_.end(),
                                         [&](DWORD address) { return at(event, address); });
    if (taken_away == ever_armed_.end())
        return false; // not ours: the program's own, or the attach's
    ThreadHandle thread(event.dwThreadId);
    CONTEXT context;
    if (!read_context(thread.get(), context)) {
        problem_ = "the stopped thread's registers cannot be read";
        return false;
    }
    // Back to the breakpoint's instruction, which runs as it was once its byte is back. (A thread that
    // met a breakpoint another thread had already taken away only goes back.)
    context.Eip = on_entry ? entry_.address : on_return ? return_.address : *taken_away;
    bool done = false;
    if (on_entry) {
        disarm(entry_);
        // At the function's first instruction Esp still points at the return address: stack[0] is
        // where the call returns to, stack[1] the first argument. The zeros remain if the read
        // fails.
        DWORD stack[kArgumentsRead + 1] = {};
        SIZE_T got = 0;
        ReadProcessMemory(process_, reinterpret_cast<void*>(static_cast<UINT_PTR>(context.Esp)), stack,
                          sizeof stack, &got);
        const std::vector<DWORD> arguments(stack + 1, stack + 1 + kArgumentsRead);
        const CallStep& step = steps_[current_];
        if (!step.picked || step.picked(arguments)) {
            if (step.first_argument_is_text)
                met_texts_[current_] = wide_text_at(arguments[0]);
            // With at_return the step counts as met only when the call comes back, so current_
            // stays put until then. Otherwise the thread stands before the function's first
            // instruction.
            if (step.at_return) {
                if (!arm(return_, stack[0]))
                    problem_ = "no breakpoint on the return from " + step.function;
            } else {
                done = advance(context, event.dwThreadId);
            }
        } else {
            // A call not picked runs on, and the same entry is armed again for the next one.
            step_over_then_arm(context, event.dwThreadId);
        }
    } else if (on_return) {
        disarm(return_);
        done = advance(context, event.dwThreadId);
    }
    // The corrected Eip and the trap flag reach the thread only here. Without this it would go on
    // in the middle of the restored instruction.
    SetThreadContext(thread.get(), &context);
    return done;
}

// True means the trap was one that step_over_then_arm asked for; any other goes back to the
// program as its own.
bool CallStopper::on_single_step(const DEBUG_EVENT& event) {
    if (rearm_thread_ == 0 || event.dwThreadId != rearm_thread_)
        return false;
    rearm_thread_ = 0;
    if (current_ < steps_.size() && !entry_.armed)
        arm_current_step(); // the call not picked, or the next step's, has begun: the entry again
    return true;
}

bool CallStopper::run_to_stop(DWORD timeout_ms) {
    if (!attached_ || exited_ || held_)
        return held_;
    const DWORD start = GetTickCount();
    for (;;) {
        // The timeout covers the whole run: after 1200 of 5000 ms the next wait lasts at most
        // 3800. The unsigned difference stays right when the tick count wraps.
        const DWORD spent = GetTickCount() - start;
        DEBUG_EVENT event{};
        if (spent >= timeout_ms || !WaitForDebugEvent(&event, timeout_ms - spent)) {
            problem_ = "the process did not get to step " + std::to_string(current_ + 1) + " (" +
                       steps_[current_].function + ") in time";
            return false;
        }
        close_file_of(event);
        DWORD status = DBG_CONTINUE;
        if (event.dwDebugEventCode == EXCEPTION_DEBUG_EVENT) {
            const DWORD code = event.u.Exception.ExceptionRecord.ExceptionCode;
            // The program's own exceptions go back to it; a breakpoint not ours is stepped over.
            if (code == EXCEPTION_BREAKPOINT) {
                if (on_breakpoint(event)) {
                    // Returning without ContinueDebugEvent is what freezes the process; kill needs
                    // this thread's id to answer the event later.
                    held_ = true;
                    held_thread_ = event.dwThreadId;
                    return true;
                }
            } else if (!(code == EXCEPTION_SINGLE_STEP && on_single_step(event))) {
                status = DBG_EXCEPTION_NOT_HANDLED;
            }
        } else if (event.dwDebugEventCode == EXIT_PROCESS_DEBUG_EVENT) {
            exited_ = true;
            ContinueDebugEvent(event.dwProcessId, event.dwThreadId, DBG_CONTINUE);
            problem_ = "the process ended before step " + std::to_string(current_ + 1) + " (" +
                       steps_[current_].function + ")";
            return false;
        }
        ContinueDebugEvent(event.dwProcessId, event.dwThreadId, status);
    }
}

void CallStopper::kill() {
    if (!attached_ || exited_)
        return;
    // A debugged process does not finish ending until its debug events are answered, so the held
    // event is released first and the rest are drained up to the exit event, for about 10 s at
    // most.
    TerminateProcess(process_, 99);
    if (held_)
        ContinueDebugEvent(process_id_, held_thread_, DBG_CONTINUE);
    held_ = false;
    const DWORD start = GetTickCount();
    while (!exited_ && GetTickCount() - start < 10000) {
        DEBUG_EVENT event{};
        if (!WaitForDebugEvent(&event, 1000))
            continue;
        close_file_of(event);
        exited_ = event.dwDebugEventCode == EXIT_PROCESS_DEBUG_EVENT;
        ContinueDebugEvent(event.dwProcessId, event.dwThreadId, DBG_CONTINUE);
    }
}

std::wstring CallStopper::wide_text_at(DWORD address) const {
    std::wstring text;
    // Reads one character at a time, so text that runs up to an unreadable page is kept as far as
    // it goes. A null address gives an empty string, and 4096 characters are the limit.
    for (DWORD next = address; next != 0 && text.size() < 4096; next += sizeof(wchar_t)) {
        wchar_t c = 0;
        SIZE_T got = 0;
        if (!ReadProcessMemory(process_, reinterpret_cast<void*>(static_cast<UINT_PTR>(next)), &c, sizeof c,
                               &got) ||
            c == 0)
            break;
        text += c;
    }
    return text;
}
