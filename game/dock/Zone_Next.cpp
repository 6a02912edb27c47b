// Sections: opening - entering - the passage - the crane - the golden-stage answer.

#include "game/dock/Zone_Next.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/dock/ShopArea.h"
#include "game/play/Session.h"
#include "game/save/UserDataManager.h"
#include "game/sea/Sea.h"
#include "game/sea/SeaCamera.h"
#include "game/sea/SeaFish.h"
#include "game/services/AdManager.h"
#include "game/services/EconomyLedger.h"
#include "game/services/SoundManager.h"
#include "game/ui/Effect.h"
#include "game/ui/EffectManager.h"
#include "game/ui/UIInGame.h"
#include "game/ui/UIIndicator.h"
#include "game/ui/UIManager.h"
#include "game/ui/UITransition.h"
#include "game/ui/WorldLabel.h"

namespace {
// Golden stages are numbered from 0, so a negative number means a normal stage is being played.
bool InGoldenStage() {
    return Session::instance()->CurrentGoldStageNo() >= 0;
}
FishHold* LoadOf(SeaPlayer& player) {
    return player.BoatLoad();
}
void RefreshLoadGauge() {
    UIInGame* hud = UIManager::IsInstance() ? UIManager::instance()->GetUI<UIInGame>() : nullptr;
    if (hud && hud->GetUISpace()) hud->GetUISpace()->SetGauge();
}
// Returns null when there is no effect manager or no portal to be had. Callers keep the result in
// a handle, and an empty handle later simply means "no portal".
Effect* TakePortal(const engine::Vector3& at) {
    if (!EffectManager::IsInstance()) return nullptr;
    Effect* portal = EffectManager::instance()->GenerateEffect(EffectType::MysteriousPortal);
    if (!portal) return nullptr;
    portal->transform().SetPosition(at);
    portal->Initialize({});
    return portal;
}
// With control off and the body frozen on all axes, only the position writes made by this zone
// move the boat during the passage.
void TakeOver(SeaPlayer& player) {
    player.SetEnableControl(false);
    if (engine::Rigidbody* body = player.Body()) body->constraints = engine::RigidbodyConstraints::FreezeAll;
}
std::string GoTo(int stageNo) {
    return "GO TO\nSTAGE " + std::to_string(stageNo);
}
}  // namespace

// Opening

void Zone_Next::ActiveZone(bool active) {
    // The base version is not called, so zoneActive, the trigger and the marking are all set here;
    // OnEnter tests `open`.
    open = active;
    zoneActive = active;
    // The wall is the opposite of the zone: it stands exactly while the zone is closed.
    if (engine::GameObject* barrier = wall.Get()) barrier->SetActive(!active);
    if (engine::Collider* trigger = Trigger()) trigger->SetEnabled(active);
    Session* game = Session::IsInstance() ? Session::instance() : nullptr;
    const bool golden = game && game->CurrentGoldStageNo() >= 0;
    ShowZone(active);
    if (!golden) {
        if (engine::GameObject* floor = ground.Get()) floor->SetActive(active);
        // The label names the stage after the current one: stage 4 gives "STAGE 5". Without a
        // session the current stage counts as 1, giving "STAGE 2".
        if (WorldLabel* label = nextStageText.Get())
            label->SetText(GoTo((game ? game->CurrentStageNo_Real() : 1) + 1));
        return;
    }
    if (engine::GameObject* floor = ground.Get()) floor->SetActive(false);
    // The handle check keeps a repeated opening from taking a second portal while the first is
    // still held.
    if (active && !exitEffect.Get())
        exitEffect = TakePortal(transform().position() + engine::Vec::Forward * PortalDistance);
    // A golden stage leads back to the normal sequence, so the number is shown without adding one:
    // 4 gives "STAGE 4". `game` cannot be null here, since `golden` is true only with a session.
    if (WorldLabel* label = nextStageText.Get()) label->SetText(GoTo(game->CurrentStageNo_Real()));
}

void Zone_Next::OnDestroy() {
    // Hands back portals still held when the stage is torn down; handles already emptied are
    // harmless.
    ReturnEffect(effect);
    ReturnEffect(exitEffect);
}

// Entering

void Zone_Next::OnEnter(SeaPlayer& player) {
    // A boat held by another zone or item cannot be taken (nor can it sail in anyway).
    if (!open || (step >= 0 && step <= 11) || player.InShop()) return;
    // The range test above keeps a passage in progress, steps 0 to 11, from being started again,
    // which would sell and advance the session twice.
    if (InGoldenStage())
        EnterGolden(player);
    else
        EnterNormal(player);
}

