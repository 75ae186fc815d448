// Keeps what system libraries hold until the end out of the leak checker's report.

#ifdef __SANITIZE_ADDRESS__
/// Keeps the GL driver loaded. Once it is unloaded, all that its globals point to would count as leaked.
extern "C" int dlclose(void* /*library*/) {
    return 0;
}

/// Fontconfig reaches its patterns by offsets, which the checker cannot follow. The baker has its own list.
extern "C" [[gnu::weak]] const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n";
}
#endif
