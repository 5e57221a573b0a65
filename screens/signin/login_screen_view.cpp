/*
 * Builds the sign-in screen as a node tree and draws the two vector pictures behind it. Build
 * finds or creates the backdrop, then either updates the game-account form already on screen or
 * replaces the "LoginControls" subtree with a provider card or a fresh form. Click handlers copy
 * their callbacks out of the context and read the fields when pressed, so they don't depend on the
 * context object staying alive. Node names tie the parts together: the builders, the field reads
 * and the refresh path find each other's nodes by name, so a rename has to be made in all of them.
 */
#include "screens/signin/login_screen_view.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <memory>
#include <numbers>
#include <string_view>
#include <utility>

#include "audio/service/game_audio_service.h"
#include "platform/base/hash.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/layout.h"
#include "platform/canvas/text.h"
#include "screens/signin/email_resend_button.h"
#include "ui/kit/commercial_ui.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/ui_button_feedback.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/unit_collection_visual_assets.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::SignIn {
namespace {

namespace Ui = Platform::Canvas;
using Core::Accounts::PlatformIdentityAvailability;
using Platform::Color;
using Platform::Vector2;
using UI::OrluneUi;
using UI::UiFactory;

// The name under the crest: pale gold with a deep rim, large enough to read as the title.
constexpr Color SubtitleInk{1, 0.9f, 0.62f, 1};
constexpr Color SubtitleRim{0.12f, 0.05f, 0.2f, 0.95f};
constexpr Color CardOutline{0.58f, 0.72f, 0.96f, 0.72f};
constexpr Color InputOutline{0.6f, 0.72f, 0.91f, 0.82f};
constexpr Color SubmitAccent{0.24f, 0.47f, 0.88f, 1};

// Empty text counts as blank too, because the search then finds nothing. The set holds ASCII
// whitespace only, so a full-width space makes the text non-blank.
bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos; }

// Looks the field up by name at the moment of the call. A missing node or component gives an empty
// string, so a caller can't tell an absent field from an empty one.
std::string TextOf(const Ui::Node& card, std::string_view input) {
    const Ui::Node* node = card.FindChild(input);
    const auto* field = node ? node->GetComponent<Ui::InputField>() : nullptr;
    return field ? field->GetText() : std::string{};
}

// Does nothing when the button has no child called "Label" or that child carries no text.
void SetLabel(Ui::Node& button, std::string_view text) {
    if (Ui::Node* label = button.FindChild("Label"))
        if (auto* t = label->GetComponent<Ui::Text>()) t->SetText(text);
}

// The first build and the in-place refresh both take their wording from here, so the two agree.
// Busy wins over the form's mode.
std::string SubmitLabel(bool busy, bool registering) {
    if (busy) return "處理中…";
    return registering ? "建立帳號" : "登入";
}

