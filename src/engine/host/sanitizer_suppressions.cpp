// What the sanitizers would report of the libraries below the engine, and cannot be mended here.

// Mesa and fontconfig keep tables for the life of the process, which LeakSanitizer would report.
#if __has_feature(address_sanitizer)

extern "C" const char* __lsan_default_suppressions() {
    return "leak:_dri.so\n"
           "leak:libEGL_mesa.so\n"
           "leak:libglapi.so\n"
           "leak:libfontconfig.so\n";
}

extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}

/// Mesa is unloaded with its last context, and the sanitizer could then no longer tell whose memory it sees.
extern "C" int dlclose(void*) {
    return 0;
}

#endif

// Pango has fontconfig read its configuration on a thread of its own, and Mesa draws on threads of its own;
// both wait for those threads on futexes, and SDL shares its pixel formats between threads under a spin lock
// of its own, none of which ThreadSanitizer sees, so it takes their handovers for races.
#if __has_feature(thread_sanitizer)

extern "C" const char* __tsan_default_suppressions() {
    return "race:libfontconfig.so\n"
           "race:libglib-2.0.so\n"
           "race:_dri.so\n"
           "race:libSDL2-2.0.so\n";
}

#endif
