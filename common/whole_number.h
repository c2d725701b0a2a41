#pragma once
// A whole number written in a text (a command line's option, a value in a file), read without
// ever overflowing, however long or large the text is.
#include <optional>
#include <string_view>

namespace common {

// The whole number `text` writes: an optional '-', then decimal digits and nothing else (no '+',
// no blank, no point, no exponent), as std::from_chars reads one. Nothing when the text is not one, or when its value is
// below `least` or above `most`: "-2147483648" and "99999999999999999999" are read as what they
// are and refused by their range, never wrapped.
std::optional<long long> ReadWholeNumber(std::string_view text, long long least, long long most);

}  // namespace common
