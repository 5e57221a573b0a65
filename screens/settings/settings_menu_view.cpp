/*
 * Builds the settings panel inside a modal and keeps it in step with the context its owner
 * supplies. SettingsMenuView::Build makes the modal, puts a binding component on the overlay and
 * has it lay out the controls on the card; SettingsMenuView::Refresh later finds that component
 * and hands it a new context. The binding keeps its own copy of the context, and the controls look
 * there for their callback at the moment they are pressed. Build creates nodes and stores
 * references to those that change, while the binding's Refresh sets captions, colours and which
 * controls are active. The language picker is a second modal over the same overlay, limited to one
 * at a time.
 */
#include "screens/settings/settings_menu_view.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

#include "platform/canvas/graphic.h"
#include "platform/canvas/text.h"
#include "ui/kit/commercial_modal_view.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/label_group_fit.h"
#include "ui/kit/language_globe.h"
#include "ui/kit/lobby_chrome.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::Settings {

namespace Ui = Platform::Canvas;
using Core::Accounts::AccountLinkAvailability;
using Core::Profile::DamageNumberDisplayMode;
using Platform::Vector2;
using UI::GameLanguage;
using UI::OrluneUi;

namespace {

// The card stands tall enough for five sections under its title row.
constexpr Vector2 CardMin{0.04f, 0.1f};
constexpr Vector2 CardMax{0.96f, 0.9f};
// With the link button below it (0.04 to 0.36 of the section), the account button moves up to
// start at 0.4. Alone, it takes the taller and lower place on the next line.
constexpr Vector2 LinkedAccountButtonMin{0.64f, 0.4f}, LinkedAccountButtonMax{0.95f, 0.72f};
constexpr Vector2 AccountButtonMin{0.64f, 0.19f}, AccountButtonMax{0.95f, 0.63f};

// An empty text counts as blank too, since the search finds nothing in it.
bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos; }

// Answers null when the button has no "Label" child or that child carries no text, so callers test
// the result.
Ui::Text* LabelOf(Ui::Button& button) {
    Ui::Node* label = button.GetNode().FindChild("Label");
    return label ? label->GetComponent<Ui::Text>() : nullptr;
}

void SetLabelText(Ui::Button& button, std::string_view text) {
    if (Ui::Text* label = LabelOf(button)) label->SetText(text);
}

// Positions are fractions of the parent. size is the caption's starting font size and fit the
// smallest it may shrink to.
Ui::Button& KitButton(std::string name, Ui::Node& parent, std::string_view title, float left, float bottom, float right,
                      float top, std::function<void()> action, bool primary, float size, int32_t fit) {
    Ui::Button& button = OrluneUi::Button(std::move(name), parent, title, {left, bottom}, {right, top},
                                          std::move(action), primary, size);
    // Button captions stay on one line and shrink to fit instead.
    if (Ui::Text* label = LabelOf(button)) {
        // Set before FitLabel, which would leave a wrapping label wrapping.
        label->SetHorizontalOverflow(Ui::HorizontalWrapMode::Overflow);
        SettingsMenuBinding::FitLabel(*label, fit);
    }
    return button;
}

// The tabs beside the title stand as pills about its own height, centred on the title's row, rather
// than filling the header band.
constexpr float HeaderPillBottom = 0.89f;
constexpr float HeaderPillTop = 0.95f;

} // namespace

// The label's present font size becomes the upper limit, so set the size before calling this. A 34
// point label with minimum 22 ranges from 22 to 34; an 18 point label with minimum 21 is held at
// 21. Wrapping has to be chosen beforehand as well, because any other mode is turned into
// overflow.
Ui::Text& SettingsMenuBinding::FitLabel(Ui::Text& label, int32_t minimum) {
    const int32_t size = static_cast<int32_t>(label.FontSize());
    if (label.HorizontalOverflow() != Ui::HorizontalWrapMode::Wrap)
        label.SetHorizontalOverflow(Ui::HorizontalWrapMode::Overflow);
    label.SetVerticalOverflow(Ui::VerticalWrapMode::Truncate);
    label.SetBestFit(true, minimum, std::max(size, minimum));
    return label;
}