// Stacks the buttons downwards from the top of the card. The variable y is the top edge of the
// next button: each is 0.185 of the card high and moves y by 0.218, which leaves a gap of 0.033.
// The first covers 0.815 to 1, the second 0.597 to 0.782, the third 0.379 to 0.564.
void BuildProviderCard(Ui::Node& root, const LoginScreenContext& context) {
    Ui::Node& card = UiFactory::Rect("LoginCard", root, {0.12f, 0.052f}, {0.88f, 0.4f});
    float y = 1;
    auto provider = [&](std::string id, std::string_view label, int style, const std::function<void()>& action,
                        bool available) {
        Ui::Image& image = UiFactory::Panel(std::move(id), card, {1, 1, 1, 1}, {0, y - 0.185f}, {1, y});
        y -= 0.218f;
        UI::CrystalUi::Surface(image, style);
        auto& button = image.GetNode().AddComponent<Ui::Button>();
        button.SetTargetGraphic(&image);
        // The kit's card faces are dark on plain and violet and bright on gold: the ink follows the face.
        Ui::Text& text = UiFactory::DisplayText("Label", image.GetNode(), label, 34, UI::CrystalUi::InkOn(style),
                                                Ui::TextAnchor::MiddleCenter, {0, 0}, {1, 1});
        UI::GameLanguage::FitLine(text, 22);
        // The game-account and resume buttons pass true for availability, so for them busy is the
        // only thing that blocks a press.
        button.SetInteractable(available && !context.Busy);
        // The action is captured by value: the parameter refers into the context, which may be
        // gone by the time of the click. The click sound plays even when the action is empty.
        button.AddClickListener([action] {
            Audio::GameAudioService::PlayUiClick();
            if (action) action();
        });
        UI::UiButtonFeedback::Attach(image.GetNode()).DelayNavigationUntilRelease();
        return &image.GetNode();
    };
    const bool google = LoginScreenView::IsAvailable(context.GoogleAvailability);
    provider("GoogleSignIn", google ? "使用 Google 登入" : "Google 登入即將開放", 0, context.SignInGoogle, google);
    const bool apple = LoginScreenView::IsAvailable(context.AppleAvailability);
    Ui::Node* appleButton =
        provider("AppleSignIn", apple ? "使用 Apple 登入" : "Apple 登入即將開放", 1, context.SignInApple, apple);
    // An unsupported Apple button is hidden and its slot handed back: y returns from 0.564 to
    // 0.782, so the game-account button moves up into the gap. In the other unavailable states the
    // button stays, disabled, with its "coming soon" label.
    if (context.AppleAvailability == PlatformIdentityAvailability::NotSupported) {
        appleButton->SetActive(false);
        y += 0.218f;
    }
    provider("GameAccountSignIn", "使用遊戲帳號登入", 2, context.OpenGameAccount, true);
    if (context.ResumeLogin) provider("ResumeLogin", "恢復登入", 0, context.ResumeLogin, true);

    std::string message = context.Feedback;
    // The host's own message wins over the generic connecting line. With neither, no text node is
    // made at all.
    if (IsBlank(message) && context.Busy) message = "連線中…";
    if (IsBlank(message)) return;
    // Under the buttons the message lies on the night backdrop.
    UiFactory::Text("LoginFeedback", card, message, 25, UI::CrystalUi::Ink(), Ui::TextAnchor::MiddleCenter,
                    {0, -0.045f}, {1, y});
}

// Makes a field under the account rule: ASCII letters and digits, one line, at most limit
// characters. The caller gets the field back and can loosen that rule afterwards, as the email and
// code fields do.
Ui::InputField& BuildInput(Ui::Node& parent, std::string name, std::string_view placeholder, bool secure,
                           Vector2 anchorMin, Vector2 anchorMax, int32_t limit) {
    Ui::Image& panel = UiFactory::Panel(std::move(name), parent, OrluneUi::Inset(), anchorMin, anchorMax);
    UI::UnitCollectionVisualAssets::ApplyRounded(panel);
    UiFactory::AddOutline(panel, InputOutline, {1.2f, -1.2f});
    Ui::Text& value = UiFactory::Text("Value", panel.GetNode(), "", 32, OrluneUi::Text(), Ui::TextAnchor::MiddleLeft,
                                      {0.05f, 0.06f}, {0.95f, 0.94f});
    // What the player types is shown literally, never read as markup.
    value.SetRichText(false);
    Ui::Text& hint = UiFactory::Text("Placeholder", panel.GetNode(), UI::GameLanguage::Translate(placeholder), 28,
                                     OrluneUi::Muted(), Ui::TextAnchor::MiddleLeft, {0.05f, 0.06f}, {0.95f, 0.94f});
    UI::GameLanguage::FitLine(hint, 18);
    auto& input = panel.GetNode().AddComponent<Ui::InputField>();
    input.SetTargetGraphic(&panel);
    input.SetTextComponent(&value);
    input.SetPlaceholder(&hint);
    UI::VexmoorText::SynchronizeInput(input);
    input.SetLineType(Ui::InputField::LineType::SingleLine);
    input.SetCharacterLimit(limit);
    input.SetContentType(secure ? Ui::InputField::ContentType::Password : Ui::InputField::ContentType::Alphanumeric);
    // AccountCharacter returns 0 for a character outside the set, which is how the validator
    // refuses it. The rule applies to password fields as well as to the account name.
    input.SetOnValidateInput(
        [](const std::string&, size_t, char32_t c) { return LoginScreenView::AccountCharacter(c); });
    input.SetShouldHideMobileInput(secure);
    UI::GameLanguage::RefreshLabels(&panel.GetNode());
    return input;
}

