/*
 * Subtracts the load base that dladdr reports for the address. A module based at 0x1000 turns
 * 0x1234 into 0x234.
 */
#include "platform/process/code_offset.h"

#include <dlfcn.h>

namespace platform {

std::uintptr_t OffsetInModule(const void* address) {
  std::uintptr_t offset = reinterpret_cast<std::uintptr_t>(address);
  Dl_info info{};
  if (dladdr(address, &info) != 0 && info.dli_fbase != nullptr) {
    offset -= reinterpret_cast<std::uintptr_t>(info.dli_fbase);
  }
  return offset;
}

}  // namespace platform
