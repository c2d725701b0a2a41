#pragma once
// Names and values from outside (a file's name, a command line's argument) as a message repeats
// them: always on the one line the message is, and never a command to the terminal that shows it.
#include <string>
#include <string_view>

namespace common {

// `text` with every character that could break or rewrite a line written out as an escape: the
// control characters (U+0000..U+001F, U+007F, U+0080..U+009F, so a newline, a carriage return
// and the terminal's ESC) and the line and paragraph separators (U+2028, U+2029). A byte that is
// not within well-formed UTF-8 (a name in Latin-1, say) is escaped the same way, so a name shows
// as the system spells it. A single byte is written "\xNN" and a character "\u{NNNN}", NN in
// upper-case hexadecimal; everything else, backslashes included, is kept as it is.
std::string OneLine(std::string_view text);

}  // namespace common