std::string_view SettingsMenuBinding::ProviderLabel(std::string_view provider) {
    std::string lowered(provider);
    // The character goes through unsigned char because tolower is undefined for negative values,
    // which bytes outside ASCII can be. "Google" and "GOOGLE" both match below.
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lowered == "google") return "Google";
    if (lowered == "apple") return "Apple";
    if (lowered == "game-account" || lowered == "game-account-local") return "遊戲帳號";
    return "玩家帳號";
}

// A link in progress outranks the status. Unknown and Loading share the text for a status still
// being confirmed.
std::string_view SettingsMenuBinding::GoogleStatusText(GoogleLinkStatus status, bool busy) {
    if (busy) return "正在綁定 Google…";
    switch (status) {
    case GoogleLinkStatus::Unlinked: return "尚未綁定 Google";
    case GoogleLinkStatus::Linked: return "Google 已綁定，進度已連結";
    case GoogleLinkStatus::Failed: return "Google 狀態讀取失敗";
    default: return "正在確認 Google 綁定狀態";
    }
}

// Follows the same cases as GoogleStatusText. The retry caption for Failed agrees with the
// button's action in Build, which then reads the status again instead of managing the link.
std::string_view SettingsMenuBinding::LinkButtonText(GoogleLinkStatus status, bool busy) {
    if (busy) return "綁定中…";
    switch (status) {
    case GoogleLinkStatus::Unlinked: return "綁定 Google";
    case GoogleLinkStatus::Linked: return "已綁定 Google";
    case GoogleLinkStatus::Failed: return "重試連線";
    default: return "讀取中…";
    }
}

// Only 30 has a wording of its own; 60 becomes "60 FPS".
std::string SettingsMenuBinding::FrameRateText(int32_t value) {
    if (value == 30) return "省電 30";
    return std::to_string(value) + " FPS";
}

// Any mode other than the two named reads as floating.
std::string_view SettingsMenuBinding::DamageModeText(DamageNumberDisplayMode mode) {
    switch (mode) {
    case DamageNumberDisplayMode::Stationary: return "定點";
    case DamageNumberDisplayMode::Off: return "關閉";
    default: return "浮動";
    }
}

// Bottom and top are fractions of the panel, while the icon and title are placed in fractions of
// the section itself. The title node is named after the section, "FrameRateSettings" giving
// "FrameRateSettingsTitle", and Build finds it by that name.
Ui::Node& SettingsMenuBinding::Section(Ui::Node& panel, std::string name, std::string_view title, Tool tool,
                                       float bottom, float top) {
    // The name is copied, not moved, because the title label needs it again.
    Ui::Node& section =
        OrluneUi::Card(name, panel, {0.05f, bottom}, {0.95f, top}, OrluneUi::Border(), OrluneUi::Inset());
    // The icon is cast by number, so the values of Tool have to agree with those of GuildTool.
    UI::LobbyChrome::ToolIcon(section, static_cast<UI::LobbyChrome::GuildTool>(tool), {0.04f, 0.632f}, {0.11f, 0.9f});
    Ui::Text& label = OrluneUi::Label(name + "Title", section, title, 36, {0.125f, 0.594f}, {0.94f, 0.919f},
                                      std::nullopt, Ui::TextAnchor::MiddleLeft);
    FitLabel(label, 21);
    return section;
}

// Repeats the side margins used in Section, so a moved section stays in line with the others.
void SettingsMenuBinding::SetSectionBounds(Ui::Node& section, float bottom, float top) {
    section.Transform().SetAnchors({0.05f, bottom}, {0.95f, top});
}

// Both words are translated separately and then joined, and the label is marked literal because
// the result is no longer a phrase of the source language.
void SettingsMenuBinding::SetToggle(Ui::Button& button, std::string_view name, bool on) {
    SetLabelText(button, GameLanguage::Translate(name) + "  " + GameLanguage::Translate(on ? "開啟" : "關閉"));
    if (Ui::Text* label = LabelOf(button)) UI::VexmoorText::Literal(*label);
    SetSelected(button, on);
}

