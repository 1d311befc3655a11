// Linked into every sanitized program, so that the leak check reports only what the game leaks.

extern "C" {

/// These two keep memory to the end through pointers that the check cannot follow. Neither calls
/// into the game, and the game holds nothing that they allocate.
const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n";
}

const char* __lsan_default_options() {
    return "print_suppressions=0";
}

/// The address checker's watch on thread-local blocks guesses where a block starts from the words
/// before it, as a C library of long ago laid them out. Ours allocates them like any other memory,
/// so now and then the guess lands on a block that starts 16 bytes into a page, reads the header of
/// the allocation there as the block's address, and the leak check at exit faults scanning it.
/// Without the watch the check still finds those blocks and what they point to, allocated by the
/// loader as they are.
const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

const char* __ubsan_default_options() {
    return "print_stacktrace=1";
}

/// A graphics driver keeps its caches in globals, which would vanish with it if it were unloaded.
int dlclose(void*) {
    return 0;
}
}
