#pragma once
// sarvel-cli: the simulation without a window. It reads its options and runs the experiment
// (experiment.h), then writes the kinetic table to stdout, exactly as the window would put it on
// the clipboard, and the workbook and the run's record to files when asked.
#include <iosfwd>
#include <string>
#include <vector>

#include "sarvel/cli/experiment.h"

namespace sarvel::cli {

// The program: writes the table (or the usage) to `out` and flushes it. Returns the exit status:
// 0; 2 for bad arguments (an option given twice, other than --at, included); 1 when the workbook, the record or
// `out` cannot be written. Every failure is one line on `err`, with its cause.
int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace sarvel::cli
