// The leak checker of a program that may open the font libraries.
#include "tests/support/gl_leak_checks.h"