// Sends the code and shows the answer under the code field while the hint still exists.
Platform::Task<void> SendCode(Ui::Ref<Ui::Button> button, Ui::Ref<Ui::Text> hint,
                              std::function<Platform::Task<std::string>(std::string, std::string)> send,
                              std::string account, std::string email) {
    // Disabled before the first suspension, so a second press can't start another send while this
    // one waits. The parameters are taken by value because they must live in the coroutine's frame
    // after the click handler has returned.
    if (auto* b = button.Get()) b->SetInteractable(false);
    if (auto* h = hint.Get()) h->SetText("正在寄送驗證碼…");
    std::string answer;
    bool failed = false;
    // A failed send is turned into a flag and ends as a fixed line of text, instead of leaving the
    // coroutine as an exception.
    try {
        answer = co_await send(std::move(account), std::move(email));
    } catch (const std::exception&) {
        failed = true;
    }
    // The hint is looked up again after the wait, because the card may have been destroyed in the
    // meantime; the answer is then dropped.
    if (auto* h = hint.Get()) h->SetText(failed ? "無法寄送，請確認伺服器連線後再試。" : answer);
}

// One function lays out both forms. The pick helper takes the register rectangle first and the
// login rectangle second, since registering has to fit three more rows into a taller card.
void BuildGameAccountCard(Ui::Node& controls, const LoginScreenContext& context) {
    const bool registering = context.GameAccountMode == GameAccountFormMode::Register;
    auto pick = [registering](Vector2 reg, Vector2 login) { return registering ? reg : login; };
    Ui::Image& cardImage = UiFactory::FramedPanel(
        "GameAccountCard", controls, OrluneUi::Surface(), CardOutline, pick({0.06f, 0.025f}, {0.06f, 0.08f}),
        pick({0.94f, 0.69f}, {0.94f, 0.64f}), {}, {}, UI::UiSurfaceStyle::CommercialRounded);
    Ui::Node& card = cardImage.GetNode();
    UI::CommercialUi::Button("CloseGameAccount", card, "‹", UI::CommercialButtonRole::Secondary,
                             context.CloseGameAccount, {0.025f, 0.85f}, {0.14f, 0.97f}, 30);
    UiFactory::DisplayText("GameAccountTitle", card, registering ? "建立遊戲帳號" : "遊戲帳號登入", 32,
                           OrluneUi::Text(), Ui::TextAnchor::MiddleCenter, {0.16f, 0.85f}, {0.94f, 0.97f});
    using Tab = UI::CommercialUi::TabState;
    UI::CommercialUi::Tab("GameAccountLoginTab", card, "登入", registering ? Tab::Normal : Tab::Selected,
                          context.ShowGameAccountLogin, {0.08f, 0.73f}, {0.49f, 0.83f});
    UI::CommercialUi::Tab("GameAccountRegisterTab", card, "註冊", registering ? Tab::Selected : Tab::Normal,
                          context.ShowGameAccountRegister, {0.51f, 0.73f}, {0.92f, 0.83f});

    auto& name = BuildInput(card, "GameAccountNameInput", "帳號（4–20 位英文或數字）", false,
                            pick({0.08f, 0.63f}, {0.08f, 0.56f}), {0.92f, 0.69f}, 20);
    // Puts back the name the host remembers without raising a change event. The password fields
    // get no such text and start empty after each rebuild.
    name.SetTextWithoutNotify(context.GameAccountName);
    BuildInput(card, "GameAccountPasswordInput", "密碼（8–64 位英文或數字）", true,
               pick({0.08f, 0.45f}, {0.08f, 0.39f}), pick({0.92f, 0.51f}, {0.92f, 0.52f}), 64);
    // Anchors, not creation order, place the rows. The email field is created after both password
    // fields but sits between the name and the password: name from 0.63, email from 0.54, password
    // from 0.45, confirmation from 0.36, code from 0.27.
    if (registering) {
        BuildInput(card, "GameAccountConfirmInput", "再次輸入密碼", true, {0.08f, 0.36f}, {0.92f, 0.42f}, 64);
        auto& email =
            BuildInput(card, "GameAccountEmailInput", "電子郵件地址", false, {0.08f, 0.54f}, {0.92f, 0.6f}, 254);
        // The account validator would refuse "@" and ".", so it has to be removed before the field
        // can hold an address.
        email.SetOnValidateInput({});
        email.SetContentType(Ui::InputField::ContentType::EmailAddress);
        email.SetTextWithoutNotify(context.GameAccountEmail);
        auto& code = BuildInput(card, "GameAccountCodeInput", "六位數驗證碼", false, {0.08f, 0.27f}, {0.55f, 0.33f}, 6);
        // With the validator gone, the integer content type set next decides which characters the
        // code accepts.
        code.SetOnValidateInput({});
        code.SetContentType(Ui::InputField::ContentType::IntegerNumber);

        Ui::Text& hint =
            UiFactory::Text("EmailCodeFeedback", card, "驗證碼寄至你的信箱，10 分鐘內有效。", 24, OrluneUi::Muted(),
                            Ui::TextAnchor::MiddleCenter, {0.06f, 0.195f}, {0.94f, 0.26f});
        Ui::Ref<Ui::Node> cardRef = &card;
        Ui::Ref<Ui::Text> hintRef = &hint;
        // The click handler has to be handed over before the button exists, yet it needs the
        // button to disable it. Both sides therefore share this slot, which is filled as soon as
        // the button is made.
        auto sendButton = std::make_shared<Ui::Ref<Ui::Button>>();
        auto send = context.SendRegistrationCode;
        Ui::Button& button = UI::CommercialUi::Button(
            "SendEmailCode", card, "寄送驗證碼", UI::CommercialButtonRole::Secondary,
            [cardRef, hintRef, sendButton, send] {
                Ui::Node* c = cardRef.Get();
                // A press does nothing once the card is gone or when the host gave no sender.
                if (!c || !send) return;
                SendCode(*sendButton, hintRef, send, TextOf(*c, "GameAccountNameInput"),
                         TextOf(*c, "GameAccountEmailInput"));
            },
            {0.58f, 0.27f}, {0.92f, 0.33f}, 25);
        *sendButton = &button;
        // Reads the address anew at each question, so the waiting time and the sent state follow
        // what is in the field now, not what was there when the form was built.
        auto typed = [cardRef] {
            Ui::Node* c = cardRef.Get();
            return c ? TextOf(*c, "GameAccountEmailInput") : std::string{};
        };
        auto retry = context.EmailRetrySeconds;
        auto wasSent = context.EmailWasSent;
        auto sending = context.EmailSending;
        // Without the host's callbacks the button sees no waiting time, nothing sent and nothing
        // being sent.
        EmailResendButton::Bind(
            button, [typed, retry] { return retry ? retry(typed()) : 0; },
            [typed, wasSent] { return wasSent && wasSent(typed()); },
            [typed, sending] { return sending && sending(typed()); });
    }

    Ui::Ref<Ui::Node> cardRef = &card;
    auto login = context.LoginGameAccount;
    auto registerAccount = context.RegisterGameAccount;
    // The node name differs by mode on purpose of lookup: Build searches for exactly this name to
    // tell whether the form on screen already matches the requested mode. Changing either name
    // here alone would make each refresh a full rebuild and lose the typed text.
    Ui::Button& submit = UI::CommercialUi::Button(
        registering ? "CreateGameAccount" : "SubmitGameAccountLogin", card, SubmitLabel(context.Busy, registering),
        UI::CommercialButtonRole::Primary,
        [cardRef, registering, login, registerAccount] {
            // The handler was fixed to one mode when the form was built; it reads the fields by
            // name at the press and passes them on unchecked, so length and matching passwords are
            // for the callback to judge.
            Ui::Node* c = cardRef.Get();
            if (!c) return;
            if (!registering) {
                if (login) login(TextOf(*c, "GameAccountNameInput"), TextOf(*c, "GameAccountPasswordInput"));
                return;
            }
            if (registerAccount)
                registerAccount(TextOf(*c, "GameAccountNameInput"), TextOf(*c, "GameAccountPasswordInput"),
                                TextOf(*c, "GameAccountConfirmInput"), TextOf(*c, "GameAccountEmailInput"),
                                TextOf(*c, "GameAccountCodeInput"));
        },
        pick({0.08f, 0.095f}, {0.08f, 0.17f}), pick({0.92f, 0.18f}, {0.92f, 0.31f}), 34, SubmitAccent);
    submit.SetInteractable(!context.Busy);

    // Unlike on the provider card, this line is always created, because a refresh writes into the
    // existing node and never adds one.
    Ui::Text& feedback = UiFactory::Text("LoginFeedback", card, LoginScreenView::FeedbackText(context.Feedback), 27,
                                         OrluneUi::Muted(), Ui::TextAnchor::MiddleCenter,
                                         pick({0.06f, 0}, {0.06f, 0.01f}), pick({0.94f, 0.08f}, {0.94f, 0.15f}));
    feedback.SetFontStyle(Ui::FontStyle::Normal);
}

} // namespace

