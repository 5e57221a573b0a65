#pragma once

namespace Pelloran::Platform {
class Engine;
}

namespace Pelloran::Screens::Battle {

// Short haptic taps for confirmed merges and critical hits, rate-limited on real time so that a burst of
// events never turns into a buzz. Main thread only; the tap itself goes to the platform's haptic sink.
class DuelMergeFeedback {
public:
    static constexpr double TapSeconds = 0.12;
    static constexpr double CriticalSeconds = 1.05;

    // The clock and application state the gates read; binding opens both gates. Unbound, no tap plays.
    static void Bind(const Platform::Engine* engine);

    static void Confirm(bool allowVibration);
    static void Critical(bool allowed);

    static double NextTap() { return nextTap; }
    static double NextCritical() { return nextCritical; }

private:
    static bool Ready();

    static inline const Platform::Engine* engine = nullptr;
    static inline double nextTap = 0.0;
    static inline double nextCritical = 0.0;
};

} // namespace Pelloran::Screens::Battle
