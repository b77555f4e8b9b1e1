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
