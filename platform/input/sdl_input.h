#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/base/vector2.h"

union SDL_Event;

namespace Pelloran::Platform {
class Engine;
}
namespace Pelloran::Platform::Canvas {
class EventSystem;
class InputField;
} // namespace Pelloran::Platform::Canvas

namespace Pelloran::Platform::Input {

// What the frame loop may poll instead of listening for events: a touch first, else the mouse.
struct PointerState {
    bool touchSupported = false; // a touch device has been seen
    bool primaryTouchPressed = false;
    Vector2 primaryTouchPosition;
    bool mousePresent = true;
    Vector2 mousePosition;
    bool leftButtonPressed = false;
};

// SDL events into the canvas and the engine. Mouse buttons are the canvas's negative pointer ids (left
// -1, right -2, middle -3) and touches are 0 and up (the lowest free id for each new finger). Positions
// become screen pixels with y up. Focus, minimise and restore, the system's background and low-memory
// notices and the window's close reach the engine; F7 sends a low-memory notice and F8 toggles pause
// for testing those paths on the desktop. The window's text input (typed characters and the IME's
// committed and composing text), Backspace and Enter go to the text field being edited.
class SdlInput {
public:
    SdlInput(Engine& engine, Canvas::EventSystem& events);

    // Window coordinates (as SDL reports the mouse) and the screen they show, in pixels.
    void SetWindowSize(Vector2 windowSize, Vector2 screenSize);
    Vector2 ToScreen(float windowX, float windowY) const;
    // A touch position given as fractions of the window (y down).
    Vector2 NormalizedToScreen(float x, float y) const;

    // Handles one event; false when it is not an input or window event of ours.
    bool Handle(const SDL_Event& event);
    // Handles every pending SDL event.
    void PumpEvents();

    const PointerState& State() const { return state_; }
    // Called when the window's size changes (the app sets the screen and the renderer).
    std::function<void()> onResized;
    // The id a finger was given, or -1 when it is not down.
    int32_t PointerIdOfFinger(int64_t fingerId) const;

private:
    int32_t AcquireTouchId(int64_t fingerId);
    void ReleaseFinger(int64_t fingerId);
    void LostFocus();
    Canvas::InputField* FocusedField() const;

    Engine* engine_;
    Canvas::EventSystem* events_;
    Vector2 window_{1, 1};
    Vector2 screen_{1, 1};
    struct Finger {
        int64_t finger;
        int32_t id;
    };
    std::vector<Finger> fingers_;
    uint32_t mouseButtons_ = 0; // bit per pointer id: 1 left, 2 right, 4 middle
    bool minimized_ = false;
    PointerState state_;
};

} // namespace Pelloran::Platform::Input
