/*
 * Defines a null pointer for each listed OpenAL function and fills them from the shared library on
 * the first LoadOpenAl call; later calls return the cached result.
 */
#include "sound/openal/openal_functions.h"

#include "base/shared_library.h"

namespace sound {

#define GEOMETRIE_DEFINE_FUNCTION(type, name) type name = nullptr;
GEOMETRIE_OPENAL_FUNCTIONS(GEOMETRIE_DEFINE_FUNCTION)
#undef GEOMETRIE_DEFINE_FUNCTION

bool LoadOpenAl() {
  static const bool loaded = [] {
    static const base::SharedLibrary library("libopenal.so.1");
    bool all = library.Loaded();
// all comes after the && so every function is still loaded after one fails.
#define GEOMETRIE_LOAD_FUNCTION(type, name) all = library.Load(name, #name) && all;
    GEOMETRIE_OPENAL_FUNCTIONS(GEOMETRIE_LOAD_FUNCTION)
#undef GEOMETRIE_LOAD_FUNCTION
    return all;
  }();
  return loaded;
}

}  // namespace sound
