#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/battle/star_expedition.h"
#include "core/profile/star_journal.h"
#include "platform/canvas/node.h"
#include "screens/wish/star_hero_shelf.h"

namespace Pelloran::Core::Units {
class BallVisualDefinition;
}

namespace Pelloran::Screens::Exhibition {

using Wish::UnitList;
using Wish::UnitVisual;
using UnitsById = std::map<std::string, std::shared_ptr<const Core::Units::UnitDefinition>, std::less<>>;

// The fate exhibition's page: the tried hero with its medals and loaned team, the two modes and the
// start, and its two sub-pages (the hero gallery and the notes), only one of which exists at a time.
class StarExhibitionView final : public Platform::Canvas::Component {
public:
    using Change = std::function<void(const std::string& heroId, bool awakened)>;

    static constexpr int32_t ShelfBatch = 16;

    // Builds the page on the view's own node. `triggered` is the star mask seen in the last battle.
    void Open(const Core::Battle::StarExpedition& route, UnitList roster, const UnitsById& units, UnitVisual visual,
              const Core::Profile::StarJournal& journal, int32_t triggered, Change change, std::function<void()> back,
              std::function<void()> launch);

    // The battle entry's title: the root takes the entry anchors and gets the hero's square, the banner
    // and the hero-and-mode line.
    static void Arrival(Platform::Canvas::Node& root, const Core::Units::UnitDefinition& hero,
                        const Core::Units::BallVisualDefinition* skin, bool awakened);

    // The gallery from the page holding `start`; the notes of the focus hero.
    void OpenGallery(int32_t start);
    void OpenNotes();

    const Core::Units::UnitDefinition* Focus() const { return focus_.get(); }
    // The focus hero's medals (0..3) and the gallery start of the page holding it.
    int32_t Medals() const;
    int32_t FocusStart() const;
    Platform::Canvas::Node* Page() const { return page_.Get(); }
    Platform::Canvas::Node* Gallery() const { return gallery_.Get(); }
    Platform::Canvas::Node* Notes() const { return notes_.Get(); }

private:
    void BuildPage();
    // Drops the gallery or the notes and shows the page again.
    void ShowPage();
    // Hides the page for a new sub-page box of the safe area.
    Platform::Canvas::Node& SubPage(std::string name);
    std::function<void()> Step(std::function<void(StarExhibitionView&)> step);

    std::optional<Core::Battle::StarExpedition> route_;
    UnitList roster_;
    UnitsById units_;
    std::shared_ptr<const Core::Units::UnitDefinition> focus_;
    UnitVisual visual_;
    Core::Profile::StarJournal journal_;
    int32_t triggered_ = 0;
    Change change_;
    std::function<void()> back_, launch_;
    Platform::Canvas::Ref<Platform::Canvas::Node> safe_, page_, gallery_, notes_;
};

} // namespace Pelloran::Screens::Exhibition
