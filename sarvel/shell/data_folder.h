#pragma once
// The data folder "Arxius_models": relative to the working directory, as the programs are started
// by the launcher from the folder that holds it; when it is not there, beside the executable's
// folder, so a desktop entry or a double click still finds it.
#include <QString>

namespace sarvel::shell {

// The folder that holds "Arxius_models" (absolute, without a trailing slash).
QString BaseDades();

// A path relative to the working directory, such as "Arxius_models/RE_N2O4.bmp", resolved
// against BaseDades().
QString RutaDades(const QString& relativa);

}  // namespace sarvel::shell
