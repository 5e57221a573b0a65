// The leak checker of a program that opens a GL window.
#include "tests/support/gl_leak_checks.h"
