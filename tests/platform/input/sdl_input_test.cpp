// SDL events, made by hand, into the canvas's pointer events and the engine's notices.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/event_system.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/scene.h"
#include "platform/canvas/text.h"
#include "platform/engine/engine.h"
#include "platform/input/sdl_input.h"

namespace Pelloran::Platform::Input {
namespace {

// One entry for each callback of the panel's trigger, with the position in screen pixels, y
// counted upwards.
struct Seen {
    std::string kind;
    int32_t pointerId;
    Vector2 position;
};

// Takes wheel events through the handler interface and keeps each delta, so a test can check both
// the count and the amount.
class ScrollRecorder final : public Canvas::Component, public Canvas::IScrollHandler {
public:
    void OnScroll(Canvas::PointerEventData& e) override { deltas.push_back(e.scrollDelta); }
    std::vector<Vector2> deltas;
};

// A 1080 x 1920 screen shown in a 540 x 960 window, with one panel over the whole screen.
class SdlInputTest : public ::testing::Test {
protected:
    SdlInputTest() : scene(engine), input(engine, scene.Events()) {
        engine.SetScreenSize(1080, 1920);
        // Each window point covers two screen pixels both ways, so a mistake between the two units
        // shows up as a factor of two in the positions.
        input.SetWindowSize({540, 960}, {1080, 1920});
        Canvas::Node& root = scene.CreateRoot("Canvas");
        canvas = &root;
        root.AddComponent<Canvas::Canvas>();
        root.AddComponent<Canvas::GraphicRaycaster>();
        Canvas::Node& panel = root.CreateChild("Panel");
        panel.Transform().Stretch();
        // Gives the ray caster a graphic to hit. With the panel stretched over the screen, every
        // point a test uses lands on it.
        panel.AddComponent<Canvas::Image>();
        scroll = &panel.AddComponent<ScrollRecorder>();
        auto& t = panel.AddComponent<Canvas::EventTrigger>();
        // Makes a handler with its kind bound in. The kind is kept as a bare pointer, which is
        // fine for the string literals passed below.
        auto record = [this](const char* kind) {
            return [this, kind](Canvas::PointerEventData& e) { seen.push_back({kind, e.pointerId, e.position}); };
        };
        t.onPointerDown = record("down");
        t.onPointerUp = record("up");
        t.onPointerClick = record("click");
        t.onBeginDrag = record("begin-drag");
        t.onEndDrag = record("end-drag");
        t.onDrop = record("drop");
        scene.UpdateCanvas();
    }

    // Takes window points with y downwards, as SDL reports the mouse. The last argument names the
    // mouse device: 0 is an ordinary one, SDL_TOUCH_MOUSEID marks events that SDL made from a
    // touch.
    static SDL_Event Button(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        return e;
    }
    static SDL_Event Motion(int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
        return e;
    }
    // SDL gives touch positions as fractions of the window from 0 to 1, not in points as for the
    // mouse.
    static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event Window(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        return e;
    }
    static SDL_Event Key(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        return e;
    }
    // Drops ids and positions, so a test can compare just the order of the events.
    std::vector<std::string> Kinds() const {
        std::vector<std::string> k;
        for (const Seen& s : seen) k.push_back(s.kind);
        return k;
    }