void SettingsMenuBinding::SetSelected(Ui::Button& button, bool selected) {
    if (auto* image = button.GetNode().GetComponent<Ui::Image>()) {
        // The same surface number is used for the ink below; changing one without the other could
        // leave the caption hard to read.
        UI::CrystalUi::Surface(*image, selected ? 2 : 0);
        if (auto* outline = button.GetNode().GetComponent<Ui::Outline>())
            outline->SetEffectColor(selected ? OrluneUi::Gold() : OrluneUi::Border());
    }
    // The selected face is bright gold: its label takes the dark ink so that it reads.
    if (Ui::Text* label = LabelOf(button)) label->SetColor(selected ? UI::CrystalUi::InkOn(2) : OrluneUi::Muted());
}

// Stores the context first, lays the controls out from the header down and ends with Refresh,
// which fills the captions left empty here. The panel is expected to be the modal's card, whose
// "Title" child is narrowed to make room for the tabs.
void SettingsMenuBinding::Build(Ui::Node& panel, const SettingsMenuContext& initial) {
    panel_ = &panel;
    context_ = initial;
    Ui::Ref<SettingsMenuBinding> self = this;
    // Each control asks the context shown now, so a refresh never leaves a stale callback behind.
    auto call = [self](auto pick) {
        // Holds a reference to the binding, so a press after the panel is gone does nothing.
        return [self, pick] {
            if (SettingsMenuBinding* b = self.Get()) pick(b->context_);
        };
    };
    // Decides the header's layout once. Refresh neither adds nor removes the statistics tab.
    const bool stats = static_cast<bool>(initial.OpenStats);

    if (Ui::Node* title = panel.FindChild("Title")) {
        // The title ends just before the first tab: at 0.254 when statistics starts at 0.261, or
        // at 0.407 when the language tab starts at 0.423.
        title->Transform().SetAnchorMax({stats ? 0.254f : 0.407f, title->Transform().AnchorMax().y});
        // The screen's title leads its tabs: it stands larger than their captions.
        if (auto* text = title->GetComponent<Ui::Text>()) {
            // Raised before FitLabel, which takes the present size as its upper limit; the title
            // then ranges from 26 to at least 42.
            text->SetFontSize(std::max(text->FontSize(), 42.0f));
            FitLabel(*text, 26);
        }
    }
    Ui::Button* usage = nullptr;
    if (stats) {
        usage = &KitButton(
            "UsageChoice", panel, "統計", 0.261f, HeaderPillBottom, 0.475f, HeaderPillTop,
            [self] {
                // Does not use call, because the callback also needs the overlay, which is the
                // node this binding sits on.
                SettingsMenuBinding* b = self.Get();
                if (b && b->context_.OpenStats) b->context_.OpenStats(b->GetNode());
            },
            false, 30, 18);
    }
    // Its right edge stays at 0.79; only the left edge moves to make room for the statistics tab.
    Ui::Button& language = KitButton(
        "InterfaceLanguage", panel, GameLanguage::CurrentName(), stats ? 0.486f : 0.423f, HeaderPillBottom, 0.79f,
        HeaderPillTop,
        [self] {
            if (SettingsMenuBinding* b = self.Get()) b->OpenLanguages();
        },
        false, 34, 23);
    if (Ui::Text* label = LabelOf(language)) {
        // The caption starts at 0.275, where the globe ends, so the two do not overlap.
        label->Transform().SetAnchors({0.275f, 0.07f}, {0.93f, 0.93f});
        UI::VexmoorText::Literal(*label);
        languageName_ = label;
    }
    // The two tabs beside the title show their captions at one size.
    if (usage) UI::LabelGroupFit::Bind(panel, {LabelOf(*usage), LabelOf(language)});
    Ui::Node& globe = UI::UiFactory::Rect("Globe", language.GetNode(), {0.07f, 0.2f}, {0.275f, 0.8f});
    // The globe takes no presses itself, leaving them to the button it is drawn on.
    globe.AddComponent<UI::LanguageGlobe>().SetRaycastTarget(false);

    // The five sections are stacked by hand with a gap of 0.012 between neighbours: this one
    // starts at 0.692 and the next ends at 0.68. Making one taller means moving those around it.
    Ui::Node& audio = Section(panel, "AudioSettings", "聲音", Tool::Sound, 0.692f, 0.812f);
    // Built without a caption, since SetToggle writes name and state together on every Refresh.
    music_ = &KitButton("MusicToggle", audio, "", 0.055f, 0.11f, 0.475f, 0.61f, call([](const SettingsMenuContext& c) {
                            if (c.ToggleMusic) c.ToggleMusic();
                        }),
                        true, 34, 22);
    sound_ = &KitButton("SoundToggle", audio, "", 0.525f, 0.11f, 0.945f, 0.61f, call([](const SettingsMenuContext& c) {
                            if (c.ToggleSound) c.ToggleSound();
                        }),
                        true, 34, 22);
    // Binds the pair so that both captions share one size, even when one word is longer.
    UI::LabelGroupFit::Bind(audio, {LabelOf(*music_.Get()), LabelOf(*sound_.Get())});

    Ui::Node& damage = Section(panel, "DamageNumberSettings", "傷害數字", Tool::Damage, 0.55f, 0.68f);
    // Paired with DamageModes by position, so a change of order in one must be made in the other.
    // These names go into node names, not onto the screen.
    static constexpr std::array<std::string_view, 3> DamageNames = {"Floating", "Stationary", "Off"};
    for (size_t k = 0; k < DamageModes.size(); ++k) {
        // Three columns: left edges at 0.045, 0.36 and 0.675, each 0.265 wide, which leaves 0.05
        // between them and ends the last at 0.94.
        const float left = 0.045f + 0.315f * static_cast<float>(k);
        // Copied into the action, so the button keeps its own mode after the loop moves on.
        const DamageNumberDisplayMode mode = DamageModes[k];
        damage_[k] = &KitButton("DamageNumber" + std::string(DamageNames[k]), damage, DamageModeText(mode), left, 0.12f,
                                left + 0.265f, 0.6f, call([mode](const SettingsMenuContext& c) {
                                    if (c.SetDamageNumberMode) c.SetDamageNumberMode(mode);
                                }),
                                false, 34, 22);
    }
    UI::LabelGroupFit::Bind(damage,
                            {LabelOf(*damage_[0].Get()), LabelOf(*damage_[1].Get()), LabelOf(*damage_[2].Get())});

    Ui::Node& frame = Section(panel, "FrameRateSettings", "畫面流暢度", Tool::Speed, 0.409f, 0.538f);
    // Section lets the title run to 0.94; it is cut back to 0.6 because the performance button
    // starts at 0.63.
    if (Ui::Node* title = frame.FindChild("FrameRateSettingsTitle"))
        title->Transform().SetAnchorMax({0.6f, title->Transform().AnchorMax().y});
    // Unlike the statistics tab, this button is built even without its callback, and a press then
    // does nothing.
    KitButton(
        "BattlePerformance", frame, "效能紀錄", 0.63f, 0.63f, 0.945f, 0.9f,
        [self] {
            SettingsMenuBinding* b = self.Get();
            if (b && b->context_.OpenPerformance) b->context_.OpenPerformance(b->GetNode());
        },
        false, 27, 18);
    for (size_t k = 0; k < FrameValues.size(); ++k) {
        const float left = 0.045f + 0.315f * static_cast<float>(k);
        const int32_t value = FrameValues[k];
        // Node name and caption both come from the value: 60 gives "FrameRate60" and "60 FPS".
        frame_[k] = &KitButton("FrameRate" + std::to_string(value), frame, FrameRateText(value), left, 0.13f,
                               left + 0.265f, 0.59f, call([value](const SettingsMenuContext& c) {
                                   if (c.SetFrameRate) c.SetFrameRate(value);
                               }),
                               false, 32, 20);
    }
    UI::LabelGroupFit::Bind(frame, {LabelOf(*frame_[0].Get()), LabelOf(*frame_[1].Get()), LabelOf(*frame_[2].Get())});

    Ui::Node& account = Section(panel, "AccountSettings", "帳號", Tool::Account, 0.235f, 0.397f);
    Ui::Text& status = OrluneUi::Label("GoogleAccountStatus", account, "", 30, {0.055f, 0.13f}, {0.6f, 0.7f},
                                       OrluneUi::Muted(), Ui::TextAnchor::MiddleLeft);
    // Chosen before FitLabel, which keeps wrapping only if it is already set. The status needs it,
    // as it can hold two lines in the column left of the buttons.
    status.SetHorizontalOverflow(Ui::HorizontalWrapMode::Wrap);
    FitLabel(status, 19);
    // Marked literal because Refresh writes text that is already translated and may contain the
    // player's display name.
    UI::VexmoorText::Literal(status);
    accountStatus_ = &status;
    const bool signedIn = initial.SignedIn;
    google_ = &KitButton(signedIn ? "LogoutButton" : "GoogleSignInButton", account, signedIn ? "登出" : "Google 登入",
                         AccountButtonMin.x, AccountButtonMin.y, AccountButtonMax.x, AccountButtonMax.y,
                         call([signedIn](const SettingsMenuContext& c) {
                             const auto& action = signedIn ? c.Logout : c.SignInGoogle;
                             if (action) action();
                         }),
                         false, 30, 20);
    googleLink_ =
        &KitButton("GoogleLinkButton", account, "", 0.64f, 0.04f, 0.95f, 0.36f, call([](const SettingsMenuContext& c) {
                       // One button serves two purposes: after a failed status read it asks for
                       // the status again, otherwise it manages the link. Refresh leaves it
                       // pressable only when the status is Unlinked or Failed.
                       const auto& action =
                           c.LinkStatus == GoogleLinkStatus::Failed ? c.RefreshGoogleLinkStatus : c.ManageGoogleLink;
                       if (action) action();
                   }),
                   false, 25, 17);

    Ui::Node& privacy = Section(panel, "AccountPrivacy", "帳號與隱私", Tool::Account, 0.087f, 0.223f);
    KitButton("PrivacyPolicyButton", privacy, "隱私權政策", 0.045f, 0.08f, 0.485f, 0.62f,
              call([](const SettingsMenuContext& c) {
                  if (c.OpenPrivacyPolicy) c.OpenPrivacyPolicy();
              }),
              false, 30, 20);
    Ui::Button& deletion = KitButton("RequestAccountDeletionButton", privacy, "申請刪除帳號", 0.515f, 0.08f, 0.955f,
                                     0.62f, call([](const SettingsMenuContext& c) {
                                         if (c.RequestAccountDeletion) c.RequestAccountDeletion();
                                     }),
                                     false, 30, 20);
    // The reference to the policy button was not kept when it was made, so it is found again by
    // name in order to share one caption size with the deletion button.
    if (Ui::Node* policy = privacy.FindChild("PrivacyPolicyButton"))
        if (auto* button = policy->GetComponent<Ui::Button>())
            UI::LabelGroupFit::Bind(privacy, {LabelOf(*button), LabelOf(deletion)});

    Ui::Text& feedback = OrluneUi::Label("SettingsFeedback", panel, "", 28, {0.055f, 0.024f}, {0.945f, 0.082f},
                                         OrluneUi::Muted(), Ui::TextAnchor::MiddleCenter);
    feedback.SetHorizontalOverflow(Ui::HorizontalWrapMode::Wrap);
    FitLabel(feedback, 18);
    // Refresh writes this line already translated, like the account status.
    UI::VexmoorText::Literal(feedback);
    feedback_ = &feedback;
    // Comes last because Refresh works through the references stored above and skips those still
    // unset.
    Refresh(initial);
}

