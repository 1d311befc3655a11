// Linked into every program built with the thread sanitizer.

extern "C" {

/// Only what the sanitizer sees these system libraries do through the functions it wraps, such as
/// locking and freeing; our own code is never hidden. Each library orders its threads with futexes
/// of its own, which the sanitizer cannot see, so it takes their hand-overs for races.
const char* __tsan_default_suppressions() {
    // Mesa's software renderer: its worker threads and the fences that the drawing thread waits on.
    return "called_from_lib:swrast_dri.so\n"
           // LLVM, which that renderer compiles its shaders with, holds more locks at once than the
           // sanitizer's deadlock detector has room for, and stops it.
           "called_from_lib:libLLVM\n"
           // Pango starts fontconfig on a thread of glib's, and hands its caches to ours.
           "called_from_lib:libfontconfig.so.1\n"
           "called_from_lib:libglib-2.0.so.0\n"
           // The unwinder's own locks, taken for the renderer's compiled shaders when it registers
           // their frames, from code the sanitizer has no names for; and when an exception is
           // thrown. The sanitizer sees some of their takings and not their lettings go.
           "mutex:__register_frame_info_bases\n"
           "mutex:_Unwind_Find_FDE\n"
           "deadlock:_Unwind_Find_FDE\n"
           "deadlock:__register_frame_info_bases\n";
}

const char* __tsan_default_options() {
    return "second_deadlock_stack=1";
}

/// The sanitizer stops the program when a library that it leaves alone is unloaded, as the
/// graphics driver is when its last window closes.
int dlclose(void*) {
    return 0;
}
}