    // The order matters: scene is built from engine, and input from engine and the scene's event
    // system. Destruction runs the other way, so input goes before what it refers to.
    Engine engine;
    Canvas::Scene scene;
    SdlInput input;
    ScrollRecorder* scroll = nullptr;
    Canvas::Node* canvas = nullptr;
    std::vector<Seen> seen;
};

TEST_F(SdlInputTest, MouseButtonsAreNegativePointersAtScreenPixelsWithYUp) {
    struct Case {
        Uint8 button;
        int32_t pointerId;
    };
    for (const Case c : {Case{SDL_BUTTON_LEFT, -1}, Case{SDL_BUTTON_RIGHT, -2}, Case{SDL_BUTTON_MIDDLE, -3}}) {
        seen.clear();
        // The point (100, 60) doubles to (200, 120) pixels. With y turned upwards the height
        // becomes 1920 - 120 = 1800.
        input.Handle(Button(SDL_MOUSEBUTTONDOWN, c.button, 100, 60));
        input.Handle(Button(SDL_MOUSEBUTTONUP, c.button, 100, 60));
        ASSERT_EQ(Kinds(), (std::vector<std::string>{"down", "up", "click"})) << int(c.button);
        for (const Seen& s : seen) {
            EXPECT_EQ(s.pointerId, c.pointerId);
            EXPECT_FLOAT_EQ(s.position.x, 200.0f);
            EXPECT_FLOAT_EQ(s.position.y, 1920.0f - 120.0f);
        }
    }
}

TEST_F(SdlInputTest, TouchesTakeTheLowestFreeIdFromZero) {
    // The large finger ids are SDL's own and are mapped to small pointer ids. A quarter of 1080 is
    // x = 270, and a quarter of 1920 from the top is y = 1920 - 480 = 1440.
    input.Handle(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.25f));
    input.Handle(Finger(SDL_FINGERDOWN, 99, 0.5f, 0.5f));
    EXPECT_EQ(input.PointerIdOfFinger(77), 0);
    EXPECT_EQ(input.PointerIdOfFinger(99), 1);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].pointerId, 0);
    EXPECT_FLOAT_EQ(seen[0].position.x, 270.0f);
    EXPECT_FLOAT_EQ(seen[0].position.y, 1440.0f);
    EXPECT_TRUE(input.State().touchSupported);
    EXPECT_TRUE(input.State().primaryTouchPressed);

    input.Handle(Finger(SDL_FINGERUP, 77, 0.25f, 0.25f));
    EXPECT_EQ(input.PointerIdOfFinger(77), -1);
    // Finger 99 is still down, so this flag follows the first touch and not just any touch.
    EXPECT_FALSE(input.State().primaryTouchPressed);
    EXPECT_EQ(seen.back().kind, "click");
    EXPECT_EQ(seen.back().pointerId, 0);
    // Id 0 was freed by the lifted finger and is given out again, while finger 99 keeps its id 1
    // for as long as it is down.
    input.Handle(Finger(SDL_FINGERDOWN, 55, 0.1f, 0.1f));
    EXPECT_EQ(input.PointerIdOfFinger(55), 0);
    EXPECT_EQ(input.PointerIdOfFinger(99), 1);
}

TEST_F(SdlInputTest, MouseEventsMadeFromTouchesAreNotCountedTwice) {
    input.Handle(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
    // SDL can send a touch a second time as mouse events at the same place: half of 540 x 960 is
    // (270, 480). Were these let through, every tap would press twice, the second time as pointer
    // -1.
    input.Handle(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 270, 480, SDL_TOUCH_MOUSEID));
    input.Handle(Motion(280, 480, SDL_TOUCH_MOUSEID));
    input.Handle(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 270, 480, SDL_TOUCH_MOUSEID));
    input.Handle(Finger(SDL_FINGERUP, 5, 0.5f, 0.5f));
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"down", "up", "click"}));
    for (const Seen& s : seen) EXPECT_EQ(s.pointerId, 0);
}

TEST_F(SdlInputTest, AReleaseWithoutItsPressIsIgnored) {
    // Without a remembered press, a release has no target to tell and must not turn into a click.
    input.Handle(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 10));
    input.Handle(Finger(SDL_FINGERUP, 3, 0.5f, 0.5f));
    EXPECT_TRUE(seen.empty());
}

TEST_F(SdlInputTest, LosingFocusEndsDragsWithoutDropOrClick) {
    input.Handle(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 100));
    // Two moves but one begin-drag: the second only continues the drag, and no trigger is set for
    // the moves in between.
    input.Handle(Motion(100, 200));
    input.Handle(Motion(100, 300));
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"down", "begin-drag"}));
    // The release may go to another window and never arrive, so losing focus has to end the press
    // here. It must not count as a click or a drop, since the user let go of nothing.
    input.Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_FALSE(engine.HasFocus());
    EXPECT_FALSE(input.State().leftButtonPressed);
    const auto kinds = Kinds();
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "click"), 0);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "drop"), 0);
    // The release that comes after the window is back belongs to no press.
    const size_t before = seen.size();
    input.Handle(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    input.Handle(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 300));
    EXPECT_TRUE(engine.HasFocus());
    EXPECT_EQ(seen.size(), before);
}

