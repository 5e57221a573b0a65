#pragma once

// The leak checker's settings for test programs that open a GL window. Include from exactly one file
// of the program.
//
// SDL opens a D-Bus connection with the video subsystem and the tests keep it for the whole run;
// D-Bus frees its buffers only on a full shutdown, which the leak checker would report as ours.
//
// The GL driver loads libraries with thread-local storage, and the leak checker's scan of that
// dynamic storage can read a bogus range and crash its tracer at exit. It skips thread-local
// storage instead; what the loader, GLib and SDL keep only there is theirs, not a leak of ours.
extern "C" const char* __lsan_default_options() { return "use_tls=0"; }
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:libglib-2.0.so\n"
           "leak:libSDL2-2.0.so\n"
           "leak:_dl_map_object_deps\n"
           "leak:add_to_global_resize\n";
}
