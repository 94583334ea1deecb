// The test programs' entry. A run in which every case skipped (a call this system does not implement)
// ends with skipped_exit_code, which ctest shows as "Skipped" rather than "Passed"; a run that ran no
// case at all fails, so a filter that no longer names a case cannot pass unseen.
#include <gtest/gtest.h>

#include <cstdio>

namespace {
constexpr int skipped_exit_code = 77; // SKIP_RETURN_CODE of every ctest entry (cmake/googletest.cmake)
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    if (result != 0 || GTEST_FLAG_GET(list_tests))
        return result;
    const ::testing::UnitTest& run = *::testing::UnitTest::GetInstance();
    if (run.test_to_run_count() == 0) {
        std::printf("no test case matched: nothing ran\n");
        return 1;
    }
    if (run.successful_test_count() == 0 && run.skipped_test_count() > 0)
        return skipped_exit_code;
    return 0;
}
