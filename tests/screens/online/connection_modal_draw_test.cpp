// The connection modal drawn on Mesa at 1080 x 1920 through the screen scaler in each of the six
// languages: a trophy search, a friend invitation and a failed connection, every label whole and
// reading on the paper or the plate under it, the card a lit parchment and the ring drawn.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/canvas/text.h"
#include "screens/online/match_connection_overlay_view.h"
#include "tests/support/contrast.h"
#include "tests/ui/kit/reference_screen_fixture.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Online {
namespace {

namespace Ui = Platform::Canvas;
using Core::Online::OnlineConnectionStage;
using Core::Online::OnlineMatchTicket;
using Core::Online::OnlineSessionSnapshot;
using Pelloran::Testing::ReadableContrast;
using UI::GameLanguage;

struct Scene {
    const char* name;
    bool ranked;
    bool targeted;
    OnlineConnectionStage stage;
    bool failed; // then turned to the back button with a server message
};

constexpr std::array<Scene, 3> Scenes{{
    {"search", true, false, OnlineConnectionStage::Queue, false},
    {"invitation", false, true, OnlineConnectionStage::Queue, false},
    {"failed", false, false, OnlineConnectionStage::Failed, true},
}};

const std::string Card = "MatchConnectionOverlay/ConnectionSafeArea/ConnectionBounds/ConnectionCard/";

class ConnectionModalDrawTest : public UI::Testing::ReferenceScreenTest {
protected:
    ConnectionModalDrawTest() : ReferenceScreenTest("ConnectionModal") {}

    std::shared_ptr<MatchConnectionOverlayHandle> Show(const Scene& s) {
        while (root->ChildCount() > 0) root->Child(root->ChildCount() - 1).DestroyImmediate();
        auto source = []() -> std::optional<OnlineSessionSnapshot> {
            OnlineSessionSnapshot snapshot;
            snapshot.MatchmakingTicket = OnlineMatchTicket{"ticket", "stamp", 65.5, 1520, 120, false, {}};
            return snapshot;
        };
        auto handle = MatchConnectionOverlayView::Build(
            *root, OnlineConnectionStage::Health, [] {}, 1480, s.ranked, source, s.targeted, "", 0);
        handle->SetStage(OnlineConnectionStage::Authenticate);
        if (s.failed) {
            handle->SetStage(OnlineConnectionStage::Failed, GameLanguage::Translate("請檢查網路後再試一次。"));
            handle->SetDismissMode([] {});
        } else {
            handle->SetStage(s.stage);
        }
        for (int i = 0; i < 30; ++i) engine.Frame(1 / 30.0);
        return handle;
    }
    std::vector<const Ui::Text*> ShownLabels() const {
        std::vector<const Ui::Text*> shown;
        for (const char* path :
             {"ModeHeader/ConnectionMode", "ConnectionStage", "ConnectionDetail", "QueueClock/QueueWaitSeconds",
              "QueuePlayerTrophies", "CancelConnection/Artwork/Label"}) {
            const Ui::Node* node = root->Find(Card + path);
            const Ui::Text* text = node ? node->GetComponent<Ui::Text>() : nullptr;
            if (text && node->ActiveInHierarchy() && !text->GetText().empty()) shown.push_back(text);
        }
        return shown;
    }
    // A rimmed label's letters read against their rim, which must itself stand out of the plate; a plain
    // one reads against what lies under it.
    float Legibility(const Ui::Text& label) const {
        const auto* rim = label.GetNode().GetComponent<Ui::Outline>();
        if (!rim || !rim->Enabled()) return InkContrast(label);
        const Platform::Color under = BackdropOf(label.GetNode().Transform().WorldBounds());
        const Platform::Color edge = Pelloran::Testing::Over(rim->EffectColor(), under);
        const float letters = Pelloran::Testing::ContrastRatio(Pelloran::Testing::Over(label.GetColor(), edge), edge);
        EXPECT_GE(Pelloran::Testing::ContrastRatio(edge, under), 2.0f) << label.GetNode().Name() << " rim";
        EXPECT_GE(std::abs(rim->EffectDistance().x), 1.5f) << label.GetNode().Name() << " rim";
        return letters;
    }
    Platform::Rect Bounds(const std::string& path) const { return root->Find(path)->Transform().WorldBounds(); }
};

TEST_F(ConnectionModalDrawTest, EveryLabelShowsWholeAndReadsInEveryLanguage) {
    if (!Ready()) return;
    for (std::string_view code : GameLanguage::Codes) {
        GameLanguage::Select(code);
        for (const Scene& s : Scenes) {
            SCOPED_TRACE(std::string(s.name) + " in " + std::string(code));
            Show(s);
            ASSERT_NO_FATAL_FAILURE(Draw());
            SaveFrame("connection_" + std::string(s.name) + "_" + std::string(code));
            EXPECT_EQ(CutLabels(*root), "");
            const std::vector<const Ui::Text*> labels = ShownLabels();
            // Header, stage, detail and button always; the clock at the queue; the trophies of a search.
            EXPECT_EQ(labels.size(), s.failed ? 4u : s.ranked ? 6u : 5u);
            for (const Ui::Text* label : labels)
                EXPECT_GE(Legibility(*label), ReadableContrast) << label->GetNode().Name() << " " << label->GetText();
        }
    }
}

TEST_F(ConnectionModalDrawTest, TheCardIsLitParchmentUnderADimmedScreenAndTheRingIsDrawn) {
    if (!Ready()) return;
    Show(Scenes[0]);
    ASSERT_NO_FATAL_FAILURE(Draw());
    // Warm paper in the card's middle, the dimmed backdrop beside it.
    const Platform::Rect card = Bounds(Card);
    const Ui::Color32 paper =
        Pixel(static_cast<int32_t>(card.x + card.width * 0.5f), static_cast<int32_t>(card.y + card.height * 0.62f));
    EXPECT_GT(paper.r + paper.g + paper.b, 450);
    EXPECT_GT(paper.r, paper.b + 20);
    const Ui::Color32 scrim = Pixel(8, H / 2);
    EXPECT_LT(scrim.r + scrim.g + scrim.b, 120);
    // The turning ring is teal ink on the paper, with a gap where its fill stops.
    const Platform::Rect ring = Bounds(Card + "QueueClock/QueueSpinner");
    EXPECT_GT(ring.width, 30.0f);
    int32_t teal = 0;
    for (int32_t y = static_cast<int32_t>(ring.y); y < static_cast<int32_t>(ring.y + ring.height); ++y)
        for (int32_t x = static_cast<int32_t>(ring.x); x < static_cast<int32_t>(ring.x + ring.width); ++x) {
            const Ui::Color32 p = Pixel(x, y);
            teal += p.g > p.r + 25 && p.b > p.r + 25 ? 1 : 0;
        }
    EXPECT_GT(teal, 60);
}

} // namespace
} // namespace Pelloran::Screens::Online
