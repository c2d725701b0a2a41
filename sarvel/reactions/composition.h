#pragma once
// The rule for what is typed in a composition box: a whole-number molar percent.
#include <string_view>

namespace sarvel {

// The value a box text stands for: "100", or a text of fewer than three characters read as a
// decimal number (leading blanks skipped, up to the first character that cannot continue the
// number, 0 when there is none). Anything else is 0. A value that is not above 0 or is above 100
// is rejected: the box is cleared and counts as 0.
struct LecturaCaixa {
  float valor = 0;       // the percent taken (0 when rejected)
  bool acceptada = false;
};

LecturaCaixa LlegeixCaixa(std::string_view text);

// One whole percentage as given outside the window (sarvel-cli's --percent, a lesson file): digits
// only, the box's own rule, and a zero (what an empty box means) written as "0" or "00". False
// for anything the box would throw away.
bool PercentatgeSencer(std::string_view text, int& valor);

// The numeric value of the start of a text: optional blanks, sign, digits, point, digits and an
// exponent that has digits; 0 when no number starts the text.
double ValorNumeric(std::string_view text);

}  // namespace sarvel
