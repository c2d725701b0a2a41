#pragma once
// Writing a file whole in a folder others may share (the user's documents, a folder given on a
// command line) without ever writing through something planted there: no name is followed as a
// symbolic link, no temporary file has a name that can be guessed in advance, and a device, FIFO
// or folder under the target's name is refused rather than written to or replaced.
//
// Errors are one short English phrase with the cause, as the system gives it ("No such file or
// directory", "Permission denied", "exists and is not a regular file"), for a command line to
// print after the file's name; the window has its own messages.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace common {

// A failure's cause for a name that is taken by something other than a regular file (a link, a
// folder, a device, a FIFO); every other cause is the errno value the system gave.
inline constexpr int kNotRegularFile = -1;

// A file operation's cause (an errno value or kNotRegularFile) as a sentence of the text catalogue
// for the window's messages, in its current language: "El disc és ple.", "No teniu permís per
// accedir-hi.", ...
std::string CatalanCause(int cause);

// Replaces `path` with a file holding exactly `bytes`, or creates it. The bytes go to a fresh
// temporary file in the same folder, which is synced and renamed over `path`, so a reader sees
// the old file or the new one, never a part. Refused when something other than a regular file
// is at `path` (a link, even to a regular file, a device, a FIFO, a folder). A new file gets the
// mode of any new file of the user's (0666 less the umask). On failure, false, the cause in
// `error`, and the temporary removed.
// `mode` narrows it further (0600 for a file only its owner may read).
// `cause`, when given, gets the cause as an errno value or kNotRegularFile.
bool WriteFileReplacing(const std::filesystem::path& path, std::string_view bytes, std::string& error,
                        unsigned mode = 0666, int* cause = nullptr);

enum class CreateOutcome { Created, Exists, Failed };

// Creates `path` holding exactly `bytes` only when nothing at all is there: an existing file,
// folder or link (even a dangling one) is left alone and gives Exists. The file appears whole
// (written and synced under a temporary name first), with the mode of any new file of the user's
// (0666 less the umask). On failure, Failed and the cause in `error`; nothing is left behind.
// `cause`, when given, gets the cause as an errno value.
CreateOutcome CreateFileNew(const std::filesystem::path& path, std::string_view bytes, std::string& error,
                            int* cause = nullptr);

// A reading's cause (an errno value or kNotRegularFile) as a Catalan sentence for the window's
// messages: as CatalanCause, with the words of a reading where they differ ("No és un fitxer
// normal: ...", "Hi ha massa enllaços simbòlics encadenats ...").
std::string CatalanReadCause(int cause);

// The first `limit` bytes of `path`, read only when it is a regular file (a link to one counts):
// a device or a FIFO is refused before it is opened, and what is opened, without blocking, is
// checked again on its descriptor, so one put under the name in between can never hold the reader
// up either. Nothing when it is missing, unreadable or not regular; `cause`, when given, gets why
// as an errno value (EISDIR for a folder) or kNotRegularFile, and 0 on success.
std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, std::size_t limit,
                                           int* cause = nullptr);

}  // namespace common
