# Settings every target of the project shares.
add_library(quillon_options INTERFACE)
target_compile_options(quillon_options INTERFACE
    -Wall -Wextra
    $<$<COMPILE_LANGUAGE:C,CXX>:-finput-charset=UTF-8 -fexec-charset=CP936>)
target_compile_definitions(quillon_options INTERFACE
    WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601 WINVER=0x0601 GDIPVER=0x0110)
target_include_directories(quillon_options INTERFACE ${PROJECT_SOURCE_DIR})
# Standalone exe: no MinGW runtime DLLs beside it.
target_link_options(quillon_options INTERFACE -static -static-libgcc -static-libstdc++)
