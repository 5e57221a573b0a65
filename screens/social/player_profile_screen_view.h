#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/online/session/community_records.h"
#include "core/profile/player_profile.h"
#include "core/profile/player_service.h"
#include "platform/canvas/layout.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"
#include "ui/kit/player_avatar_view.h"

namespace Pelloran::Screens::Social {

// What the profile flow gives the profile page for one build.
struct PlayerProfileScreenContext {
    // Own page: the player's profile. Another player's page: a stand-in holding that player's id,
    // display name and versus wins from the list card that opened it.
    Core::Profile::PlayerProfile Profile;
    // The community server's public profile; absent until it answers, or when it failed.
    std::optional<Core::Online::PlayerProfileDetails> Details;
    Core::Profile::UnitDefinitionList Units;
    // The look a hero is shown in (empty for its default look).
    UI::PlayerAvatarView::LookResolver ResolveVisual;
    bool IsSelf = true;
    // Rename, avatar and self-introduction editing.
    bool CanEdit = true;
    // The sync line of another player's page.
    std::string Status;
    std::function<void()> OpenRename, OpenMatchHistory, OpenAvatar, OpenBiography, CopyId, Retry;
    // Absent hides the friend button.
    std::function<void()> FriendAction;
    std::string FriendActionLabel;
    // Own cabinet and spectating settings; absent hides it.
    std::function<void()> OpenCabinet;
    // Gifts and spectating for a friend; absent hides it.
    std::function<void()> OpenGift;
    std::function<void()> OpenWardrobe;
    // The player's own wardrobe code; 0 for none.
    int64_t StyleCode = 0;
};

// One player's public page: the wardrobe name card, the keepsake shelf, the identity block, the
// self-introduction, the records and the actions. Rebuilt by the flow for every change.
class PlayerProfileScreenView {
public:
    static constexpr float OwnShowcaseHeight = 376;
    static constexpr float VisitedShowcaseHeight = 284;
    static constexpr float IdentityHeight = 380;
    static constexpr float BiographyHeight = 210;
    static constexpr float RecordRowHeight = 132;

    static void Build(Platform::Canvas::Node& root, const PlayerProfileScreenContext& context);

    // The record texts the page shows, worked out from the context alone.
    static std::string LevelText(const PlayerProfileScreenContext& context);
    static float LevelProgress(const PlayerProfileScreenContext& context);
    static std::string WinRateText(const PlayerProfileScreenContext& context);
};

// Keeps the self-introduction card tall enough for its text: the label spans 60 % of the card, so the
// card's preferred height follows the label's, never below the card's own height.
class ProfileBiographyLayout final : public Platform::Canvas::Component {
public:
    static constexpr float LabelShare = 0.6f;
    static constexpr float LabelPadding = 12;

    // Binds the label and the card's layout height, then measures.
    void Initialize(Platform::Canvas::Text& label);
    void LateUpdate(float unscaledDeltaTime) override;
    void Refresh();

    float MeasuredWidth() const { return width_; }

protected:
    void Awake() override { ReceiveUpdates(false, true); }

private:
    Platform::Canvas::Ref<Platform::Canvas::Text> text_;
    Platform::Canvas::Ref<Platform::Canvas::LayoutElement> layout_;
    float width_ = -1;
    std::string value_;
};

} // namespace Pelloran::Screens::Social
