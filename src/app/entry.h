#pragma once

// The whole life of the program, from start-up to shutdown. It ends only
// through platform::Halt (exit code 0 at the normal end).
[[noreturn]] void SatrancMain();
