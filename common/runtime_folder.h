#pragma once
// The per-user runtime folder: where a program keeps small files and sockets that belong to the
// user's session and to nobody else (the particle-number file, a single-instance socket).
#include <filesystem>

namespace common {

// $XDG_RUNTIME_DIR when it is set, absolute and a directory; otherwise a folder of the user's
// own, /tmp/equilibri-quimic-UID, created with mode 0700 when missing and used only while it is a
// real directory (not a link) owned by the user that nobody else can enter; empty when neither
// can be had. Never a fixed world-writable path.
std::filesystem::path UserRuntimeFolder();

}  // namespace common
