// Built into the program only when it is built with the sanitizers.
//
// LeakSanitizer reads this list at exit. The one entry: the D-Bus client
// library that the toolkit loads on an X display keeps about 2 kB of
// connection data for the life of the process and never frees it; without
// the entry every run of the sanitizer build ends with that report and exit
// status 1. Nothing of the game's own is suppressed.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