// Fills sellFishList with the fish handed over and returns their value after the ratio, rounded
// once: 130 at a ratio of 1.5 gives 195. With no boat or an empty hold it returns 0 and leaves the
// list alone. Nothing is credited here; the caller pays.
int Zone_Next::SellLoad(engine::Transform* heldBy) {
    FishHold* load = nullptr;
    if (SeaPlayer* player = Sea::Player()) load = LoadOf(*player);
    if (!load || load->FishCount() == 0) return 0;
    int money = 0;
    load->SellFish(heldBy ? heldBy : &load->transform(), sellFishList, money);
    return engine::Mathf::RoundToInt(static_cast<float>(money) * Session::instance()->FishValueUpRatio());
}

void Zone_Next::EnterGolden(SeaPlayer& player) {
    Session* game = Session::instance();
    FishHold* load = LoadOf(player);
    if (load && load->FishCount() > 0) {
        // Only the amount is worked out now. It waits in getMoney until the end callback pays it.
        getMoney = SellLoad(&load->transform());
        // No crane takes part in leaving a golden stage, so the sold fish are removed at once.
        for (const auto& handle : sellFishList)
            if (const SeaFish fish(handle); fish) fish.gameObject().scene().Destroy(&fish.gameObject());
        sellFishList.clear();
    }
    TakeOver(player);
    game->Next();
    if (UIIndicator* layer = UIIndicator::Get()) layer->ReturnIndicator(&transform());
    // The callbacks may run after this call has returned, so they hold handles and look both
    // objects up again instead of keeping raw pointers.
    engine::Handle<Zone_Next> self(this);
    engine::Handle<SeaPlayer> boat(&player);
    auto middle = [self, boat] {
        Zone_Next* zone = self.Get();
        SeaPlayer* p = boat.Get();
        Session* g = Session::instance();
        // The water changes even if the zone or the boat has gone; the rest needs both.
        g->GradientWater(true);
        if (!zone || !p) return;
        // The boat reappears midway between the two zones at its own height: zones at z 40 and 240
        // put it at z 140.
        engine::Vector3 halfway = (zone->NextZonePosition() + zone->transform().position()) * 0.5f;
        halfway.y = p->transform().position().y;
        p->transform().SetPosition(halfway);
        if (engine::Transform* rotate = p->Rotate())
            rotate->SetRotation(engine::Quat::LookRotation(engine::Vec::Right));
        SeaCamera::FollowStart(&p->transform(), true);
        // The exit portal moves to the boat, so the boat seems to come out of it and the coins in
        // the end callback start there.
        if (Effect* portal = zone->exitEffect.Get())
            portal->transform().SetPosition(p->transform().position());
    };
    // Joins the passage at step 1, as a golden stage has no first leg or crane wait. From rest,
    // the default acceleration of 12 reaches the top speed of 36 in 3 seconds.
    auto end = [self, boat] {
        Zone_Next* zone = self.Get();
        SeaPlayer* p = boat.Get();
        if (!zone || !p) return;
        zone->step = 1;
        zone->updating = true;
        zone->useCrane = false;
        zone->target = zone->NextZonePosition();
        zone->AtHeight(zone->target, *p);
        Effect* portal = zone->exitEffect.Get();
        // Lives until the callback returns, so removing the fish from the load and paying for them
        // are saved as one.
        UserDataManager::Transaction together(*UserDataManager::instance());
        FishHold* l = LoadOf(*p);
        if (l) l->MarkSold();
        if (zone->getMoney > 0) {
            engine::Log::Info("Sale for " + std::to_string(zone->getMoney) + " Money");
            EconomyLedger::Earned(MoneySource::Dock, zone->getMoney);
            SoundManager::Play(GameSound::Sale);
            Session::instance()->GetResource(PriceType::Money, zone->getMoney, EffectType::UIFlyMoney,
                                             portal ? &portal->transform() : &p->transform(), true, true,
                                             0.01f);
            Session::instance()->StageSave(true, true);  // the paid fish leave the saved load
        }
    };
    // Without a transition to hide the jump, both halves run immediately in the same order.
    if (UITransition* transition =
            UIManager::IsInstance() ? UIManager::instance()->UITransition() : nullptr) {
        transition->SetTransition(middle, end);
    } else {
        middle();
        end();
    }
}