// Can be called repeatedly: it replaces the stored context and sets the changing parts anew from
// it. A control whose reference has gone is passed over.
void SettingsMenuBinding::Refresh(const SettingsMenuContext& updated) {
    context_ = updated;
    const SettingsMenuContext& c = context_;
    // Read from GameLanguage and not from the context, so the tab follows the language now in use.
    if (Ui::Text* name = languageName_.Get()) name->SetText(GameLanguage::CurrentName());

    // The link button needs both a signed-in player and a ready Google service. The same flag
    // places the account button and picks the status line, which keeps the three in agreement.
    const bool linkRow = c.SignedIn && c.GoogleAvailability == AccountLinkAvailability::Ready;
    if (Ui::Button* link = googleLink_.Get()) {
        link->GetNode().SetActive(linkRow);
        // Shown but not pressable while a link is in progress, while the status is unknown or
        // loading, and once the account is linked.
        link->SetInteractable(linkRow && !c.GoogleLinkBusy &&
                              (c.LinkStatus == GoogleLinkStatus::Unlinked || c.LinkStatus == GoogleLinkStatus::Failed));
        SetLabelText(*link, LinkButtonText(c.LinkStatus, c.GoogleLinkBusy));
    }
    if (Ui::Button* google = google_.Get()) {
        google->GetNode().Transform().SetAnchors(linkRow ? LinkedAccountButtonMin : AccountButtonMin,
                                                 linkRow ? LinkedAccountButtonMax : AccountButtonMax);
        // Logging out stays possible whatever the state of Google; signing in is blocked only when
        // Google is not configured.
        google->SetInteractable(c.SignedIn || c.GoogleAvailability != AccountLinkAvailability::NotConfigured);
        SetLabelText(*google, c.SignedIn ? "登出" : "Google 登入");
    }

    if (Ui::Button* music = music_.Get()) SetToggle(*music, "音樂", c.Settings.MusicEnabled);
    if (Ui::Button* sound = sound_.Get()) SetToggle(*sound, "音效", c.Settings.SoundEnabled);
    // The stored mode is compared with each button's own, so choosing one clears the mark from the
    // others.
    for (size_t k = 0; k < DamageModes.size(); ++k)
        if (Ui::Button* b = damage_[k].Get()) SetSelected(*b, c.Settings.DamageNumberMode == DamageModes[k]);
    // A stored rate that is not among FrameValues leaves all the buttons unmarked.
    for (size_t k = 0; k < FrameValues.size(); ++k)
        if (Ui::Button* b = frame_[k].Get()) SetSelected(*b, c.Settings.TargetFrameRate == FrameValues[k]);

    if (Ui::Text* status = accountStatus_.Get()) {
        if (c.SignedIn) {
            // Without the link row there is no link status to report, so the second line says the
            // data is kept on this device.
            const std::string_view line =
                linkRow ? GoogleStatusText(c.LinkStatus, c.GoogleLinkBusy) : std::string_view("玩家資料已保存於此裝置");
            // Provider and status are translated separately, while the display name is put in as
            // it is.
            status->SetText(GameLanguage::Translate(ProviderLabel(c.SignedInProvider)) + "  " + c.SignedInDisplayName +
                            "\n" + GameLanguage::Translate(line));
            status->SetColor(OrluneUi::Success());
        } else {
            status->SetText(GameLanguage::Translate(c.GoogleAvailability == AccountLinkAvailability::NotConfigured
                                                        ? "Google 登入即將開放"
                                                        : "尚未登入 Google 帳號"));
            status->SetColor(OrluneUi::Muted());
        }
    }
    // The default is two hints, translated one by one and joined by a line break.
    if (Ui::Text* feedback = feedback_.Get())
        feedback->SetText(IsBlank(c.Feedback) ? GameLanguage::Translate(SettingsMenuView::DefaultHint) + "\n" +
                                                    GameLanguage::Translate(SettingsMenuView::FrameRateHint)
                                              : GameLanguage::Translate(c.Feedback));
}

