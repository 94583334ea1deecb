#pragma once
// Where the program's start stands, told to a caller that times the start in this process (the
// benchmark runs the program's own start path with an observer; the shipped program has none).

class StartObserver {
  public:
    virtual ~StartObserver() = default;
    // Each phase of the start as it ends, in order; name says what the phase did.
    virtual void phase_done(const char* name) = 0;
    // The start is over: the main window is shown and painted, its loop runs next.
    virtual void start_done() = 0;
};

// The observer the start path tells (not owned; null for none), set by run_quillon for its run.
void set_start_observer(StartObserver* observer);
// Called by the start path at each boundary, and once at its end; nothing without an observer.
void start_phase_done(const char* name);
void start_done();
