# Writes the help text as a C++ string: kTextAjuda, the bytes of the file IN, to OUT.
#   cmake -DIN=assets/Ajuda.txt -DOUT=ajuda.cpp -P help_text.cmake
file(READ ${IN} hex HEX)
# One line of source per 16 bytes, as adjacent literals of \x escapes.
string(REGEX REPLACE "([0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f])"
       "\\1\"\n\"" lines "${hex}")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" lines "${lines}")
file(WRITE ${OUT}.part "extern const char kTextAjuda[];\nconst char kTextAjuda[] =\n\"${lines}\";\n")
file(RENAME ${OUT}.part ${OUT})
