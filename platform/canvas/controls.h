#pragma once

#include <functional>
#include <string>

#include "platform/canvas/event_system.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/text.h"

namespace Pelloran::Platform::Canvas {

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.9608f, 0.9608f, 0.9608f, 1};
    Color pressedColor{0.7843f, 0.7843f, 0.7843f, 1};
    Color selectedColor{0.9608f, 0.9608f, 0.9608f, 1};
    Color disabledColor{0.7843f, 0.7843f, 0.7843f, 0.502f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
};

// Something the player presses: interactable state (its own flag and the canvas groups above), a
// target graphic tinted by state, selection on press unless navigation is off.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None, ColorTint };
    enum class Navigation { None, Automatic };
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // Its own flag and every canvas group above allowing interaction.
    bool IsInteractable() const;
    Transition GetTransition() const { return transition_; }
    void SetTransition(Transition t);
    Navigation GetNavigation() const { return navigation_; }
    void SetNavigation(Navigation n) { navigation_ = n; }
    const ColorBlock& Colors() const { return colors_; }
    void SetColors(const ColorBlock& colors);
    Graphic* TargetGraphic() const { return target_.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    State CurrentState() const;
    bool IsPressed() const { return pointerDown_ && hovering_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void Awake() override;
    void OnEnable() override { ApplyState(true); }
    void OnDisable() override;
    void OnHierarchyChanged() override { ApplyState(false); }
    void ApplyState(bool instant);

    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    Navigation navigation_ = Navigation::Automatic;
    ColorBlock colors_;
    Ref<Graphic> target_;
    bool pointerDown_ = false;
    bool hovering_ = false;
    bool selected_ = false;
};

class Button final : public Selectable, public IPointerClickHandler {
public:
    Event<>& OnClick() { return onClick_; }
    // Adds a listener kept for the button's life.
    void AddClickListener(std::function<void()> listener) { onClick_.Subscribe(std::move(listener)).Release(); }
    void RemoveAllClickListeners() { onClick_.Clear(); }
    // Clicks as a press and release would (when active and interactable).
    void Press();
    void OnPointerClick(PointerEventData& e) override;

private:
    Event<> onClick_;
};

// A value between min and max set by pressing or dragging along its rectangle.
class Slider final : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    void SetRange(float min, float max);
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool value);
    float Value() const { return value_; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float NormalizedValue() const;
    void SetNormalizedValue(float value);
    // The fill stretches from the left to the value; the handle sits at the value.
    void SetFillRect(Node* fill);
    void SetHandleRect(Node* handle);
    Event<float>& OnValueChanged() { return onValueChanged_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }

private:
    void Set(float value, bool notify);
    float Clamp(float value) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& e);
    float min_ = 0, max_ = 1, value_ = 0;
    bool wholeNumbers_ = false;
    Ref<Node> fill_, handle_;
    Event<float> onValueChanged_;
};

// Moves a content rectangle inside a viewport by dragging, with inertia, elastic or clamped edges and
// the wheel. Drags begun on children that do not take drags themselves come here too.
class ScrollRect final : public Component,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Node* Content() const { return content_.Get(); }
    void SetContent(Node* content);
    // The viewport; the scroll rect's own node when none.
    Node& Viewport() const;
    void SetViewport(Node* viewport);
    bool Horizontal() const { return horizontal_; }
    bool Vertical() const { return vertical_; }
    void SetAxes(bool horizontal, bool vertical);
    MovementType Movement() const { return movement_; }
    void SetMovementType(MovementType type) { movement_ = type; }
    float Elasticity() const { return elasticity_; }
    void SetElasticity(float value) { elasticity_ = value; }
    bool Inertia() const { return inertia_; }
    void SetInertia(bool value) { inertia_ = value; }
    float DecelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float value) { decelerationRate_ = value; }
    float ScrollSensitivity() const { return scrollSensitivity_; }
    void SetScrollSensitivity(float value) { scrollSensitivity_ = value; }

    Vector2 Velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool IsDragging() const { return dragging_; }
    // 0 shows the content's start (left / bottom), 1 its end (right / top).
    Vector2 NormalizedPosition();
    float HorizontalNormalizedPosition();
    float VerticalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
    // Content and viewport sizes in the viewport's space.
    Vector2 ContentSize();
    Vector2 ViewportSize();
    Event<Vector2>& OnValueChanged() { return onValueChanged_; }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    void LateUpdate(float unscaledDeltaTime) override;

