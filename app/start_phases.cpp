#include "app/start_phases.h"

namespace {

StartObserver* start_observer = nullptr; // not owned; set only while run_quillon runs with one

} // namespace

void set_start_observer(StartObserver* observer) {
    start_observer = observer;
}

void start_phase_done(const char* name) {
    if (start_observer)
        start_observer->phase_done(name);
}

void start_done() {
    if (start_observer)
        start_observer->start_done();
}
