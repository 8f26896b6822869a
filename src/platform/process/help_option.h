// The system's own way of asking a program for its usage, beside the -h
// and --help the command line takes everywhere: "/?" on Windows, as its own
// programs take it; none on the POSIX systems, where "/?" is a path.
#pragma once

namespace platform {

// Null where the system has none.
const char* SystemHelpOption();

}  // namespace platform
