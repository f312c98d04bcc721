#pragma once
// Runs an operator's shell command in the background: the machine restart
// that the API's SystemReboot asks for is whatever the operator wrote into
// the config file (RestartCommand, for example "sudo systemctl reboot").
#include <string>

namespace q7 {

// Starts `/bin/sh -c command` and returns at once; the child is reaped by a
// detached waiter. "" when it started, else the reason. Any thread.
[[nodiscard]] std::string StartShellCommand(const std::string& command);

}  // namespace q7