// Both values are fractions, so they hold at any size. The vertices are marked dirty because a
// changed field alone wouldn't cause a new drawing.
void LoginStarGate::SetGate(float centre, float radius) {
    centre_ = centre;
    radius_ = radius;
    SetVerticesDirty();
}

// Paints from back to front: sky, stars, glow, lanes, rings, gems, balls and the crowning star.
// Later shapes cover earlier ones, so the order of the calls is part of the picture.
void LoginStarGate::Draw(const Platform::Rect& r) {
    const float w = r.width, h = r.height;
    auto at = [&](float u, float v) { return Vector2{r.x + u * w, r.y + v * h}; };
    const Color foot{0.05f, 0.04f, 0.14f, 1}, head{0.2f, 0.11f, 0.38f, 1};
    // Two triangles share the diagonal and have equal colours at its ends, so the dark-to-violet
    // gradient runs across it without a seam.
    Tri(at(0, 0), at(1, 0), at(1, 1), foot, foot, head);
    Tri(at(0, 0), at(1, 1), at(0, 1), foot, head, head);
    const float unit = std::min(w, h);
    // Each star's place comes from a hash of its index, so the sky looks the same at every redraw.
    // Star 37 hashes the key "g37": the low 16 bits give its horizontal fraction and the high 16
    // its vertical one. The key has no terminating zero, hence the explicit length of 3.
    for (uint32_t i = 0; i < 70; ++i) {
        const char key[3] = {'g', static_cast<char>('0' + i / 10), static_cast<char>('0' + i % 10)};
        const uint32_t a = Platform::Hash::Fnv1a32(std::string_view(key, 3)) * 0x2c1b3c6du;
        const float u = static_cast<float>(a & 0xffff) / 65535.0f;
        const float v = static_cast<float>((a >> 16) & 0xffff) / 65535.0f;
        Star(at(u, v), unit * (0.003f + 0.004f * static_cast<float>(i % 3)), {1, 1, 1, 0.5f + 0.15f * (i % 4)});
    }
    // The emblem: a gilded star gate between the crest and the provider card, three hero balls resting
    // in its portal over the board's lanes.
    const Vector2 gate = at(0.5f, centre_);
    // The radius is measured against the shorter side, which is the width at this graphic's own
    // aspect ratio. A width of 1080 and the default 0.27 give R = 291.6.
    const float R = unit * radius_;
    Glow(gate, R * 1.7f, {0.55f, 0.5f, 1.0f, 0.5f}, {0.25f, 0.2f, 0.7f, 0});
    Glow(gate, R, {0.36f, 0.62f, 0.98f, 1}, {0.1f, 0.08f, 0.32f, 1});
    // The three lanes lean together towards the top for depth: the outer ones start 0.36 R from
    // the middle and end at 0.198 R.
    for (int lane = -1; lane <= 1; ++lane) {
        const float x = static_cast<float>(lane) * 0.36f * R;
        Line(gate + Vector2{x, -0.8f * R}, gate + Vector2{x * 0.55f, 0.6f * R}, 0.012f * unit,
             {0.75f, 0.85f, 1, 0.35f});
    }
    // The widest ring is bronze, with gold and then a thin light line laid over it, which reads as
    // a bevelled rim.
    Ring(gate, R * 1.04f, 0.05f * R, Bronze, 96);
    Ring(gate, R, 0.075f * R, Gold, 96);
    Ring(gate, R * 0.97f, 0.02f * R, Light, 96);
    // Twelve gems stand 30 degrees apart; every third one, at 0, 90, 180 and 270 degrees, is
    // light.
    for (int k = 0; k < 12; ++k) {
        const float t = static_cast<float>(k) * std::numbers::pi_v<float> / 6.0f;
        Gem(gate + Vector2{std::cos(t), std::sin(t)} * R, 0.07f * R, k % 3 == 0 ? Light : Color{0.55f, 0.8f, 1, 1});
    }
    struct Ball {
        Vector2 at;
        float size;
        Color face;
    };
    // Offsets and sizes are fractions of R, so the group scales with the gate. The larger ball
    // comes last, and its shadow falls over the two below it.
    const Ball balls[] = {{{-0.42f, -0.28f}, 0.26f, {0.98f, 0.42f, 0.2f, 1}},
                          {{0.42f, -0.28f}, 0.26f, {0.3f, 0.72f, 1, 1}},
                          {{0, 0.12f}, 0.32f, {0.98f, 0.82f, 0.25f, 1}}};
    for (const Ball& b : balls) {
        const Vector2 c = gate + b.at * R;
        const float s = b.size * R;
        Glow(c + Vector2{0, -0.12f * s}, 1.35f * s, {0, 0, 0, 0.45f}, {0, 0, 0, 0});
        const Color deep{b.face.r * 0.45f, b.face.g * 0.45f, b.face.b * 0.45f, 1};
        Glow(c, s, b.face, deep);
        // Brightening is capped at 1: a red of 0.98 plus 0.2 stays 1.
        const Color lit{std::min(1.0f, b.face.r + 0.2f), std::min(1.0f, b.face.g + 0.2f),
                        std::min(1.0f, b.face.b + 0.2f), 0.8f};
        Glow(c + Vector2{-0.25f * s, 0.25f * s}, 0.6f * s, lit, {lit.r, lit.g, lit.b, 0});
        Ring(c, s, 0.12f * s, Gold, 48);
        Ring(c, 0.94f * s, 0.04f * s, Light, 48);
        Glow(c + Vector2{-0.38f * s, 0.4f * s}, 0.3f * s, {1, 1, 1, 0.9f}, {1, 1, 1, 0});
    }
    Star(gate + Vector2{0, R * 1.04f}, 0.2f * R, Light);
    Star(gate + Vector2{0, R * 1.04f}, 0.11f * R, Color::White());
}

