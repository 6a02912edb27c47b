#include "game/flow/GameStateDump.h"

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"
#include "engine/sdk/Sdk.h"
#include "engine/ui/CanvasGroup.h"
#include "game/flow/GameManager.h"
#include "game/save/UserDataManager.h"
#include "game/services/EconomyLedger.h"
#include "game/services/SoundManager.h"
#include "game/ui/UIInGame.h"
#include "game/ui/UIManager.h"

namespace GameStateDump {
namespace {
// The popup on screen, or "None"; null before the UI exists.
nlohmann::ordered_json OpenPopup() {
    if (!UIManager::IsInstance()) return nullptr;
    UIManager* ui = UIManager::instance();
    for (int i = 0; i < PopupTypeCount; ++i)
        if (UIPopup* popup = ui->popups[static_cast<size_t>(i)].Get();
            popup && popup->gameObject().activeSelf())
            return EnumName(static_cast<PopupType>(i));
    return EnumName(PopupType::None);
}

// What of the sea screen a player sees: the load gauge over the boat (hidden under an open
// store sheet); null away from the sea screen.
nlohmann::ordered_json Hud() {
    UIInGame* hud = UIManager::IsInstance() ? UIManager::instance()->GetUI<UIInGame>() : nullptr;
    if (!hud || !hud->gameObject().activeInHierarchy()) return nullptr;
    UIItem_SpaceGauge* gauge = hud->GetUISpace() ? hud->GetUISpace()->Item_SpaceGauge() : nullptr;
    const bool gaugeShown = gauge && gauge->gameObject().activeInHierarchy() &&
                            engine::CanvasGroup::Combined(gauge->gameObject()).alpha > 0.0f;
    return {{"loadGaugeShown", gaugeShown}, {"sidePiecesShown", hud->AreSidePiecesShown()}};
}
}  // namespace

nlohmann::ordered_json Member(std::string_view member, std::string_view parent) {
    if (!GameManager::IsInstance()) return nullptr;
    for (const StateDumpMember& registered : GameManager::instance()->Registry().Dumps())
        if (registered.member == member && registered.parent == parent) return registered.write();
    return nullptr;
}

std::string Build() {
    nlohmann::ordered_json dump;
    GameManager* game = GameManager::IsInstance() ? GameManager::instance() : nullptr;
    UserDataManager* user = UserDataManager::IsInstance() ? UserDataManager::instance() : nullptr;
    dump["step"] = game ? EnumName(game->CurrentGameStep()) : "Loading";
    dump["loaded"] = game && game->IsLoadComplete();
    if (game && game->FatalError()) dump["error"] = *game->FatalError();
    if (user && game && game->IsLoadComplete()) {
        dump["StageNo"] = user->StageNo();
        dump["CurrentStageNo_Real"] = game->CurrentStageNo_Real();
        dump["CurrentGoldStageNo"] = game->CurrentGoldStageNo();
        dump["Money"] = user->Money();
        dump["Gem"] = user->Gem();
    } else {
        for (const char* member : {"StageNo", "CurrentStageNo_Real", "CurrentGoldStageNo", "Money", "Gem"})
            dump[member] = nullptr;
    }
    dump["popup"] = OpenPopup();
    dump["hud"] = Hud();
    // The features' own members, as they registered them; a member inside another's object
    // is written once every top-level member stands.
    if (game) {
        const std::vector<StateDumpMember>& members = game->Registry().Dumps();
        for (const StateDumpMember& member : members)
            if (member.parent.empty()) dump[member.member] = member.write();
        for (const StateDumpMember& member : members)
            if (!member.parent.empty()) dump[member.parent][member.member] = member.write();
    }
    dump["events"] = engine::sdk::Sdk::IsConfigured() ? engine::sdk::Sdk::Events().RecordedThisRun() : 0;
    // The effects started this run and whether the Sound switch is on.
    nlohmann::ordered_json sound = nullptr;
    if (SoundManager::IsInstance()) {
        SoundManager* sounds = SoundManager::instance();
        sound["on"] = sounds->IsSoundOn();
        for (const auto& [type, name] : EnumNames<GameSound>::Entries())
            sound["played"][std::string(name)] = sounds->PlayedCount(type);
    }
    dump["sound"] = sound;
    // The engine's clock: it stands still while the desktop window is in the background.
    nlohmann::ordered_json clock;
    clock["time"] = engine::Time::time();
    clock["unscaledTime"] = engine::Time::unscaledTime();
    clock["frameCount"] = engine::Time::frameCount();
    clock["paused"] = engine::Engine::Current() && engine::Engine::Current()->IsInBackground();
    dump["clock"] = clock;
    // Where this run's money came from and went, by source and sink.
    nlohmann::ordered_json economy = nullptr;
    if (EconomyLedger::IsInstance()) {
        const EconomyLedger* ledger = EconomyLedger::instance();
        for (const auto& [source, name] : EnumNames<MoneySource>::Entries())
            economy["earned"][std::string(name)] = ledger->EarnedBy(source);
        for (const auto& [sink, name] : EnumNames<MoneySink>::Entries())
            economy["spent"][std::string(name)] = ledger->SpentOn(sink);
        for (const auto& [event, name] : EnumNames<SeaEvent>::Entries()) {
            const EconomyLedger::SeaEventTally& tally = ledger->Tally(event);
            economy["seaEvents"][std::string(name)] = {
                {"met", tally.met}, {"taken", tally.taken}, {"money", tally.money}, {"gems", tally.gems}};
        }
    }
    dump["economy"] = economy;
    return dump.dump(2);
}

}  // namespace GameStateDump