void Zone_Next::EnterNormal(SeaPlayer& player) {
    Session* game = Session::instance();
    UserDataManager* user = UserDataManager::instance();
    // The sale and the passage to the next stage are saved together.
    UserDataManager::Transaction together(*user);
    step = 0;
    updating = true;
    FishHold* load = LoadOf(player);
    // Decided before SellLoad empties the hold. An empty boat skips both the sale and the crane.
    useCrane = load && load->FishCount() > 0;
    if (useCrane) {
        getMoney = SellLoad(&load->transform());
        // Paid into the balance at once; the coins fly when the crane lifts the fish.
        engine::Log::Info("Sale for " + std::to_string(getMoney) + " Money");
        user->SetMoney(user->Money() + getMoney);
        EconomyLedger::Earned(MoneySource::Dock, getMoney);
        SoundManager::Play(GameSound::Sale);
        load->MarkSold();
    }
    // The first leg keeps this speed throughout, by default 8 after a sale and 36 without one. The
    // second leg accelerates from it.
    speed = useCrane ? sellSpeed : moveSpeed;
    TakeOver(player);
    game->Next();
    engine::Transform* first = moveTarget.Get();
    // A dock without a waypoint uses its own position, so the first leg still has an end.
    target = first ? first->position() : transform().position();
    AtHeight(target, player);
    if (UIIndicator* layer = UIIndicator::Get()) layer->ReturnIndicator(&transform());
    // A number of 0 or more means a golden stage follows. The portal held in `effect` is also what
    // makes step 1 offer it: if none could be taken, the boat sails straight on.
    if (game->GetGoldenStageNo() >= 0) {
        engine::Vector3 halfway = (NextZonePosition() + transform().position()) * 0.5f;
        effect = TakePortal(halfway);
    }
}

// The passage

engine::Vector3 Zone_Next::NextZonePosition() const {
    // Reads the current stage, so callers advance the session with Next first. If that stage has
    // no such zone, or its zone is this one, the origin is returned.
    SeaStage* stage = Sea::CurrentStage();
    ShopArea* area = ShopArea::Of(stage);
    ::Zone_Next* next = area ? area->Zone_Next() : nullptr;
    return next && next != this ? next->transform().position() : engine::Vec::Zero;
}

// Levels a target with the boat's turning part, or with the boat itself if it has none, since
// waypoints and portals may sit at other heights.
void Zone_Next::AtHeight(engine::Vector3& point, const SeaPlayer& player) const {
    engine::Transform* rotate = player.Rotate();
    point.y = rotate ? rotate->position().y : player.transform().position().y;
}

// Moves along the present heading first and turns afterwards, so the boat sails a curve instead of
// sliding sideways. The turn is limited per physics step, not per second: a target 90 degrees off
// takes 7 steps at 13 degrees.
void Zone_Next::Drive(SeaPlayer& player, float velocity, float dt) {
    engine::Transform* rotate = player.Rotate();
    engine::Transform& body = player.transform();
    const engine::Vector3 forward = rotate ? rotate->forward() : body.forward();
    body.SetPosition(body.position() + forward * velocity * dt);
    if (!rotate) return;
    engine::Vector3 toTarget = target - body.position();
    toTarget.y = 0.0f;
    // A boat practically on the target has no direction to look in, so it keeps its heading.
    if (engine::Vec::Magnitude(toTarget) > 0.001f)
        rotate->SetRotation(engine::Quat::RotateTowards(
            rotate->rotation(), engine::Quat::LookRotation(toTarget), TurnDegreesPerStep));
}

// Compares the horizontal distance only, and strictly: 3 off in x and 4 in z is exactly 5 and has
// not arrived yet.
bool Zone_Next::Arrived(const SeaPlayer& player) const {
    engine::Vector3 here = player.transform().position();
    return engine::Vec::Distance(engine::Vector3(here.x, 0, here.z), engine::Vector3(target.x, 0, target.z)) <
           ArriveDistance;
}

