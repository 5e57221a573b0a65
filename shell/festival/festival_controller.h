#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/festival/festival_records.h"
#include "core/profile/star_wish_puzzle.h"
#include "platform/async/cancellation.h"
#include "platform/canvas/node.h"
#include "screens/festival/harbor_festival_view.h"
#include "shell/context/area_context.h"

namespace Pelloran::Shell {

// Owns the harbor festival, the wish voyage, the seven-day chart and the hero routes.
class FestivalController final : public IFestivalArea {
public:
    explicit FestivalController(IAreaContext& context) : context_(context) {}
    FestivalController(const FestivalController&) = delete;
    FestivalController& operator=(const FestivalController&) = delete;
    // The host's teardown: a festival call still running applies nothing after it.
    void Stop() { alive_.reset(); }

    // The hero's ways to be had, and where each leads; back goes to the recommended teams or the hero.
    void OpenHeroRoutes(std::string_view unitId, bool fromTeams) override;
    // The seven-day chart's steps: whether a day's step is done, and where its tap leads.
    bool HasVoyageStep(int32_t day) override;
    void VisitVoyageStep(int32_t day) override;

    // The harbor festival page (tab 0..2, selected -1 for the index or an activity 0..8, both clamped by
    // the page), shown from the cached snapshot and refreshed by a visit.
    void OpenHarbor(bool timed, int32_t tab, int32_t selected) override;
    // A visit unless the cached snapshot is this player's, of today and younger than ten minutes.
    void VisitHarborIfNeeded() override;
    // Forgets the snapshot and the page and cancels a running call.
    void ResetHarbor() override;
    // Sends one festival action; one call at a time (a second is dropped).
    void RequestHarbor(const Core::Festival::FestivalRequest& request);
    const std::optional<Core::Festival::FestivalSnapshot>& Harbor() const { return harbor_; }
    const std::shared_ptr<Platform::CancellationSource>& HarborCall() const { return harborCall_; }
    void EndHarborCall() { harborCall_ = nullptr; }
    void AcceptHarbor(Core::Festival::FestivalSnapshot snapshot);
    // The festival page while it is the shell's screen; none otherwise.
    Screens::Festival::HarborFestivalView* CurrentHarborPage() const;

    // The star wish voyage, back to the events screen of the given form.
    void OpenWishVoyage(bool timed) override;

private:
    IAreaContext& context_;
    // Held while the host stands; a festival call's reply is dropped once it is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    // The harbor festival: the last accepted snapshot, when it came (real time), the last page opened
    // and the one call in flight, whose identity is its generation.
    std::optional<Core::Festival::FestivalSnapshot> harbor_;
    double harborRead_ = 0;
    Platform::Canvas::Ref<Screens::Festival::HarborFestivalView> harborView_;
    std::shared_ptr<Platform::CancellationSource> harborCall_;
    // The wish voyage's hero and unfinished puzzle, for this run only.
    std::string wishHeroId_;
    std::shared_ptr<Core::Profile::StarWishPuzzle> inProgressWish_;
};

} // namespace Pelloran::Shell
