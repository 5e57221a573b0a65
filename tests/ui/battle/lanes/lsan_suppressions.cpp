// SDL opens a D-Bus connection with the video subsystem and the tests keep it for the whole run;
// D-Bus frees its buffers only on a full shutdown, which the leak checker would report as ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
