# cmake -DINPUT=FILE -DOUTPUT=HEADER -DNAME=IDENTIFIER -P embed_file.cmake:
# the bytes of FILE as `inline constexpr unsigned char NAME[]` in HEADER.
file(READ ${INPUT} hex HEX)
string(REGEX REPLACE "(..)" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){16})" "\\1\n    " bytes "${bytes}")
file(WRITE ${OUTPUT} "// Generated from ${INPUT}; do not edit.\n#pragma once\n\nnamespace veltrix::host {\n\ninline constexpr unsigned char ${NAME}[] = {\n    ${bytes}\n};\n\n}  // namespace veltrix::host\n")
