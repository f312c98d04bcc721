#pragma once
// Where the server finds its config file and its data folder when the command
// line does not say: system paths for root, XDG paths for everybody else.
#include <string>

namespace q7 {

// --config FILE, else $QUILLON7_CONFIG, else /etc/quillon7/quillon7.conf for
// root, else $XDG_CONFIG_HOME (default ~/.config) + /quillon7/quillon7.conf.
std::string DefaultConfigPath();

// /var/lib for root, else $XDG_DATA_HOME (default ~/.local/share); followed by
// "/Tallowmere/Quillon 7/".
std::string DefaultDataFolder();

// Full path of the running executable.
std::string ExecutablePath();

// The path with exactly one trailing "/".
std::string WithTrailingSlash(std::string path);

}  // namespace q7
