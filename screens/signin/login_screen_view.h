#pragma once

#include <string>
#include <string_view>

#include "core/accounts/platform_identity_adapter.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/node.h"
#include "screens/signin/login_screen_context.h"
#include "ui/kit/astrolabe_graphic.h"

namespace Pelloran::Screens::SignIn {

// The drawn star gate behind the sign-in screen: a night sky with a ringed gate of light.
class LoginStarGate final : public UI::AstrolabeGraphic {
public:
    static constexpr float AspectRatio = 0.5625f;
    // The emblem's centre as a fraction of the height, and its radius as a fraction of the width: clear
    // of the name above and of the provider card below.
    static constexpr float GateCentre = 0.6f;
    static constexpr float GateRadius = 0.27f;

    // The gate elsewhere on the sky, for a screen whose card stands where the gate would.
    void SetGate(float centre, float radius);
    float Centre() const { return centre_; }
    float Radius() const { return radius_; }

protected:
    void Draw(const Platform::Rect& rect) override;

private:
    float centre_ = GateCentre;
    float radius_ = GateRadius;
};

// The crest over the game's name, drawn in "GameTitle" where the title art would stand.
class LoginTitleCrest final : public UI::AstrolabeGraphic {
protected:
    void Draw(const Platform::Rect& rect) override;
};

// The sign-in screen, built in code. It keeps no state beyond its widgets: the host fills a context,
// the screen shows it and reports intents through its callbacks, and the host builds again.
struct LoginScreenView {
    static constexpr float SubtitleSize = 60;
    // Builds or refreshes "LoginScreen" under the parent. A rebuild in the same game-account form only
    // refreshes it, so what the player typed survives busy and message changes.
    static Platform::Canvas::Node& Build(Platform::Canvas::Node& parent, const LoginScreenContext& context);
    // The backdrop alone.
    static Platform::Canvas::Node& BuildBackdrop(Platform::Canvas::Node& parent);
    // The crest and the game's name over it, at the top of the screen ("GameTitle", "GameSubtitle").
    static void BuildTitle(Platform::Canvas::Node& parent);
    static std::string FeedbackText(std::string_view feedback);
    static bool IsAvailable(Core::Accounts::PlatformIdentityAvailability availability);
    // The account and password fields take the ASCII letters and digits only.
    static char32_t AccountCharacter(char32_t c);

    static constexpr std::string_view RootName = "LoginScreen";
};

} // namespace Pelloran::Screens::SignIn
