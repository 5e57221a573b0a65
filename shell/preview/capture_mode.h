#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "shell/host/capture_host.h"
#include "shell/preview/combat_vfx_evidence_recorder.h"
#include "shell/preview/pvp_evidence_capture.h"
#include "shell/preview/visual_evidence_fixtures.h"

namespace Pelloran::Screens::Online {
class MatchConnectionOverlayHandle;
}

namespace Pelloran::Shell::Preview {

struct PreviewCaptureHost;

// The capture mode: its route table, opened over the lobby through the areas and the host's capture
// operations, the frame recorder some routes run, the PvP evidence harness and the scripted fixtures.
class CaptureMode final : public ICaptureMode {
public:
    CaptureMode(ICaptureHost& host, IAreaContext& context);
    ~CaptureMode() override;
    CaptureMode(const CaptureMode&) = delete;
    CaptureMode& operator=(const CaptureMode&) = delete;

    // What the program hands the host: a capture mode over the host's own context.
    static CaptureModeFactory Factory();

    void Start() override;
    bool OwnsArenaUpdate() const override { return pvp_.OwnsArenaUpdate(); }
    std::string_view PvpEvidenceState() const override { return pvp_.EvidenceState(); }
    void Teardown() override { pvp_.Stop(); }

    static bool InPreviewRouteTable(std::string_view route);
    // Starts the frame recorder on the shell when its switches ask for one.
    void StartEvidenceRecorder();
    const EvidenceRecorderOwner& EvidenceRecorder() const { return evidenceRecorder_; }
    PvpEvidenceCapture& Pvp() { return pvp_; }
    VisualEvidenceFixtures& Fixtures() { return fixtures_; }

private:
    // Collects the drawn texts on the capture's frame and writes the layout report beside its picture.
    void AuditLayout(PreviewCaptureHost& host, std::string route, std::string language);

    ICaptureHost& host_;
    IAreaContext& context_;
    PvpEvidenceCapture pvp_;
    VisualEvidenceFixtures fixtures_;
    // The connection modal the capture route "connection" opened.
    std::shared_ptr<Screens::Online::MatchConnectionOverlayHandle> connectionOverlay_;
    EvidenceRecorderOwner evidenceRecorder_;
};

} // namespace Pelloran::Shell::Preview
