// The overclock operations on the game server: drawing modules and changing a hero's loadout,
// each written down on the device before anything can be charged and settled exactly once, the
// recovery of a record left behind, and the small helpers the module screens share.
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/online/remote_http_transport.h"
#include "core/online/session/community_profile_revision_tracker.h"
#include "core/overclock/overclock_catalog.h"
#include "core/overclock/remote/overclock_transaction_journal.h"
#include "core/profile/json_player_repository.h"
#include "core/profile/player_profile.h"
#include "platform/base/errors.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/canvas/canvas.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/file_system.h"
#include "screens/lobby/lobby_navigation_view.h"
#include "screens/meta_art/module_presentation.h"
#include "screens/summons/module_gacha_presentation.h"
#include "shell/modules/modules_controller.h"
#include "ui/kit/combat_visual_layers.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"

namespace Pelloran::Shell {

namespace Ui = Platform::Canvas;
using Core::Online::CommunityProfileRevisionTracker;
using Core::Overclock::OverclockCatalog;
using Core::Overclock::OverclockJournalError;
using Core::Overclock::OverclockOperationResult;
using Core::Overclock::OverclockTransactionJournal;
using Core::Overclock::PendingOverclockOperation;
using Screens::Modules::OverclockEquipmentContext;

namespace {

constexpr std::string_view DrawTitle = "模組補給";
constexpr std::string_view AmplifierTitle = "超級增幅";

bool IsAmplifierPool(std::string_view pool) { return pool == OverclockCatalog::AmplifierPool; }

// Only an InvalidOperationError carries text meant for the player; any other exception, a
// cancellation included, gives the fallback. The pointer must not be null, which the callers
// ensure by testing the failure first.
std::string InvalidOperationText(std::exception_ptr error, std::string_view otherwise) {
    try {
        std::rethrow_exception(error);
    } catch (const Platform::InvalidOperationError& e) {
        return e.what();
    } catch (...) {
        return std::string(otherwise);
    }
}

} // namespace

// ---- Session helpers ----

std::shared_ptr<Core::Overclock::OverclockClient> ModuleController::ModuleClient() const {
    return std::make_shared<Core::Overclock::OverclockClient>(context_.ServerConfiguration(),
                                                              std::make_shared<Core::Online::RemoteHttpTransport>());
}

std::optional<ModuleController::ModuleSession> ModuleController::CurrentModuleSession() const {
    OnlineStack* online = context_.Online();
    if (!online) return std::nullopt;
    return online->RemoteSession().Current();
}

// The guard to repeat after each await, because the player may have signed out or switched
// accounts meanwhile. It compares both the live session and the loaded profile's player id. A true
// answer also proves that the runtime and its player service exist, and callers dereference them
// on the strength of it.
bool ModuleController::OwnsModuleSession(const std::optional<ModuleSession>& session) const {
    PlayerRuntime* runtime = context_.Runtime();
    if (context_.TornDown() || !session || !runtime || !runtime->playerService) return false;
    return CommunityProfileRevisionTracker::OwnsSession(session, CurrentModuleSession()) &&
           runtime->playerService->Profile().PlayerId == session->PlayerId;
}

// Returns normally only if the server answered for overclock and the session is still the player's
// own; otherwise it throws. The session is taken by value because the coroutine outlives the
// caller's argument.
Platform::Task<void> ModuleController::RequireModuleServer(ModuleSession session) {
    std::weak_ptr<bool> life = alive_;
    // Each awaited task is held in a local first: temporaries inside a co_await are not safe here.
    const std::shared_ptr<Core::Overclock::OverclockClient> client = ModuleClient();
    auto probe = client->State(session.AccessToken, session.PlayerId);
    const auto reply = co_await probe;
    // The life check has to come first: if the controller is gone, the short circuit keeps
    // OwnsModuleSession from touching it.
    if (life.expired() || !OwnsModuleSession(session)) throw Platform::OperationCancelledError();
    // Transport success is not enough: the reply must have a value, and that value must report
    // success itself.
    if (reply.Success && reply.Value && reply.Value->Success) co_return;
    throw Platform::InvalidOperationError(reply.StatusCode == 404 ? "伺服器尚未開放超頻，請更新伺服器後再試。"
                                                                  : "超頻服務尚未連線，請稍後重試。");
}

// Takes over a server state only if it is not older than what the device knows. A null result, a
// result without state or a changed session is ignored.
void ModuleController::ApplyModuleState(const ModuleSession& session, const OverclockOperationResult* result) {
    if (!result || !result->State || !OwnsModuleSession(session)) return;
    PlayerRuntime& runtime = *context_.Runtime();
    Core::Profile::PlayerProfile& profile = runtime.playerService->Profile();
    if (result->Revision < profile.AppliedServerProfileRevision) return;
    // A second floor, kept per player, because this method does not advance
    // AppliedServerProfileRevision. With the profile at 12 and the last state seen at 14, a reply
    // of 13 passes the check above but is dropped here, while another 14 is accepted.
    if (auto it = overclockRevisions_.find(session.PlayerId);
        it != overclockRevisions_.end() && result->Revision < it->second)
        return;
    overclockRevisions_[session.PlayerId] = result->Revision;
    Core::Overclock::OverclockProfileData state = *result->State;
    state.Normalize();
    // Compared in normalized JSON form, so an unchanged state costs neither a save nor a currency
    // refresh. The revision has already been noted by then.
    if (ToJson(profile.Overclock) == ToJson(state)) return;
    profile.Overclock = std::move(state);
    runtime.playerService->Save();
    context_.RefreshPersistentCurrency();
}

// ---- The stored record ----

std::string ModuleController::PendingModuleKey(std::string_view ownerId) {
    return std::string(PendingOverclockOperation::KeyPrefix) + std::string(ownerId);
}

// The order is the rule: settings given to the controller win, even during a capture, and only
// then do the capture's own settings and the device's file store follow.
Platform::Storage::IStoredSettings& ModuleController::ModuleSettings() {
    if (moduleSettings_) return *moduleSettings_;
    // A capture never reads or writes the device's records.
    if (!context_.State().previewProfileRoot.empty()) return captureSettings_;
    return Platform::Storage::FileStoredSettings::Default();
}

// There is one key per player, so a second record would overwrite the first. That is why new
// operations are refused or replaced by the stored one while a record exists. Save follows at once
// because the record has to outlast a crash during the request.
void ModuleController::SavePendingModule(std::string_view ownerId, const PendingOverclockOperation& record) {
    Platform::Storage::IStoredSettings& settings = ModuleSettings();
    settings.SetString(PendingModuleKey(ownerId), record.ToJsonText());
    settings.Save();
}

void ModuleController::ClearPendingModule(std::string_view ownerId) {
    Platform::Storage::IStoredSettings& settings = ModuleSettings();
    settings.DeleteKey(PendingModuleKey(ownerId));
    settings.Save();
}

// Callers take nullopt as "nothing pending" and go on to start a new operation.
std::optional<PendingOverclockOperation> ModuleController::ReadPendingModule(std::string_view ownerId) {
    if (Platform::Text::IsBlank(ownerId)) return std::nullopt;
    const std::optional<std::string> text = ModuleSettings().GetString(PendingModuleKey(ownerId));
    if (!text) return std::nullopt;
    return PendingOverclockOperation::Parse(*text);
}

// The request id is part of the file name, so records set aside at different times do not
// overwrite each other: "r1" becomes Support/overclock-r1.json.
std::filesystem::path ModuleController::SetAsideRecordPath(const std::filesystem::path& profileFolder,
                                                           std::string_view requestId) {
    return profileFolder / "Support" / ("overclock-" + std::string(requestId) + ".json");
}

// ---- Running a record ----

Platform::Task<OverclockOperationResult> ModuleController::RunPendingModule(ModuleSession session,
                                                                            PendingOverclockOperation record) {
    // This is a plain function that hands back the journal's task, so its parameters are gone
    // while the task still runs. The callbacks therefore hold their own copies of the session and
    // the owner id.
    const std::string owner = session.PlayerId;
    return OverclockTransactionJournal::Execute(
        ModuleClient(), session.AccessToken, session.PlayerId, std::move(record),
        [this, session]() -> Core::Profile::PlayerProfile* {
            // Checked each time the journal asks for the profile, so a result that arrives after
            // an account switch is cancelled instead of being written into another player's
            // profile.
            if (!OwnsModuleSession(session)) throw Platform::OperationCancelledError();
            return &context_.Runtime()->playerService->Profile();
        },
        [this](Core::Profile::PlayerProfile&) {
            if (PlayerRuntime* runtime = context_.Runtime(); runtime && runtime->playerService)
                runtime->playerService->Save();
        },
        [this, owner](const PendingOverclockOperation& stored) { SavePendingModule(owner, stored); },
        [this, owner] { ClearPendingModule(owner); });
}

// Settles a leftover record against the profile on disk, without using the runtime's loaded
// profile. A failure that may pass is thrown on to the caller with the record still stored; only a
// permanent refusal is set aside and swallowed.
Platform::Task<void> ModuleController::RecoverPendingModuleBeforeImport(ModuleSession session,
                                                                        Platform::CancellationToken cancellation) {
    std::optional<PendingOverclockOperation> record = ReadPendingModule(session.PlayerId);
    if (!record) co_return;
    const std::string owner = session.PlayerId;
    auto repository = std::make_shared<Core::Profile::JsonPlayerRepository>(context_.ProfileRoot(), owner);
    // A shared holder for the loaded profile: the load callback fills it and the save callback
    // reads it, so both work on the same object although they are separate lambdas.
    auto loaded = std::make_shared<std::shared_ptr<Core::Profile::PlayerProfile>>();
    std::weak_ptr<bool> life = alive_;
    try {
        auto run = OverclockTransactionJournal::Execute(
            ModuleClient(), session.AccessToken, owner, *record,
            [repository, loaded]() -> Core::Profile::PlayerProfile* {
                *loaded = repository->Load();
                return loaded->get();
            },
            [repository, loaded](Core::Profile::PlayerProfile& profile) {
                // Saves only the very object that was loaded last; a reference to any other
                // profile is ignored.
                if (loaded->get() == &profile) repository->Save(*loaded);
            },
            [this, owner](const PendingOverclockOperation& stored) { SavePendingModule(owner, stored); },
            [this, owner] { ClearPendingModule(owner); }, cancellation);
        co_await run;
    } catch (const OverclockJournalError& error) {
        // A record that repeats the same refusal on every try would otherwise hold every sign-in for
        // ever: it is kept for support, dropped, and the player is told once in the lobby.
        if (!error.Permanent() || life.expired()) throw;
        // Read again, because the journal may have rewritten or cleared the record through its
        // callbacks since the copy above was taken. If it is gone, there is nothing to set aside.
        const std::optional<PendingOverclockOperation> still = ReadPendingModule(owner);
        if (still) {
            // The support copy is written before the record is cleared. If writing throws, the
            // record stays in the settings and is not lost.
            Platform::Storage::AtomicFile::Replace(
                Platform::Storage::PosixFileSystem::Instance(),
                SetAsideRecordPath(repository->SavePath().parent_path(), still->RequestId), still->ToJsonText());
            ClearPendingModule(owner);
            setAsideModuleNotice_ = true;
            Platform::Log::Warning("An overclock record that cannot settle was kept for support: " + still->RequestId);
        }
    }
}

// Reading the notice also resets it, so a second call returns false until another record is set
// aside.
bool ModuleController::TakeSetAsideModuleNotice() {
    const bool notice = setAsideModuleNotice_;
    setAsideModuleNotice_ = false;
    return notice;
}

// ---- The equipment context and the equip ----

std::shared_ptr<OverclockEquipmentContext> ModuleController::BuildOverclockEquipmentContext(std::string_view unitId) {
    auto context = std::make_shared<OverclockEquipmentContext>();
    context->UnitId = std::string(unitId);
    if (PlayerRuntime* runtime = context_.Runtime()) context->Data = runtime->playerService->Profile().Overclock;
    // The context owns the Equip callback, so capturing a strong pointer in it would form a cycle
    // and the context would never be freed.
    std::weak_ptr<OverclockEquipmentContext> weak = context;
    context->Load = [this](OverclockEquipmentContext::LoadAnswer answer) { LoadModuleEquipment(std::move(answer)); };
    context->Equip = [this, weak](const std::string& slot, const std::string& moduleId, int32_t index,
                                  OverclockEquipmentContext::EquipAnswer answer) {
        if (auto held = weak.lock()) EquipModule(held, slot, moduleId, index, std::move(answer));
    };
    return context;
}

namespace {

// Runs one equip from start to finish: probe the server, write the record, run it, then answer the
// screen. The shared context and the copied session and loadout stay valid across the awaits.
// `life` tells whether `app` may still be touched and is tested after each await before anything
// else.
Platform::Task<void> RunEquip(ModuleController* app, std::weak_ptr<bool> life,
                              std::shared_ptr<OverclockEquipmentContext> context,
                              ModuleController::ModuleSession session, Core::Records::OverclockLoadout loadout,
                              OverclockEquipmentContext::EquipAnswer answer) {
    Ui::Ref<Ui::Node> blocker = app->Context().Screens().OperationBlocker("EquipmentSaving", "正在儲存配置…");
    std::exception_ptr failure;
    try {
        // Probed before a record exists, so an unreachable server or one without overclock leaves
        // nothing behind to recover.
        auto probe = app->RequireModuleServer(session);
        co_await probe;
        if (life.expired()) co_return;
        // An empty pool, a count of 0 and a loadout make this an equip and not a draw. The runtime
        // can be dereferenced here because RequireModuleServer returns only while the session is
        // owned.
        const PendingOverclockOperation record =
            PendingOverclockOperation::Create(app->Context().Runtime()->playerService->Profile(), {}, 0, loadout);
        app->SavePendingModule(session.PlayerId, record);
        auto run = app->RunPendingModule(session, record);
        const OverclockOperationResult result = co_await run;
        if (life.expired()) co_return;
        if (app->OwnsModuleSession(session)) {
            if (result.Success) {
                app->Context().RefreshPersistentCurrency();
                // The context gets the new data before the answer is called, so a screen that
                // redraws from it in the answer sees the saved loadout.
                context->Data = app->Context().Runtime()->playerService->Profile().Overclock;
                if (answer) answer(true, std::string("超頻配置已儲存。"));
            } else if (answer) {
                answer(false, result.Message.empty() ? std::string("配置未儲存，請確認連線後重試。") : result.Message);
            }
        }
    } catch (...) {
        // Only kept here; it is dealt with below, after the life check, because the controller may
        // have been destroyed by the time the exception arrives.
        failure = std::current_exception();
    }
    if (life.expired()) co_return;
    if (failure && app->OwnsModuleSession(session)) {
        if (answer) answer(false, InvalidOperationText(failure, "連線中斷，請重新連線後重試。"));
        // A record is still there if the run broke off after it was written. A failed probe leaves
        // none, so the player then gets only the message.
        if (auto stored = app->ReadPendingModule(session.PlayerId)) app->ShowModuleRecovery(*stored);
    }
    // Reached on success, refusal and failure alike, even after an account switch. The early
    // returns above are taken only when the controller itself is gone, so the flag cannot stay set
    // on a living one.
    app->SetOverclockTransactionPending(false);
    if (Ui::Node* node = blocker.Get()) node->Destroy();
}

} // namespace

void ModuleController::SetOverclockTransactionPending(bool pending) { overclockTransactionPending_ = pending; }

// Checks in turn for a session, a running transaction and a leftover record, then builds the new
// loadout and starts RunEquip. Each refusal calls the answer, so the screen does not wait for
// nothing.
void ModuleController::EquipModule(std::shared_ptr<OverclockEquipmentContext> context, std::string slot,
                                   std::string moduleId, int32_t index, OverclockEquipmentContext::EquipAnswer answer) {
    const std::optional<ModuleSession> session = CurrentModuleSession();
    if (!OwnsModuleSession(session)) {
        if (answer) answer(false, std::string("請先登入遊戲帳號。"));
        return;
    }
    if (overclockTransactionPending_) {
        if (answer) answer(false, std::string("正在同步，請稍候。"));
        return;
    }
    if (const auto stored = ReadPendingModule(session->PlayerId)) {
        if (answer) answer(false, std::string("請先查回上一筆操作。"));
        ShowModuleRecovery(*stored);
        return;
    }
    // Works on a copy: the profile keeps the old loadout until the server's result is applied, so
    // a refused equip needs no undoing.
    Core::Records::OverclockLoadout loadout =
        context_.Runtime()->playerService->Profile().Overclock.ForUnit(context ? context->UnitId : std::string());
    if (slot == "Attack") {
        loadout.AttackModuleId = moduleId;
    } else if (slot == "Breach") {
        loadout.BreachModuleId = moduleId;
    } else if (slot == "Universal") {
        loadout.UniversalModuleId = moduleId;
    } else if (slot == "Amplifier") {
        // Amplifiers form a list without gaps. From {a, b, c}, index 1 with an empty id gives {a,
        // c}, index 1 with x gives {a, x, c}, and index 5 or -1 with x appends it. An empty id at
        // an index outside the list changes nothing.
        auto& ids = loadout.AmplifierModuleIds;
        if (index >= 0 && static_cast<size_t>(index) < ids.size()) {
            if (moduleId.empty())
                ids.erase(ids.begin() + index);
            else
                ids[static_cast<size_t>(index)] = moduleId;
        } else if (!moduleId.empty()) {
            ids.push_back(moduleId);
        }
    } else {
        if (answer) answer(false, std::string("無效的模組欄位。"));
        return;
    }
    // Set before the run starts, because RunEquip clears it at its end; set afterwards, it would
    // stay on if the run had finished at once.
    overclockTransactionPending_ = true;
    RunEquip(this, alive_, std::move(context), *session, std::move(loadout), std::move(answer));
}

// ---- Drawing ----

void ModuleController::RequestModuleDraw(std::string_view poolId, int32_t count) {
    if (context_.Areas().Summons().PullInProgress() || overclockTransactionPending_ ||
        context_.Screens().TransientModal() || !OverclockCatalog::IsPool(poolId) || (count != 1 && count != 10))
        return;
    const std::string pool(poolId);
    // Nothing is reserved while the dialog is open. DrawModules repeats the checks on
    // confirmation, since the state may have changed by then.
    context_.Screens().ShowConfirmation(
        "確認抽獎",
        context_.Areas().Summons().DrawReceiptText(
            count, count == 10 ? OverclockCatalog::TenCost : OverclockCatalog::SingleCost, false,
            IsAmplifierPool(pool) ? AmplifierTitle : DrawTitle),
        [this, pool, count] { DrawModules(pool, count); }, nullptr);
}

namespace {

// Runs one draw, or the stored record if there is one; that record then decides the pool, the
// count and even the kind of operation. Two flags are in play: the transaction flag ends with this
// coroutine, while the pull flag can outlast it until the presentation is closed.
Platform::Task<void> RunDraw(ModuleController* app, std::weak_ptr<bool> life, ModuleController::ModuleSession session,
                             std::optional<PendingOverclockOperation> stored, std::string pool, int32_t count) {
    IAreaContext& context = app->Context();
    ISummonArea* summons = &context.Areas().Summons();
    Ui::Ref<Ui::Node> owner = context.Screens().Screen();
    Ui::Ref<Ui::Node> blocker = app->Context().Screens().OperationBlocker("ModuleDrawWaiting", "正在開啟補給…");
    // True while the screen that started the draw is still showing. If the player has moved on,
    // the result is still settled, but no message or animation is put over the other screen.
    auto onOwner = [app, owner] { return owner.Get() && app->Context().Screens().Screen() == owner.Get(); };
    std::exception_ptr failure;
    PendingOverclockOperation record;
    try {
        if (stored) {
            // A stored record is run as it stands, with its own request id and without a new probe
            // or save. A fresh id would make it a second operation instead of a retry.
            record = *stored;
        } else {
            auto probe = app->RequireModuleServer(session);
            co_await probe;
            if (life.expired()) co_return;
            record = PendingOverclockOperation::Create(context.Runtime()->playerService->Profile(), pool, count);
            // Must be stored before the run below, so that a crash or lost reply after the request
            // leaves something to ask about.
            app->SavePendingModule(session.PlayerId, record);
        }
        auto run = app->RunPendingModule(session, record);
        const OverclockOperationResult result = co_await run;
        if (life.expired()) co_return;
        if (app->OwnsModuleSession(session)) {
            if (!result.Success) {
                summons->SetPullInProgress(false);
                if (onOwner())
                    context.Screens().ShowMessage(
                        "操作尚未完成",
                        result.Message.empty() ? std::string("帳號資料尚未同步，請重新登入後再試。") : result.Message,
                        [summons] { summons->ShowGacha(); });
            } else {
                context.RefreshPersistentCurrency();
                if (onOwner()) {
                    // Removed early so that it does not cover the message or the animation. With
                    // the reference emptied, the cleanup at the end finds nothing to destroy.
                    if (Ui::Node* node = blocker.Get()) node->Destroy();
                    blocker = nullptr;
                    // A run started as a draw can turn out to be an equip, because both kinds
                    // share the player's single record key.
                    if (record.IsEquipment) {
                        summons->SetPullInProgress(false);
                        context.Screens().ShowMessage("超頻配置", "配置已儲存。", [summons] { summons->ShowGacha(); });
                    } else {
                        if (auto* navigation = context.Screens().Navigation()) navigation->GetNode().SetActive(false);
                        if (Ui::Node* currency = context.Screens().PersistentCurrency()) currency->SetActive(false);
                        std::vector<Screens::MetaArt::OverclockPresentationItem> items;
                        for (const std::string& id : result.ModuleIds)
                            items.push_back(ModuleController::ModulePresentation(id));
                        // Taken from the record and not from the parameters, which may name
                        // another pool when a stored record was run. The callbacks need copies, as
                        // they can fire after this coroutine has ended.
                        const std::string drawnPool = record.PoolId;
                        const int32_t drawnCount = record.Count;
                        // The pull flag is left set on purpose here, so no other pull can start
                        // during the animation; whichever callback ends it clears the flag. Each
                        // callback tests `life` first, because the controller may be gone by then.
                        Screens::Summons::ModuleGachaPresentation::Play(
                            context.Screens().Screen(),
                            std::string(IsAmplifierPool(drawnPool) ? AmplifierTitle : DrawTitle), items,
                            [summons, life, onOwner] {
                                if (life.expired()) return;
                                summons->SetPullInProgress(false);
                                if (onOwner()) summons->ShowGacha();
                            },
                            !result.Duplicate,
                            [app, summons, life, onOwner, session, drawnPool, drawnCount] {
                                if (life.expired()) return;
                                // Has to be cleared before the repeat draw is requested:
                                // RequestModuleDraw returns silently while a pull is in progress.
                                summons->SetPullInProgress(false);
                                if (!onOwner() || !app->OwnsModuleSession(session)) return;
                                summons->ShowGacha();
                                app->RequestModuleDraw(drawnPool, drawnCount);
                            },
                            drawnCount);
                    }
                }
            }
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (life.expired()) co_return;
    if (failure) {
        // No presentation will follow a failure to clear the flag, so it is released here, even if
        // the player has left the screen.
        summons->SetPullInProgress(false);
        if (app->OwnsModuleSession(session) && onOwner()) {
            if (const auto kept = app->ReadPendingModule(session.PlayerId)) {
                // The run's own record: a stored one of the run, or the one it wrote.
                app->ShowModuleRecovery(record.RequestId.empty() ? *kept : record);
            } else {
                // Without a stored record there is nothing to look up, for instance after a failed
                // probe, so a plain message replaces the recovery card.
                context.Screens().ShowMessage("補給尚未完成", InvalidOperationText(failure, "連線中斷，請重試。"),
                                              [summons] { summons->ShowGacha(); });
            }
        }
    }
    if (Ui::Node* node = blocker.Get()) node->Destroy();
    app->SetOverclockTransactionPending(false);
    // If the account or the screen changed during the wait, the branches above may have been
    // skipped and no callback will release the pull. When the presentation is playing on its own
    // screen, this leaves the flag alone.
    if (!app->OwnsModuleSession(session) || !onOwner()) summons->SetPullInProgress(false);
}

} // namespace

// Starts a confirmed draw, and is also the way back in for the recovery card. It checks everything
// again because both routes come through a button pressed some time after the card was shown.
void ModuleController::DrawModules(std::string poolId, int32_t count) {
    ISummonArea& summons = context_.Areas().Summons();
    if (summons.PullInProgress() || overclockTransactionPending_ || context_.Screens().TransientModal()) return;
    const std::optional<ModuleSession> session = CurrentModuleSession();
    if (!OwnsModuleSession(session)) {
        context_.Screens().ShowMessage("登入後抽取", "請先登入遊戲帳號，再進行模組抽獎。",
                                       [this] { context_.Areas().Summons().ShowGacha(); });
        return;
    }
    // A stored record takes precedence over the requested pool and count: it has to be settled
    // before a new one may take its key.
    std::optional<PendingOverclockOperation> stored = ReadPendingModule(session->PlayerId);
    // Without a record to run, only a real request may start a draw (a stale overlay may ask for none).
    if (!stored && (!OverclockCatalog::IsPool(poolId) || (count != 1 && count != 10))) return;
    // Both flags are set before the run starts, so a second tap is turned away above. RunDraw then
    // takes charge of releasing them.
    summons.SetPullInProgress(true);
    overclockTransactionPending_ = true;
    RunDraw(this, alive_, *session, std::move(stored), std::move(poolId), count);
}

void ModuleController::ShowModuleRecovery(const PendingOverclockOperation& record) {
    Ui::Node* screen = context_.Screens().Screen();
    if (!screen) return;
    // At most one recovery card stays on the screen, so repeated failures do not stack overlays.
    if (Ui::Node* earlier = screen->FindChild("RecoverModuleReceipt")) earlier->Destroy();
    Ui::Node& overlay = Screens::MetaArt::CartoonRewardStyle::Overlay("RecoverModuleReceipt", *screen);
    Ui::Node& card = UI::CrystalUi::Card("RecoveryCard", overlay, {0.06f, 0.29f}, {0.94f, 0.72f}, 0).GetNode();
    UI::OrluneUi::Label("Title", card, record.IsEquipment ? "查回超頻配置" : "查回這次補給", 38, {0.05f, 0.74f},
                        {0.95f, 0.94f}, UI::OrluneUi::Text());
    UI::OrluneUi::Label("Detail", card, "連線中斷，已保留這次操作。\n重試會查回原結果，不會重複扣款。", 27,
                        {0.06f, 0.35f}, {0.94f, 0.73f}, UI::OrluneUi::Text());
    // The button holds a checked reference, because the overlay may already have been destroyed
    // when it is pressed.
    Ui::Ref<Ui::Node> held = &overlay;
    UI::OrluneUi::Button(
        "Retry", card, "重新連線", {0.06f, 0.06f}, {0.62f, 0.29f},
        [this, held, pool = record.PoolId, count = record.Count] {
            // The pool and count were copied from the record, but they matter little: DrawModules
            // reads the stored record again and runs that. An equip is created with an empty pool
            // and a count of 0, so if its record has been settled meanwhile, the retry does
            // nothing.
            if (Ui::Node* node = held.Get()) node->Destroy();
            DrawModules(pool, count);
        },
        true, 28);
    UI::OrluneUi::Button(
        "Relogin", card, "重新登入", {0.66f, 0.06f}, {0.94f, 0.29f}, [this] { context_.SignOut(); }, false, 24);
}

} // namespace Pelloran::Shell
