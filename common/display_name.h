#pragma once
// The display a program shows on, in one spelling for each screen, so that programs that keep one
// copy per display can tell whether two names are the same screen.
#include <string>
#include <string_view>

namespace common {

// An X display name "host:display.screen" in its one spelling: the display and screen numbers
// without leading zeros, the default screen (.0) left out, and the host left out where it is this
// computer: none, "unix" (the local socket), "localhost", "127.0.0.1", "::1" or `localHost`
// (compared without case). So ":62", ":62.0", "unix:62", "localhost:62" and ":062" all give
// ":62": a name through TCP to this computer reaches the same server, and so the same screen, as
// the local socket. Another host stays ("aula2:0"), as does another screen (":62.1"). A name that
// is no X display name (a Wayland socket such as "wayland-0", a malformed one) comes back as
// given.
std::string CanonicalDisplay(std::string_view name, std::string_view localHost = {});

}  // namespace common
