# Lists the GDI+ flat functions the wrapper library imports (its undefined _GdipName@bytes symbols) as
# C++ initialisers {"GdipName", bytes}, so the export probe always checks exactly what the wrappers call.
#   cmake -DNM=<nm> -DLIB=<libquillon_gdip.a> -DOUT=<file.inc> -P list_flat_calls.cmake
execute_process(COMMAND ${NM} -u ${LIB} OUTPUT_VARIABLE symbols RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "nm failed on ${LIB}")
endif()
string(REGEX MATCHALL "_Gdip[A-Za-z0-9]+@[0-9]+" found "${symbols}")
list(REMOVE_DUPLICATES found)
list(SORT found)
set(text "// Generated from ${LIB}: the flat functions the wrappers import.\n")
foreach(symbol IN LISTS found)
    string(REGEX REPLACE "^_(Gdip[A-Za-z0-9]+)@([0-9]+)$" "{\"\\1\", \\2}," entry "${symbol}")
    string(APPEND text "${entry}\n")
endforeach()
file(WRITE ${OUT}.tmp "${text}")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
