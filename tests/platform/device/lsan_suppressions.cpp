// The leak checker of a program that opens the video subsystem for the clipboard.
#include "tests/support/gl_leak_checks.h"
