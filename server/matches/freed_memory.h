#pragma once

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace Pelloran::Server::Matches {

// Hands the heap's free pages back to the system: with a heap per worker thread, the memory a
// finished match let go otherwise stays with the process.
inline void ReturnFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

} // namespace Pelloran::Server::Matches
