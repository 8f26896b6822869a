// Code page 857 (the PC's Turkish code page) and Unicode.
#pragma once

namespace platform {

// The CP857 byte of a Unicode character, or -1 when it has none.
int UnicodeToCp857(char32_t c);

}  // namespace platform
