#pragma once

// Battles must give the same numbers on every machine and compiler: no fast-math (which also
// flushes subnormals to zero at start-up) and no contraction into fused multiply-add. The build
// carries -ffp-contract=off -fno-fast-math to every target that links platform/base; this stops a
// build that overrides them with fast-math.
#if defined(__FAST_MATH__)
#error "Pelloran must be built without fast-math (-ffast-math, -Ofast): battle results would differ"
#endif
