#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/profile/player_profile.h"
#include "core/profile/player_service.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"
#include "ui/kit/player_avatar_view.h"

namespace Pelloran::Screens::Social {

// The modal editors of one's own profile page: the self-introduction editor and the avatar picker share
// one frame with a feedback line. They save nothing: the flow gets the result through its callbacks and
// switches the dialog busy while it saves.
class ProfileEditDialog {
public:
    using Action = std::function<void()>;
    using SaveBiography = std::function<void(const std::string& biography, const std::string& region)>;
    using SaveAvatar = std::function<void(const std::string& unitId)>;

    static constexpr std::string_view OverlayName = "ProfileEditorOverlay";
    static constexpr std::string_view PanelName = "ProfileEditorPanel";
    static constexpr std::string_view FeedbackName = "EditorFeedback";
    static constexpr std::string_view CancelName = "ProfileEditCancel";
    static constexpr std::string_view SaveName = "ProfileEditSave";
    static constexpr std::string_view BiographyInputName = "ProfileBiographyInput";
    static constexpr std::string_view BiographyCountName = "BiographyCount";
    static constexpr std::string_view ChoicePrefix = "AvatarChoice_";
    static constexpr int32_t BiographyCharacterLimit = 200;
    static constexpr int32_t ChoicesPerRow = 4;
    static constexpr float RowHeight = 235;
    static constexpr std::string_view RefusedBiography = "自介最多 100 字，請勿使用特殊標籤。";

    Platform::Canvas::Ref<Platform::Canvas::Node> Root;
    Platform::Canvas::Ref<Platform::Canvas::Image> panel;
    Platform::Canvas::Ref<Platform::Canvas::Text> feedback;
    // What busy mode disables, in creation order.
    std::vector<Platform::Canvas::Ref<Platform::Canvas::Selectable>> controls;

    bool Busy() const { return busy_; }

    // The frame: the dimmed overlay over root, the card, its title, the empty feedback line and the
    // cancel button (the first control).
    static std::shared_ptr<ProfileEditDialog> Create(Platform::Canvas::Node& root, std::string_view title,
                                                     Action cancel);
    // save gets the normalised self-introduction and the profile's normalised region.
    static std::shared_ptr<ProfileEditDialog> Biography(Platform::Canvas::Node& root,
                                                        const Core::Profile::PlayerProfile& profile, Action cancel,
                                                        SaveBiography save);
    // The heroes of units one may show: "flare" and the unlocked ones; save gets the chosen id.
    static std::shared_ptr<ProfileEditDialog> Avatar(Platform::Canvas::Node& root,
                                                     const Core::Profile::PlayerProfile& profile,
                                                     const Core::Profile::UnitDefinitionList& units,
                                                     const UI::PlayerAvatarView::LookResolver& resolve, Action cancel,
                                                     SaveAvatar save);
    // The heroes the avatar picker offers, in list order, each id once.
    static std::vector<std::shared_ptr<const Core::Units::UnitDefinition>>
    AvatarChoices(const Core::Profile::PlayerProfile& profile, const Core::Profile::UnitDefinitionList& units);

    // Busy disables every control; the message (a source text, empty for none) fills the feedback
    // line. Nothing happens once the overlay is gone.
    void SetBusy(bool busy, std::string_view message);
    // A text input on the card, named name, holding value; it joins the controls.
    Platform::Canvas::InputField& Input(std::string name, std::string_view value, std::string_view placeholder, float l,
                                        float b, float r, float t, bool multiline, int32_t limit);

private:
    void ShowFeedback(std::function<std::string()> make);

    bool busy_ = false;
};

// What the rename flow hands the rename modal.
struct PlayerNameModalContext {
    std::string CurrentName;
    int32_t CurrentDiamonds = 0;
    std::function<void(const std::string& name)> Confirm;
    std::function<void()> Cancel;
};

// The paid rename: the price and balance, the name field and one confirmation. It checks neither the
// name nor the balance; the flow does and shows the outcome.
struct PlayerNameModalView {
    static constexpr std::string_view ModalName = "PlayerNameModal";
    static constexpr std::string_view InputName = "PlayerNameInput";
    static constexpr std::string_view ConfirmName = "RenameConfirm";
    static constexpr std::string_view CancelName = "RenameCancel";
    static constexpr int32_t FieldLimit = 24;

    // Builds the modal over root; returns root.
    static Platform::Canvas::Node& Build(Platform::Canvas::Node& root, PlayerNameModalContext context);
    // The name field's filter: markup brackets and control characters are refused (0), the rest kept.
    static char32_t ValidateCharacter(const std::string& text, size_t index, char32_t character);
};

} // namespace Pelloran::Screens::Social
