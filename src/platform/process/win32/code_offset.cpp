// Windows: the module is found from the address itself, without taking a
// reference to it.
#include "platform/process/code_offset.h"

#include <windows.h>

namespace platform {

std::uintptr_t OffsetInModule(const void* address) {
  std::uintptr_t offset = reinterpret_cast<std::uintptr_t>(address);
  HMODULE module = nullptr;
  if (GetModuleHandleExW(
          GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
          static_cast<LPCWSTR>(address), &module) != 0) {
    offset -= reinterpret_cast<std::uintptr_t>(module);
  }
  return offset;
}

}  // namespace platform
