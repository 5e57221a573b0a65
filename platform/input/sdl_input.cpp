/*
 * Drains the SDL queue and routes each event through one switch to the canvas, the engine or the
 * text field being edited. Positions are scaled with the sizes from SetWindowSize before they are
 * passed on, so those sizes must follow the window. The finger list and the button mask remember
 * which presses were seen going down; a release or finger move with no such record is ignored.
 * Losing focus empties both records after the canvas has cancelled its pointers. A pollable copy
 * of the pointer state is updated alongside the calls.
 */
#include "platform/input/sdl_input.h"

#include <SDL.h>

#include <algorithm>

#include "platform/canvas/controls.h"
#include "platform/canvas/event_system.h"
#include "platform/engine/engine.h"

namespace Pelloran::Platform::Input {

namespace {

int32_t PointerIdOfButton(uint8_t button) {
    switch (button) {
    case SDL_BUTTON_LEFT: return Canvas::MouseLeftPointerId;
    case SDL_BUTTON_RIGHT: return Canvas::MouseRightPointerId;
    case SDL_BUTTON_MIDDLE: return Canvas::MouseMiddlePointerId;
    // Zero is a touch id and never a mouse id, so Handle can read it as a button to ignore.
    default: return 0;
    }
}

// Takes negative mouse ids only: -1 gives shift 0 and bit 1, -2 gives bit 2, -3 gives bit 4. A
// touch id would give a shift far outside the 32 bits.
uint32_t BitOf(int32_t pointerId) { return 1u << static_cast<uint32_t>(-pointerId - 1); }

} // namespace

SdlInput::SdlInput(Engine& engine, Canvas::EventSystem& events) : engine_(&engine), events_(&events) {
    // Both sizes start equal, so window coordinates map one to one to pixels until SetWindowSize
    // says otherwise.
    screen_ = {static_cast<float>(engine.ScreenWidth()), static_cast<float>(engine.ScreenHeight())};
    window_ = screen_;
}

void SdlInput::SetWindowSize(Vector2 windowSize, Vector2 screenSize) {
    // ToScreen divides by the window size, so a side of zero is raised to 1.
    window_ = {std::max(1.0f, windowSize.x), std::max(1.0f, windowSize.y)};
    screen_ = {std::max(1.0f, screenSize.x), std::max(1.0f, screenSize.y)};
}

Vector2 SdlInput::ToScreen(float windowX, float windowY) const {
    return NormalizedToScreen(windowX / window_.x, windowY / window_.y);
}

// Flips y, as SDL counts down from the top: on a screen 800 high, y 0.25 becomes (1 - 0.25) * 800
// = 600.
Vector2 SdlInput::NormalizedToScreen(float x, float y) const { return {x * screen_.x, (1.0f - y) * screen_.y}; }

int32_t SdlInput::PointerIdOfFinger(int64_t fingerId) const {
    for (const Finger& f : fingers_)
        if (f.finger == fingerId) return f.id;
    return -1;
}

int32_t SdlInput::AcquireTouchId(int64_t fingerId) {
    // A second down for a finger already listed keeps its id, so a finger never has two entries.
    if (int32_t id = PointerIdOfFinger(fingerId); id >= 0) return id;
    // Counts up from 0 to the first id not in use: with 0 and 2 held, the new finger gets 1.
    int32_t id = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; })) ++id;
    fingers_.push_back({fingerId, id});
    return id;
}

void SdlInput::ReleaseFinger(int64_t fingerId) {
    fingers_.erase(
        std::remove_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.finger == fingerId; }),
        fingers_.end());
}

void SdlInput::LostFocus() {
    // Presses cannot end while the window is away: drop them without clicks or drops.
    events_->CancelAll();
    // With the records gone, a finger or button still held across the focus change has its later
    // release ignored by Handle.
    fingers_.clear();
    mouseButtons_ = 0;
    state_.primaryTouchPressed = false;
    state_.leftButtonPressed = false;
    engine_->SetFocus(false);
}