TEST_F(SdlInputTest, WindowAndSystemNoticesReachTheEngine) {
    std::vector<bool> paused;
    int lowMemory = 0;
    auto s1 = engine.Paused.Subscribe([&](bool p) { paused.push_back(p); });
    auto s2 = engine.LowMemory.Subscribe([&] { ++lowMemory; });

    input.Handle(Window(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(engine.IsPaused());
    input.Handle(Window(SDL_WINDOWEVENT_RESTORED));
    EXPECT_FALSE(engine.IsPaused());
    input.Handle(Window(SDL_WINDOWEVENT_RESTORED)); // not minimised: nothing
    // F8 switches the pause on and off again, which adds the second true and false to the list.
    input.Handle(Key(SDLK_F8));
    input.Handle(Key(SDLK_F8));
    EXPECT_EQ(paused, (std::vector<bool>{true, false, true, false}));

    SDL_Event low{};
    low.type = SDL_APP_LOWMEMORY;
    input.Handle(low);
    // F7 gives the same notice as the system event above, so the count reaches 2.
    input.Handle(Key(SDLK_F7));
    EXPECT_EQ(lowMemory, 2);

    int resized = 0;
    input.onResized = [&] { ++resized; };
    input.Handle(Window(SDL_WINDOWEVENT_SIZE_CHANGED));
    EXPECT_EQ(resized, 1);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(engine.QuitRequested());
    input.Handle(quit);
    EXPECT_TRUE(engine.QuitRequested());
    EXPECT_EQ(engine.ExitCode(), 0);
}

TEST_F(SdlInputTest, WheelScrollsUnderTheMouseAndPollingSeesTheMouse) {
    // The point (270, 480) is the middle of the window: 540 pixels across and 1920 - 960 = 960 up.
    input.Handle(Motion(270, 480));
    EXPECT_FLOAT_EQ(input.State().mousePosition.x, 540.0f);
    EXPECT_FLOAT_EQ(input.State().mousePosition.y, 960.0f);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseX = 0;
    wheel.wheel.preciseY = -2;
    // A wheel event is given no position here, so it goes to whatever lies under the last mouse
    // position. The amount passes through as it is, not scaled by the pixel ratio.
    input.Handle(wheel);
    ASSERT_EQ(scroll->deltas.size(), 1u);
    EXPECT_FLOAT_EQ(scroll->deltas[0].y, -2.0f);
    input.Handle(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 270, 480));
    EXPECT_TRUE(input.State().leftButtonPressed);
    // Mouse input leaves this false. In the touch test it is true after fingers have gone down.
    EXPECT_FALSE(input.State().touchSupported);
}

TEST_F(SdlInputTest, OtherEventsAreLeftAlone) {
    SDL_Event joystick{};
    joystick.type = SDL_JOYAXISMOTION;
    // False tells the caller that the event was not taken.
    EXPECT_FALSE(input.Handle(joystick));
    EXPECT_TRUE(seen.empty());
}

TEST_F(SdlInputTest, TheWindowsTextInputAndTheImeReachTheFieldBeingEdited) {
    Canvas::Node& box = canvas->CreateChild("Box");
    box.Transform().Stretch();
    Canvas::Text& shown = box.CreateChild("Value").AddComponent<Canvas::Text>();
    auto& field = box.AddComponent<Canvas::InputField>();
    field.SetTextComponent(&shown);
    // SDL keeps committed and composing text in different members of the event union, so the type
    // decides which buffer is filled. The copy stops at the buffer's size and always ends the text
    // with a zero.
    auto text = [](Uint32 type, const char* utf8) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_TEXTINPUT)
            SDL_strlcpy(e.text.text, utf8, sizeof(e.text.text));
        else
            SDL_strlcpy(e.edit.text, utf8, sizeof(e.edit.text));
        return e;
    };

    // The event counts as taken even though no field is there to receive the text.
    EXPECT_TRUE(input.Handle(text(SDL_TEXTINPUT, "A")));
    EXPECT_EQ(field.GetText(), "") << "nothing is typed into a field that is not being edited";

    scene.Events().SetSelected(&box);
    field.ActivateInputField();
    input.Handle(text(SDL_TEXTINPUT, "Vex"));
    // The text being composed is held apart from the field's own text, which stays "Vex" until the
    // IME commits.
    input.Handle(text(SDL_TEXTEDITING, "ㄓˇ"));
    EXPECT_EQ(field.Composition(), "ㄓˇ");
    input.Handle(Key(SDLK_BACKSPACE));
    EXPECT_EQ(field.GetText(), "Vex") << "the IME takes Backspace while it composes";
    // Committed text ends the composition and is added after "Vex".
    input.Handle(text(SDL_TEXTINPUT, "指揮官"));
    EXPECT_EQ(field.Composition(), "");
    EXPECT_EQ(field.GetText(), "Vex指揮官");
    // The composition is over, so Backspace edits the field again. The last character is three
    // bytes long in UTF-8, and removing only one would leave broken text.
    input.Handle(Key(SDLK_BACKSPACE));
    EXPECT_EQ(field.GetText(), "Vex指揮") << "one character, not one byte";
    input.Handle(Key(SDLK_RETURN));
    EXPECT_FALSE(field.IsFocused()) << "Enter ends a single-line edit";
}

} // namespace
} // namespace Pelloran::Platform::Input
