/*
 * A constant null here, so callers must test the pointer before reading it.
 */
#include "platform/process/help_option.h"

namespace platform {

const char* SystemHelpOption() { return nullptr; }

}  // namespace platform