void Zone_Next::FixedUpdate() {
    SeaPlayer* playing = updating ? Sea::Player() : nullptr;
    if (!playing) return;
    SeaPlayer& player = *playing;
    Session* game = Session::instance();
    const float dt = engine::Time::fixedDeltaTime();
    switch (step) {
        case 0:
            Drive(player, speed, dt);
            if (Arrived(player)) {
                Effect* portal = effect.Get();
                // Heads for the golden portal if there is one, otherwise for the next stage's
                // zone.
                target = portal ? portal->transform().position() : NextZonePosition();
                AtHeight(target, player);
                step = 1;
                game->GradientWater(false);
            }
            break;
        case 1:
            // Leaves the switch, not the method, so CraneStep below still runs and can end the
            // wait.
            if (useCrane) break;
            // Starting from 8 with the defaults, the speed is 14 after half a second and reaches
            // 36 after about 2.3.
            speed = std::max(0.0f, std::min(speed + accelSpeed * dt, moveSpeed));
            Drive(player, speed, dt);
            if (Arrived(player)) {
                if (effect.Get()) {
                    // Step 10 has no case in this switch, so the boat stands still until the
                    // popup's answer changes the step.
                    step = 10;
                    engine::Handle<Zone_Next> self(this);
                    std::function<void(bool)> answer = [self](bool accept) {
                        if (Zone_Next* zone = self.Get()) zone->OnGoldenAnswer(accept);
                    };
                    UIManager::instance()->SetPopup(PopupType::GoldenStage, {answer});
                } else {
                    target = engine::Vec::Zero;
                    AtHeight(target, player);
                    step = 2;
                    ReturnEffect(exitEffect);
                }
            }
            break;
        case 2:
            Drive(player, moveSpeed, dt);
            if (Arrived(player)) {
                updating = false;
                UserDataManager* user = UserDataManager::instance();
                // Saved before GameStart, which tears down this zone. After that call only locals
                // and singletons may be used, and the return keeps CraneStep from touching
                // members.
                game->PlayerSave(true);
                game->GameStart();  // destroys the old stage, and this zone with it
                // The review prompt takes the place of the ad. It is marked as done as soon as it
                // is shown, whatever the player answers, so it appears once.
                if (!user->Review() && game->CurrentStageNo_Real() == 2) {
                    UIManager::instance()->SetPopup(PopupType::Review);
                    user->SetReview(true);
                } else if (AdManager::IsInstance()) {
                    AdManager::instance()->ShowInterAd([](int) {});
                }
                return;
            }
            break;
        default:
            break;
    }
    // Runs in step 0 too, so the crane sets off while the boat is still on its first leg. If it
    // finishes early, step 1 does not wait.
    if (useCrane) CraneStep(player, dt);
}

// The crane

void Zone_Next::CraneStep(SeaPlayer& player, float dt) {
    engine::Transform* arm = crane.Get();
    engine::Transform* start = startTarget.Get();
    engine::Transform* hook = craneRope.Get();
    FishHold* load = LoadOf(player);
    if (!arm || !start || !hook) {
        useCrane = false;  // a dock without a crane lets the boat go on at once
        return;
    }
    // The arm turns to the horizontal direction from the load to the start point. If the two
    // nearly coincide, it keeps its rotation and the angle test passes at once.
    engine::Vector3 from = load ? load->transform().position() : player.transform().position();
    engine::Vector3 aim = start->position() - from;
    aim.y = 0.0f;
    const engine::Quaternion heading =
        engine::Vec::Magnitude(aim) > 0.001f ? engine::Quat::LookRotation(aim) : arm->rotation();
    // Moving and turning run side by side and the slower one decides: by default 30 units take 3
    // seconds, half a turn 1.5.
    arm->SetPosition(engine::Vec::MoveTowards(arm->position(), start->position(), craneMoveSpeed * dt));
    arm->SetRotation(engine::Quat::RotateTowards(arm->rotation(), heading, craneRotateSpeed * dt));
    if (engine::Vec::Distance(arm->position(), start->position()) >= 0.1f ||
        engine::Quat::Angle(arm->rotation(), heading) >= 0.1f)
        return;
    useCrane = false;
    // The hook visits the load only while the fish are attached with their world placement kept.
    // Moving it back carries them along, so a fish 1 unit right of the load's origin ends 1 unit
    // right of the hook.
    const engine::Vector3 remembered = hook->position();
    hook->SetPosition(from);
    for (const auto& handle : sellFishList)
        if (const SeaFish fish(handle); fish) fish.transform().SetParent(hook, true);
    hook->SetPosition(remembered);
    RefreshLoadGauge();
    // EnterNormal has already credited this amount, so the price type is Free and only the coins
    // fly; Money would pay twice.
    Session::instance()->GetResource(PriceType::Free, getMoney, EffectType::UIFlyMoney, hook, true, true,
                                     0.01f);
}

// The golden-stage answer

void Zone_Next::OnGoldenAnswer(bool accept) {
    // Accepting leaves step at 10, so this zone drives the boat no further.
    if (accept) {
        Session::instance()->EnterGoldenStage();
    } else {
        // Refusing resumes the second leg towards the next zone. As the portal is returned below,
        // the next arrival goes on to step 2 instead of asking again.
        target = NextZonePosition();
        if (SeaPlayer* player = Sea::Player()) AtHeight(target, *player);
        step = 1;
    }
    ReturnEffect(effect);
}

// Empties the handle as well, so a second call, for instance from OnDestroy, does nothing.
void Zone_Next::ReturnEffect(engine::Handle<Effect>& which) {
    if (Effect* portal = which.Get()) portal->ReturnEffect();
    which.Reset();
}

Effect* Zone_Next::PortalEffect() const {
    return effect.Get();
}
Effect* Zone_Next::ExitEffect() const {
    return exitEffect.Get();
}
