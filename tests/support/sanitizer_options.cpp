// Options for the sanitizers in sanitized test builds (unused otherwise):
// allocations that libraries keep for the life of the process are not ours to
// report, and full stacks are unwound so that their frames are recognised.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libspeechd.so\n"
         "leak:libglib-2.0.so\n"
         "leak:g_realloc\n"
         "leak:g_malloc\n"
         "leak:libespeak-ng.so\n"
         "leak:libopenal.so\n";
}

extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }
