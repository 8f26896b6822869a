// Code page 857, the PC's Turkish code page, against Unicode.
#include "platform/text/cp857.h"

#include "platform/text/cp857_table.h"

namespace platform {

int UnicodeToCp857(char32_t c) { return Cp857Byte(c); }

}  // namespace platform