// Does nothing while a picker is open or when no SetLanguage callback is set, so a choice that
// could not be reported is not offered.
void SettingsMenuBinding::OpenLanguages() {
    if (languagePicker_ || !context_.SetLanguage) return;
    Ui::Ref<SettingsMenuBinding> self = this;
    UI::CommercialModalHandle modal = UI::CommercialModalView::Build(
        GetNode(), "LanguageOverlay", "LanguagePanel", "請選擇語言",
        [self] {
            if (SettingsMenuBinding* b = self.Get()) b->CloseLanguages();
        },
        true, "CloseLanguages");
    // Remembered for the check above, for CloseLanguages and for the buttons' own test below.
    languagePicker_ = modal.Overlay;
    modal.Card->Transform().SetAnchors({0.055f, 0.246f}, {0.945f, 0.754f});
    if (Ui::Node* title = modal.Card->FindChild("Title"))
        if (auto* text = title->GetComponent<Ui::Text>()) FitLabel(*text, 26);
    // Each language button keeps a reference to the picker it belongs to.
    Ui::Ref<Ui::Node> picker = modal.Overlay;
    const std::string& current = GameLanguage::Current();
    for (size_t i = 0; i < GameLanguage::Codes.size(); ++i) {
        const std::string code(GameLanguage::Codes[i]);
        // Two columns filled row by row. Index 3 is column 1, row 1, so x is 0.522 and y is 0.464.
        // The third row starts at 0.183, just above the hint, which ends at 0.156; a seventh
        // language would start a fourth row below the content's edge.
        const float x = 0.012f + 0.51f * static_cast<float>(i % 2);
        const float y = 0.745f - 0.281f * static_cast<float>(i / 2);
        const bool selected = code == current;
        Ui::Button& button = KitButton(
            "Language_" + code, *modal.Content, GameLanguage::Names[i], x, y, x + 0.466f, y + 0.235f,
            [self, picker, code] {
                SettingsMenuBinding* b = self.Get();
                // A press counts only if its picker is still the open one. After CloseLanguages
                // the stored reference is empty, so a second press on the same picker is ignored.
                if (!b || !picker || !b->languagePicker_.Is(picker.Get())) return;
                // The picker is closed before the choice is reported, so the callback runs with no
                // picker open.
                b->CloseLanguages();
                if (b->context_.SetLanguage) b->context_.SetLanguage(code);
            },
            selected, 40, 27);
        // A language's name is shown as it stands and marked literal.
        if (Ui::Text* label = LabelOf(button)) UI::VexmoorText::Literal(*label);
        // Gives the buttons the same marking as the panel's choices, with dark ink on the selected
        // one.
        SetSelected(button, selected);
        if (selected) {
            Ui::Node& mark = UI::UiFactory::Rect("Selected", button.GetNode(), {0.785f, 0.6f}, {0.965f, 0.98f});
            auto& check = mark.AddComponent<UI::LanguageGlobe>();
            // Switches the globe graphic to a check mark, drawn in the upper right corner of the
            // current language.
            check.SetCheck(true);
            check.SetRaycastTarget(false);
        }
    }
    Ui::Text& hint = OrluneUi::Label("LanguageHint", *modal.Content, "語言會儲存在這台裝置", 29, {0.03f, 0.005f},
                                     {0.97f, 0.156f}, OrluneUi::Muted(), Ui::TextAnchor::MiddleCenter);
    hint.SetHorizontalOverflow(Ui::HorizontalWrapMode::Wrap);
    FitLabel(hint, 21);
}

