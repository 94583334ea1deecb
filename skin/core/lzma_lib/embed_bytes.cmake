# Writes a C++ source that holds a file's bytes as a constant array.
#   cmake -DINPUT=file -DOUTPUT=source.cpp -DSYMBOL=name -DHEADER=include/path.h -P embed_bytes.cmake
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR size "${hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){24})" "\\1\n" bytes "${bytes}")
file(WRITE "${OUTPUT}.tmp"
    "// Generated from ${INPUT}; do not edit.\n"
    "#include \"${HEADER}\"\n\n"
    "const unsigned char ${SYMBOL}[${size}] = {\n${bytes}\n};\n"
    "const std::size_t ${SYMBOL}_size = ${size};\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