void LoginTitleCrest::Draw(const Platform::Rect& r) {
    const Vector2 c{r.x + r.width / 2, r.y + r.height / 2};
    // Everything in the crest is sized by the height alone. The longest feathers reach 2.06 h to
    // each side of the centre, so a narrow rectangle would not hold the wings.
    const float h = r.height;
    // Wings of gilt feathers either side of a crowned star: the crest over the game's name.
    for (int side = -1; side <= 1; side += 2) {
        // Each further feather is longer and ends lower: the first tip lies at 0.8 h out and 0.28
        // h up, the fourth at 2.06 h out and 0.08 h down. The side factor touches only the
        // horizontal parts, which mirrors the wing.
        for (int k = 0; k < 4; ++k) {
            const float sx = static_cast<float>(side);
            const float x0 = sx * (0.22f + 0.1f * static_cast<float>(k)) * h;
            const Vector2 root = c + Vector2{sx * 0.35f * h, -0.22f * h};
            const Vector2 tip = c + Vector2{sx * (0.8f + 0.42f * static_cast<float>(k)) * h,
                                            (0.28f - 0.12f * static_cast<float>(k)) * h};
            const Vector2 heel = c + Vector2{x0 + sx * 0.3f * h, -0.38f * h};
            Tri(root, tip, heel, Gold, Light, Bronze);
        }
    }
    Plate(c, 0.5f * h, 0.44f * h, 0.16f * h, {0.3f, 0.2f, 0.6f, 1}, {0.09f, 0.06f, 0.24f, 1}, 0);
    Plate(c, 0.5f * h, 0.44f * h, 0.16f * h, Light, Bronze, 0.06f * h);
    Glow(c, 0.42f * h, {0.6f, 0.75f, 1, 0.8f}, {0.3f, 0.3f, 0.9f, 0});
    Star(c, 0.4f * h, Light);
    Star(c, 0.22f * h, Color::White());
    // Three gems form the crown on the rectangle's top edge; the middle one is raised by 0.06 h
    // and so stands above that edge.
    for (int k = -1; k <= 1; ++k)
        Gem(c + Vector2{static_cast<float>(k) * 0.2f * h, 0.5f * h + (k == 0 ? 0.06f * h : 0)}, 0.08f * h, Light);
}