bool SdlInput::Handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) return true; // the touch itself comes as a finger
        const int32_t id = PointerIdOfButton(e.button.button);
        if (id == 0) return true;
        const Vector2 p = ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        state_.mousePosition = p;
        if (e.type == SDL_MOUSEBUTTONDOWN) {
            mouseButtons_ |= BitOf(id);
            if (id == Canvas::MouseLeftPointerId) state_.leftButtonPressed = true;
            events_->PointerDown(id, p);
        } else {
            if (!(mouseButtons_ & BitOf(id))) return true; // pressed before the window had it
            mouseButtons_ &= ~BitOf(id);
            if (id == Canvas::MouseLeftPointerId) state_.leftButtonPressed = false;
            events_->PointerUp(id, p);
        }
        return true;
    }
    case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
        const Vector2 p = ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        // Kept for polling and for the wheel case, which scrolls at the last known mouse position.
        state_.mousePosition = p;
        if (mouseButtons_ == 0) {
            events_->PointerMove(Canvas::MouseLeftPointerId, p); // hover
        } else {
            // Each held button is its own pointer, so one motion is sent once for every button
            // that is down.
            for (int32_t id : {Canvas::MouseLeftPointerId, Canvas::MouseRightPointerId, Canvas::MouseMiddlePointerId})
                if (mouseButtons_ & BitOf(id)) events_->PointerMove(id, p);
        }
        return true;
    }
    case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
        // A flipped direction means the system has already reversed the values; multiplying by -1
        // undoes that on both axes.
        const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        events_->Scroll(state_.mousePosition, {e.wheel.preciseX * flip, e.wheel.preciseY * flip});
        return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        state_.touchSupported = true;
        const Vector2 p = NormalizedToScreen(e.tfinger.x, e.tfinger.y);
        int32_t id =
            e.type == SDL_FINGERDOWN ? AcquireTouchId(e.tfinger.fingerId) : PointerIdOfFinger(e.tfinger.fingerId);
        if (id < 0) return true; // a finger that went down before the window had focus
        // Only id 0 feeds the polled touch. If that finger lifts while another stays down, the
        // primary touch reads as released until a new finger is given id 0.
        if (id == 0) {
            state_.primaryTouchPosition = p;
            state_.primaryTouchPressed = e.type != SDL_FINGERUP;
        }
        if (e.type == SDL_FINGERDOWN)
            events_->PointerDown(id, p);
        else if (e.type == SDL_FINGERMOTION)
            events_->PointerMove(id, p);
        else {
            events_->PointerUp(id, p);
            // Released after the up has been delivered; the next finger to go down may then get
            // the same id.
            ReleaseFinger(e.tfinger.fingerId);
        }
        return true;
    }
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: engine_->SetFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: LostFocus(); break;
        case SDL_WINDOWEVENT_MINIMIZED:
            minimized_ = true;
            engine_->SetPaused(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            // SDL also reports a window as shown when it was not minimised before. The flag keeps
            // such an event from lifting a pause set some other way, such as by F8.
            if (minimized_) {
                minimized_ = false;
                engine_->SetPaused(false);
            }
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (onResized) onResized();
            break;
        case SDL_WINDOWEVENT_LEAVE:
            // Ends the hover, which runs under the left button's id. With a button held the
            // pointer is left alone, so a drag can go on outside the window.
            if (mouseButtons_ == 0) events_->CancelPointer(Canvas::MouseLeftPointerId);
            break;
        default: break;
        }
        return true;
    case SDL_APP_WILLENTERBACKGROUND: engine_->SetPaused(true); return true;
    case SDL_APP_DIDENTERFOREGROUND: engine_->SetPaused(false); return true;
    case SDL_APP_LOWMEMORY: engine_->NotifyLowMemory(); return true;
    case SDL_TEXTINPUT:
        // Committed text, typed or chosen in the IME (Chinese, Japanese, Korean), goes to the field
        // being edited.
        if (Canvas::InputField* field = FocusedField()) {
            // The composing text is cleared first, because the committed text takes its place.
            field->SetComposition("");
            field->AppendText(e.text.text);
        }
        return true;
    case SDL_TEXTEDITING:
        if (Canvas::InputField* field = FocusedField()) field->SetComposition(e.edit.text);
        return true;
    case SDL_KEYDOWN:
        if (Canvas::InputField* field = FocusedField()) {
            // Editing keys repeat while held; the IME handles them itself while it composes.
            if (field->Composition().empty()) {
                if (e.key.keysym.sym == SDLK_BACKSPACE) field->Backspace();
                if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) field->Submit();
            }
            if (e.key.keysym.sym == SDLK_BACKSPACE || e.key.keysym.sym == SDLK_RETURN ||
                e.key.keysym.sym == SDLK_KP_ENTER)
                return true;
        }
        // Tested after the field's keys, so a held Backspace keeps deleting while a held F8
        // toggles pause only once.
        if (e.key.repeat) return true;
        if (e.key.keysym.sym == SDLK_F7)
            engine_->NotifyLowMemory();
        else if (e.key.keysym.sym == SDLK_F8)
            engine_->SetPaused(!engine_->IsPaused());
        return true;
    case SDL_QUIT: engine_->Quit(0); return true;
    default: return false;
    }
}

Canvas::InputField* SdlInput::FocusedField() const {
    Canvas::Node* selected = events_->CurrentSelected();
    Canvas::InputField* field = selected ? selected->GetComponent<Canvas::InputField>() : nullptr;
    // Being selected is not enough: a field that is selected but not focused gives null, and keys
    // then skip the text handling.
    return field && field->IsFocused() ? field : nullptr;
}

void SdlInput::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
}

} // namespace Pelloran::Platform::Input
