// Linked into every program built with the thread sanitizer.

extern "C" {

const char* __tsan_default_options() {
    return "halt_on_error=0 second_deadlock_stack=1";
}
}