std::string LoginScreenView::FeedbackText(std::string_view feedback) {
    return IsBlank(feedback) ? "登入後會載入此帳號專屬的玩家資料。" : std::string(feedback);
}

// Every state except these two counts as unavailable, so a newly added state stays disabled until
// it is listed here.
bool LoginScreenView::IsAvailable(PlatformIdentityAvailability availability) {
    return availability == PlatformIdentityAvailability::Ready ||
           availability == PlatformIdentityAvailability::DevelopmentPreview;
}

// Returns the character itself or 0. A full-width digit gives 0, just like a space or "@".
char32_t LoginScreenView::AccountCharacter(char32_t c) {
    const bool digit = c >= U'0' && c <= U'9';
    const bool letter = (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
    return digit || letter ? c : 0;
}

// Adds a new root at each call without looking for an existing one; Build does that check first.
Ui::Node& LoginScreenView::BuildBackdrop(Ui::Node& parent) {
    Ui::Image& root = UiFactory::Panel(std::string(RootName), parent, OrluneUi::Background(), {0, 0}, {1, 1});
    Ui::Node& gate = UiFactory::Rect("StarGate", root.GetNode(), {0, 0}, {1, 1});
    gate.AddComponent<LoginStarGate>().SetRaycastTarget(false);
    auto& fitter = gate.AddComponent<Ui::AspectRatioFitter>();
    fitter.SetAspectRatio(LoginStarGate::AspectRatio);
    // The sky keeps its proportions and covers the whole parent, with the overhang cut off,
    // instead of leaving bars at the sides.
    fitter.SetAspectMode(Ui::AspectRatioFitter::AspectMode::EnvelopeParent);
    BuildTitle(root.GetNode());
    return root.GetNode();
}

void LoginScreenView::BuildTitle(Ui::Node& parent) {
    Ui::Node& title = UiFactory::Rect("GameTitle", parent, {0.2f, 0.836f}, {0.8f, 0.94f});
    title.AddComponent<LoginTitleCrest>().SetRaycastTarget(false);
    Ui::Text& name = UiFactory::DisplayText("GameSubtitle", parent, "Haldrim", SubtitleSize, SubtitleInk,
                                            Ui::TextAnchor::MiddleCenter, {0.1f, 0.795f}, {0.9f, 0.832f});
    UiFactory::AddOutline(name, SubtitleRim, {2.5f, -2.5f});
    name.SetRaycastTarget(false);
}

Ui::Node& LoginScreenView::Build(Ui::Node& parent, const LoginScreenContext& context) {
    Ui::Node* found = parent.FindChild(RootName);
    Ui::Node& root = found ? *found : BuildBackdrop(parent);
    Ui::Node* controls = root.FindChild("LoginControls");
    const bool registering = context.GameAccountMode == GameAccountFormMode::Register;
    // The form can be updated in place only if the submit button of the requested mode is there.
    // Going from login to registration finds no "CreateGameAccount" and falls through to a
    // rebuild.
    if (controls && context.GameAccountMode != GameAccountFormMode::None) {
        Ui::Node* submit = controls->Find(registering ? "GameAccountCard/CreateGameAccount"
                                                      : "GameAccountCard/SubmitGameAccountLogin");
        if (submit) {
            if (auto* group = controls->GetComponent<Ui::CanvasGroup>()) group->SetInteractable(!context.Busy);
            if (auto* button = submit->GetComponent<Ui::Button>()) button->SetInteractable(!context.Busy);
            SetLabel(*submit, SubmitLabel(context.Busy, registering));
            if (Ui::Node* feedback = controls->Find("GameAccountCard/LoginFeedback"))
                if (auto* text = feedback->GetComponent<Ui::Text>()) text->SetText(FeedbackText(context.Feedback));
            // On this path the handlers from the first build stay attached, and the name and email
            // in the new context are not written into the fields. The callbacks given at the first
            // build must therefore keep working as long as the form is open.
            return root;
        }
    }
    // The old controls are removed at once, so the node created next is the only "LoginControls"
    // under the root and the next lookup can't find a stale one.
    if (controls) {
        controls->SetActive(false);
        controls->DestroyImmediate();
    }
    Ui::Node& fresh = UiFactory::Rect("LoginControls", root, {0, 0}, {1, 1});
    if (context.GameAccountMode != GameAccountFormMode::None) {
        // The group blocks the whole form while busy, tabs and fields included. The provider card
        // needs no group, since each of its buttons checks busy itself.
        fresh.AddComponent<Ui::CanvasGroup>().SetInteractable(!context.Busy);
        BuildGameAccountCard(fresh, context);
    } else {
        BuildProviderCard(fresh, context);
    }
    return root;
}

} // namespace Pelloran::Screens::SignIn
