// Linked into every program of the sanitized trees, never into a shipped one: dlclose does
// nothing, so a library loaded at run time (Mesa's drivers, which SDL loads and unloads with the
// renderer) stays mapped. LeakSanitizer reports at exit, when an unloaded library's frames would
// only say "<unknown module>" and lsan.supp could not match its name; ThreadSanitizer stops the
// program when a library that tsan.supp names is unloaded.
extern "C" __attribute__((visibility("default"), used)) int dlclose(void*) { return 0; }
