// Built into every test program. The leak checker of this compiler's sanitizer runtime
// guesses the size of a thread's dynamically allocated TLS block (a dlopen'd library's,
// such as the GL driver's) from the words in front of it; for a block ASan's own malloc
// handed out, those words are allocator bookkeeping, the guessed range runs into unmapped
// memory and the leak checker's tracer dies at exit with SIGSEGV. Whether it does depends
// only on the heap's history, so any change elsewhere can make a passing test fail.
// Not following __tls_get_addr leaves those blocks out of the scan; the check for leaks
// stays on, and an ASAN_OPTIONS given at run time still wins.
extern "C" const char* __asan_default_options();

extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