void SettingsMenuBinding::CloseLanguages() {
    if (Ui::Node* picker = languagePicker_.Get()) {
        // Hidden first, so the picker leaves the screen whether or not the destruction takes
        // effect at once.
        picker->SetActive(false);
        picker->Destroy();
    }
    // Cleared so that OpenLanguages can open a new picker; with none open, this is all the method
    // does.
    languagePicker_ = nullptr;
}

Ui::Node& SettingsMenuView::Build(Ui::Node& parent, const SettingsMenuContext& context) {
    // The modal takes its close action before the binding exists, so the action goes through this
    // shared function. It starts as the initial context's Close and is replaced further down by
    // one that asks the binding, so a Close supplied by a later Refresh is the one used.
    auto close = std::make_shared<std::function<void()>>(context.Close);
    UI::CommercialModalHandle modal = UI::CommercialModalView::Build(
        parent, std::string(OverlayName), "SettingsPanel", "設定",
        [close] {
            if (*close) (*close)();
        },
        true, "SettingsClose");
    // The size is changed on the card, not the overlay, so the overlay keeps the bounds the modal
    // gave it.
    modal.Card->Transform().SetAnchors(CardMin, CardMax);
    // The controls stand on the card itself; the modal's own content box stays unused.
    modal.Content->SetActive(false);
    // Placed on the overlay, where Refresh looks for it, and what the binding passes on as its own
    // node is therefore the overlay.
    auto& binding = modal.Overlay->AddComponent<SettingsMenuBinding>();
    Ui::Ref<SettingsMenuBinding> ref = &binding;
    *close = [ref] {
        SettingsMenuBinding* b = ref.Get();
        // Close is tested at the moment of the press, since a refreshed context may come without
        // one.
        if (b && b->Context().Close) b->Context().Close();
    };
    binding.Build(*modal.Card, context);
    return *modal.Overlay;
}

// Answers false, with nothing changed, when the node carries no settings binding, so the caller
// can tell that no panel was updated.
bool SettingsMenuView::Refresh(Ui::Node& overlay, const SettingsMenuContext& context) {
    auto* binding = overlay.GetComponent<SettingsMenuBinding>();
    if (!binding) return false;
    binding->Refresh(context);
    return true;
}

} // namespace Pelloran::Screens::Settings
