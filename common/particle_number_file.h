#pragma once
// The particle-number file: written by the launcher's benchmark, read by the simulation at start,
// deleted by the launcher's exit. Two CR LF lines, each a number written by TextNumeric: the
// benchmark's time budget per tick in seconds (" .07") and the particle count it reached (" 150").
//
// It lives in the per-user runtime folder (common/runtime_folder.h): $XDG_RUNTIME_DIR; where that
// is unset, a folder of the user's own created with mode 0700. Never a fixed world-writable path.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "common/runtime_folder.h"  // UserRuntimeFolder(), where the file lives

namespace common {

inline constexpr const char* kParticleNumberFileName = "Optim_boles.txt";

// Where the file lives. Creates the private fallback folder when needed; empty when no safe
// folder can be had (then the programs behave as if the file were missing).
std::filesystem::path ParticleNumberFilePath();

// The exact bytes of the file.
std::string FormatParticleNumberFile(float tickBudget, int particleCount);

// The second item of the text read with line-input rules (items separated by line ends or
// commas, blanks around an item ignored), as a whole number; nullopt when there is no second
// item or it is not a number.
std::optional<int> ParseParticleNumberFile(std::string_view text);

// Writes the file whole (a temporary file renamed over it); false when it cannot be written.
bool WriteParticleNumberFile(const std::filesystem::path& path, float tickBudget, int particleCount);

// The count read from the file; nullopt when it is missing, unreadable or malformed. Only a
// regular file (or a link to one) is read, and never more than its first 4096 bytes; anything
// else under the name (a FIFO, a device, a folder) counts as malformed and is never waited on.
std::optional<int> ReadParticleNumberFile(const std::filesystem::path& path);

// Deletes the file. A file already gone is not an error; false only when it exists and stays.
bool DeleteParticleNumberFile(const std::filesystem::path& path);

}  // namespace common
