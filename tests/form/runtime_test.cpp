/*
 * Two callbacks append digits to a shared string, so one comparison shows their order, the dropped
 * duplicate and an idle second run.
 */
#include "form/runtime.h"

#include <gtest/gtest.h>

#include <string>

namespace {
std::string calls;
void first() {
    calls += "1";
}
void second() {
    calls += "2";
}
} // namespace

TEST(ExitRoutines, RunOnceInRegistrationOrderWithoutDuplicates) {
    register_exit_callback(first);
    register_exit_callback(second);
    register_exit_callback(first);
    run_exit_callbacks();
    run_exit_callbacks();
    EXPECT_EQ(calls, "12");
}
