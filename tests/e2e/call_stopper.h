#pragma once
// Stops another process at a chosen system call, from outside, the way a debugger does: the driver
// attaches to the running process and puts a breakpoint on the function's first instruction (or, once
// the call is met, on the instruction it returns to). When the process gets there it stands still, all
// its threads, until the driver kills it. The program under test has no part in it.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// One call the process must make: a function exported by a DLL it has loaded, the call picked by its
// stack arguments (32-bit stdcall, the first argument first), stopped at its entry or at its return.
struct CallStep {
    std::string module, function;
    std::function<bool(const std::vector<DWORD>& arguments)> picked; // empty: the first call
    bool at_return = false;
    bool first_argument_is_text = false; // UTF-16, kept as the call is met: text_of(step)
};

class CallStopper {
  public:
    CallStopper() = default;
    ~CallStopper(); // kills a process it still holds
    CallStopper(const CallStopper&) = delete;
    CallStopper& operator=(const CallStopper&) = delete;

    // Attaches to the process and arms the first step. The thread that calls this makes every other
    // call. False (see problem()) when that failed.
    bool attach(DWORD process_id, std::vector<CallStep> steps);
    // Lets the process run until it has made the steps in turn, then holds it there. False when it did
    // not get there in time or ended first.
    bool run_to_stop(DWORD timeout_ms = 20000);
    // Ends the held process (it has not run since the stop) and waits until it is gone.
    void kill();

    // The first argument of the call a step met, as text (see CallStep).
    const std::wstring& text_of(size_t step) const { return met_texts_[step]; }
    const std::string& problem() const { return problem_; }

  private:
    struct Breakpoint {
        DWORD address = 0;
        BYTE original = 0;
        bool armed = false;
    };
    bool arm(Breakpoint& breakpoint, DWORD address);
    void disarm(Breakpoint& breakpoint);
    DWORD remote_address(const std::string& module, const std::string& function);
    // A breakpoint event: true when it met the last step (the event is then held).
    bool on_breakpoint(const DEBUG_EVENT& event);
    // A single-step event: true when it was the step over an entry after a call not picked.
    bool on_single_step(const DEBUG_EVENT& event);
    void arm_current_step();
    // A zero-terminated UTF-16 text in the process's memory.
    std::wstring wide_text_at(DWORD address) const;
    // One instruction on, then the current step's breakpoint goes (back) in.
    void step_over_then_arm(CONTEXT& context, DWORD thread_id);
    // The current step met: on to the next; true when that was the last.
    bool advance(CONTEXT& context, DWORD thread_id);

    HANDLE process_ = nullptr; // the debug event's handle: closed by the system when the process ends
    DWORD process_id_ = 0;
    bool attached_ = false, exited_ = false, held_ = false;
    DWORD held_thread_ = 0;
    std::vector<CallStep> steps_;
    std::vector<DWORD> entries_; // each step's function in the process
    std::vector<std::wstring> met_texts_;
    size_t current_ = 0;
    Breakpoint entry_, return_;
    DWORD rearm_thread_ = 0;        // stepping over the entry after a call not picked
    std::vector<DWORD> ever_armed_; // a thread may report a breakpoint already taken away
    std::string problem_;
};
