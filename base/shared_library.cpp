/*
 * Opens the library with dlopen, all symbols bound at once and kept local; Symbol answers null
 * whenever loading failed.
 */
#include "base/shared_library.h"

#include <dlfcn.h>

namespace base {

SharedLibrary::SharedLibrary(const std::string& soname)
    : handle_(::dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL)) {}

void* SharedLibrary::Symbol(const char* name) const {
  return handle_ != nullptr ? ::dlsym(handle_, name) : nullptr;
}

}  // namespace base
