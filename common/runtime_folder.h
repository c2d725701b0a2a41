#pragma once
// The per-user runtime folder: where a program keeps small files and sockets that belong to the
// user's session and to nobody else (the particle-number file, a single-instance socket).
#include <filesystem>
#include <optional>
#include <string_view>

namespace common {

// $XDG_RUNTIME_DIR when it is set, absolute and a real directory (not a link) owned by the user
// with mode 0700; otherwise the private folder
// /tmp/equilibri-quimic-UID; where that name is taken by something not the user's own (anyone may
// create it first in /tmp), the private folder equilibri-quimic/run under $XDG_CACHE_HOME, or
// else under ~/.cache. Empty when none can be had. Never a fixed world-writable path.
std::filesystem::path UserRuntimeFolder();

// The same choice from given places: the value of $XDG_RUNTIME_DIR (empty when unset), the
// shared-folder candidate and the one under the user's home.
std::filesystem::path ChooseRuntimeFolder(std::string_view xdgRuntimeDir, const std::filesystem::path& tmpFolder,
                                          const std::filesystem::path& homeFolder);

// `path` as a private folder of the user's: made with mode 0700 when missing (its missing parents
// as ordinary folders), and accepted only when it is a real directory, not a link, owned by the
// user (getuid()) with mode 0700. Whatever else is there is left alone, never trusted: nothing.
std::optional<std::filesystem::path> PrivateFolder(const std::filesystem::path& path);

}  // namespace common
