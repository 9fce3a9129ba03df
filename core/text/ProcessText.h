#pragma once

#include <optional>
#include <string>
#include <vector>

namespace rivo {

// What a program is started with, as UTF-8 on every system. POSIX hands
// main's argv and the environment over as they are. Windows hands them to
// main and getenv in the ANSI code page, which loses every character outside
// it (a Japanese folder on a PC set to code page 1252, an emoji anywhere), so
// there they are read as UTF-16 from the system instead.

// The program's arguments after its name. On Windows argc and argv are not
// read: the arguments come from the command line the system keeps.
[[nodiscard]] std::vector<std::string> ProgramArguments(int argc, const char* const* argv);

// The value of the environment variable `name` (ASCII), or no value when it is
// not set. A variable set to nothing gives "".
[[nodiscard]] std::optional<std::string> EnvironmentVariable(const char* name);

}  // namespace rivo
