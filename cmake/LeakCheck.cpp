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

const char* __ubsan_default_options() {
    return "print_stacktrace=1";
}

/// A graphics driver keeps its caches in globals, which would vanish with it if it were unloaded.
int dlclose(void*) {
    return 0;
}
}