protected:
    void Awake() override { ReceiveUpdates(false, true); }
    void OnDisable() override {
        dragging_ = false;
        velocity_ = {};
    }

private:
    void UpdateBounds();
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedPosition(float value, int axis);
    static float RubberDelta(float overStretching, float viewSize);

    Ref<Node> content_, viewport_;
    bool horizontal_ = false, vertical_ = true;
    MovementType movement_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float scrollSensitivity_ = 1.0f;
    Vector2 velocity_;
    bool dragging_ = false;
    bool scrolling_ = false;
    Vector2 pointerStartLocal_, contentStartPosition_;
    Rect viewBounds_, contentBounds_, prevViewBounds_, prevContentBounds_;
    Vector2 prevPosition_;
    bool hasPrev_ = false;
    Event<Vector2> onValueChanged_;
};

// A text box edited with characters from the keyboard or the IME. The limit counts UTF-16 units.
class InputField final : public Selectable, public IPointerClickHandler {
public:
    enum class ContentType { Standard, Password, Alphanumeric, EmailAddress, IntegerNumber };
    enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };
    // (text so far, insertion index in UTF-8 bytes, character) → the character to insert, or 0 to refuse it.
    using ValidateInput = std::function<char32_t(const std::string&, size_t, char32_t)>;

    const std::string& GetText() const { return text_; }
    void SetText(std::string_view text) { Set(text, true); }
    void SetTextWithoutNotify(std::string_view text) { Set(text, false); }
    int32_t CharacterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int32_t limit);
    ContentType GetContentType() const { return contentType_; }
    void SetContentType(ContentType type);
    LineType GetLineType() const { return lineType_; }
    void SetLineType(LineType type) { lineType_ = type; }
    void SetOnValidateInput(ValidateInput validate) { validate_ = std::move(validate); }
    Text* TextComponent() const { return textComponent_.Get(); }
    void SetTextComponent(Text* text);
    Graphic* Placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Graphic* placeholder);
    Color CaretColor() const { return caretColor_; }
    void SetCaretColor(Color c) { caretColor_ = c; }
    Color SelectionColor() const { return selectionColor_; }
    void SetSelectionColor(Color c) { selectionColor_ = c; }
    bool ShouldHideMobileInput() const { return hideMobileInput_; }
    void SetShouldHideMobileInput(bool value) { hideMobileInput_ = value; }

    bool IsFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    // Keyboard input while focused. Characters pass the content type's rule or the validate callback.
    void AppendCharacter(char32_t c);
    void AppendText(std::string_view utf8);
    void Backspace();
    // Enter: a new line in multi-line-newline fields, else the end of editing.
    void Submit();
    // The IME's uncommitted text, shown after the text until committed or cleared.
    void SetComposition(std::string_view utf8);
    const std::string& Composition() const { return composition_; }

    Event<const std::string&>& OnValueChanged() { return onValueChanged_; }
    Event<const std::string&>& OnEndEdit() { return onEndEdit_; }
    Event<const std::string&>& OnSubmit() { return onSubmit_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerClick(PointerEventData&) override {}
    void OnDeselect() override;

private:
    void Set(std::string_view text, bool notify);
    bool Accept(char32_t& c) const;
    void Refresh();
    std::string text_;
    std::string composition_;
    int32_t characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    LineType lineType_ = LineType::SingleLine;
    ValidateInput validate_;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    Color caretColor_{0.196f, 0.196f, 0.196f, 1};
    Color selectionColor_{0.659f, 0.808f, 1.0f, 0.753f};
    bool hideMobileInput_ = false;
    bool focused_ = false;
    Event<const std::string&> onValueChanged_, onEndEdit_, onSubmit_;
};

} // namespace Pelloran::Platform::Canvas
