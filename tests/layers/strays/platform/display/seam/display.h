// Shared code that asks which system it is built for.
#pragma once
#ifdef _WIN32
#include <windows.h>
#endif
