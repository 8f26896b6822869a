/*
 * Leaves by an exception, so a catch-all handler on the way would intercept it.
 */
#include "platform/process/halt.h"

namespace platform {

void Halt(int exit_code) { throw ProgramHalt{exit_code}; }

}  // namespace platform
