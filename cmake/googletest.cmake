# GoogleTest from Debian's source package, built with our cross toolchain.
set(GOOGLETEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources")
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(${GOOGLETEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
target_compile_options(gtest PRIVATE -w)
target_compile_options(gtest_main PRIVATE -w)

# The test programs' own entry: a run in which every case skipped ends with 77, shown as skipped.
add_library(quillon_gtest_main STATIC ${PROJECT_SOURCE_DIR}/tests/support/gtest_main.cpp)
target_link_libraries(quillon_gtest_main PUBLIC gtest)

# One ctest entry per test executable: starting Wine per test case would cost more than the cases.
# MAY_SKIP names cases (Suite.Case) that skip where the system lacks what they exercise (a call Wine's
# gdiplus.dll only stubs): each gets an entry of its own, so ctest shows it skipped, and the executable's
# entry runs the rest.
function(quillon_add_test name)
    cmake_parse_arguments(T "" "" "SOURCES;LIBS;MAY_SKIP" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE quillon_options quillon_gtest_main ${T_LIBS})
    set(entries ${name})
    if(T_MAY_SKIP)
        list(JOIN T_MAY_SKIP ":" may_skip)
        add_test(NAME ${name} COMMAND ${name} --gtest_brief=1 --gtest_filter=-${may_skip})
        foreach(case ${T_MAY_SKIP})
            add_test(NAME ${name}.${case} COMMAND ${name} --gtest_brief=1 --gtest_filter=${case})
            list(APPEND entries ${name}.${case})
        endforeach()
    else()
        add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    endif()
    set_tests_properties(${entries} PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77)
endfunction()
