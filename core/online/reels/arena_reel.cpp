#include "core/online/reels/arena_reel.h"
