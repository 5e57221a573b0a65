#include "screens/onboarding/advice_sheet.h"

#include <utility>

#include "screens/battle/hud/overclock_opening_selection_view.h"
#include "screens/battle/look/trial_presentation.h"
#include "screens/battle/results/battle_result_modal_view.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::UI {

namespace {

using Platform::Color;
using Platform::Ui::Node;
using Platform::Ui::Text;
using Platform::Ui::TextAnchor;

// The advice arrives in the interface language already.
Text& Shown(std::string name, Node& parent, const std::string& value, float size, Color color, TextAnchor anchor,
            Platform::Vector2 min, Platform::Vector2 max) {
    Text& text = UiFactory::Text(std::move(name), parent, "", size, color, anchor, min, max);
    VexmoorText::Literal(text);
    text.SetText(value);
    text.SetBestFit(true, 16, static_cast<int32_t>(size));
    return text;
}

} // namespace

AdviceSheet* AdviceSheet::Attach(BattleResultModalView& view, std::shared_ptr<const BattleAdvice> advice) {
    Platform::Ui::Button* primary = view.PrimaryButton();
    Platform::Ui::Button* secondary = view.SecondaryButton();
    Node* root = view.Root();
    Node* card = view.Card();
    if (!advice || !primary || !secondary || !root || !card) return nullptr;
    auto& sheet = root->AddComponent<AdviceSheet>();
    sheet.advice_ = std::move(advice);
    sheet.primary_ = primary;
    sheet.secondary_ = secondary;
    auto& primaryRect = primary->GetNode().Transform();
    auto& secondaryRect = secondary->GetNode().Transform();
    sheet.primaryMax_ = primaryRect.AnchorMax();
    sheet.secondaryMin_ = secondaryRect.AnchorMin();
    primaryRect.SetAnchorMax({PrimaryEnd, sheet.primaryMax_.y});
    secondaryRect.SetAnchorMin({SecondaryStart, sheet.secondaryMin_.y});

    Node& actions = *primary->GetNode().Parent();
    auto* self = &sheet;
    if (view.IsVersus()) {
        // The versus page is paper: its tab is the paper button the layout offers.
        sheet.tab_ = &view.AddPaperButton(actions, [self] { self->Toggle(); });
    } else {
        auto& tab = UiFactory::FlatButton(
            "AdviceTab", actions, sheet.advice_->Heading(), TrialPresentation::Teal, TrialPresentation::RuleColor,
            [self] { self->Toggle(); }, {PrimaryEnd + 0.02f, 0}, {SecondaryStart - 0.02f, 1}, {}, {}, 26);
        if (Node* label = tab.GetNode().FindChild("Label"))
            if (auto* text = label->GetComponent<Text>()) {
                VexmoorText::Literal(*text);
                text->SetText(sheet.advice_->Heading());
                text->SetBestFit(true, 14, 26);
            }
        sheet.tab_ = &tab;
    }

    Node& paper =
        OverclockOpeningSelectionView::Plate("AdviceSheetPanel", *card, {0.04f, 0.14f}, {0.96f, 0.62f}, Color::White())
            .GetNode();
    Shown("AdviceHeading", paper, sheet.advice_->Heading(), 40, TrialPresentation::Teal, TextAnchor::MiddleCenter,
          {0.06f, 0.76f}, {0.94f, 0.95f});
    Shown("AdviceFact", paper, sheet.advice_->Fact(), 30, TrialPresentation::Ink, TextAnchor::MiddleLeft, {0.06f, 0.5f},
          {0.94f, 0.74f});
    Shown("AdviceTip", paper, sheet.advice_->Tip(), 28, TrialPresentation::Ink, TextAnchor::UpperLeft, {0.06f, 0.06f},
          {0.94f, 0.48f});
    paper.SetActive(false);
    sheet.sheet_ = &paper;
    return &sheet;
}

bool AdviceSheet::Open() const {
    Node* sheet = sheet_.Get();
    return sheet && sheet->ActiveSelf();
}

void AdviceSheet::Toggle() {
    if (dismissed_) return;
    if (Node* sheet = sheet_.Get()) sheet->SetActive(!sheet->ActiveSelf());
}

void AdviceSheet::Dismiss() {
    if (dismissed_) return;
    dismissed_ = true;
    if (Node* sheet = sheet_.Get()) sheet->SetActive(false);
    if (auto* tab = tab_.Get()) tab->GetNode().SetActive(false);
    if (auto* primary = primary_.Get()) {
        auto& rect = primary->GetNode().Transform();
        rect.SetAnchorMax(primaryMax_);
    }
    if (auto* secondary = secondary_.Get()) secondary->GetNode().Transform().SetAnchorMin(secondaryMin_);
}

} // namespace Pelloran::UI
