// The store zones: taking the boat, docking, one holder at a time, releasing after the
// store closes, hidden zones, the pier that blocks the boat, and the first-stage tutorial
// from the pointer at sea to its end.

#include "DockFixture.h"
#include "game/stores/UICostume.h"
#include "game/stores/UIShop.h"
#include "game/stores/UIUpgrade.h"

namespace {
// Step 2 alone is not enough, because the zone may still be updating in that step; the tests wait
// for both before they treat the boat as docked.
bool Docked(Zone_PopupOpen* zone) {
    return zone->Step() == 2 && !zone->IsUpdating();
}
}  // namespace

// Player()->InShop() names the zone that holds the boat. While one zone holds it, a second zone is
// told that the boat entered, and the holder, the load and the second zone's step must stay as
// they were.
TEST_F(DockTest, ADockedBoatIsNotTakenByAnotherZone) {
    ASSERT_TRUE(StartOnStage(0));
    struct Case {
        DockZone docked;
        DockZone other;
    };
    // The load is filled once, before the loop, so the count of 3 checked in each case also shows
    // that no earlier case sold a fish.
    Fill(3);
    for (Case c : {Case{DockZone::Shop, DockZone::Upgrade}, Case{DockZone::Upgrade, DockZone::Costume},
                   Case{DockZone::Costume, DockZone::Sell}, Case{DockZone::Shop, DockZone::Next}}) {
        // The next zone is switched on for its case, so that its refusal comes from the docked
        // boat and not from the zone being hidden. It is switched off again at the end of the
        // case.
        if (c.other == DockZone::Next) Dock()->ActiveZone(DockZone::Next, true);
        auto* first = static_cast<Zone_PopupOpen*>(Dock()->GetZone(c.docked));
        SailInto(&first->gameObject());
        ASSERT_TRUE(RunUntil([&] { return Docked(first); }, 10.0f)) << static_cast<int>(c.docked);
        EXPECT_EQ(Player()->InShop(), first);
        // The boat lies in the first zone, so the second one's entry is called by hand instead of
        // through its trigger.
        Dock()->GetZone(c.other)->OnEnter(*Player());
        // A few steps give a zone that wrongly accepted the boat time to move on and show it.
        Steps(5);
        EXPECT_EQ(Player()->InShop(), first) << static_cast<int>(c.other);
        EXPECT_EQ(Load()->FishCount(), 3) << "a docked boat sells nothing";
        // The next zone rests at exactly -1, while a store zone may rest at any negative step. For
        // the sell zone the unchanged fish count above is the check that matters.
        if (c.other == DockZone::Next) {
            EXPECT_EQ(Dock()->Zone_Next()->Step(), -1);
        } else if (auto* popup = dynamic_cast<Zone_PopupOpen*>(Dock()->GetZone(c.other))) {
            EXPECT_LT(popup->Step(), 0);
        }
        first->CloseShop();
        // CloseShop does not free the boat at once. The next case needs a boat without a holder,
        // so the release is awaited before sailing off.
        ASSERT_TRUE(RunUntil([&] { return Player()->InShop() == nullptr; }, 10.0f));
        Dock()->ActiveZone(DockZone::Next, false);
        SailAway();
    }
}

// The boat is put down a little off the spot and the zone has to do the rest: take the controls,
// steer, turn and open its store. Closing then has to hand the controls back.
TEST_F(DockTest, DockingSteersOntoTheSpotTurnsToItsHeadingAndOpensTheStore) {
    ASSERT_TRUE(StartOnStage(0));
    struct Case {
        DockZone zone;
        // A function and not a pointer, so the store is looked up when it is checked, after
        // docking, and not while the table is being built.
        std::function<UIStore*()> store;
    };
    const Case cases[] = {{DockZone::Upgrade, [] { return UIStore::Find<UIUpgrade>(); }},
                          {DockZone::Shop, [] { return UIStore::Find<UIShop>(); }},
                          {DockZone::Costume, [] { return UIStore::Find<UICostume>(); }}};
    for (const Case& c : cases) {
        auto* zone = static_cast<Zone_PopupOpen*>(Dock()->GetZone(c.zone));
        // The spot gets a heading of 30 degrees, so a boat that simply ended up at heading zero
        // would not pass the angle check below.
        zone->target->SetRotation(engine::Quat::Euler(0.0f, 30.0f, 0.0f));
        engine::Vector3 p = zone->transform().position();
        Player()->Teleport(p.x + 1.5f, p.z + 1.0f);  // inside the trigger, off the spot
        Steps(2);
        EXPECT_FALSE(Player()->EnableControl());
        ASSERT_TRUE(RunUntil([&] { return Docked(zone); }, 10.0f));
        engine::Vector3 at = Player()->transform().position();
        // Both heights are set to 0 so that only the distance across the water counts; the boat
        // and the zone need not lie at the same height.
        EXPECT_LT(engine::Vec::Distance(engine::Vector3(at.x, 0, at.z), engine::Vector3(p.x, 0, p.z)), 0.1f);
        EXPECT_LT(engine::Quat::Angle(Player()->Rotate()->rotation(), zone->target->rotation()), 0.2f);
        ASSERT_NE(c.store(), nullptr);
        EXPECT_TRUE(c.store()->IsOpen());
        EXPECT_FALSE(CameraFollow::instance()->PlayView());
        zone->CloseShop();
        // The store shuts within the CloseShop call, while the boat is released later, so the two
        // are checked separately.
        EXPECT_FALSE(c.store()->IsOpen());
        ASSERT_TRUE(RunUntil([&] { return Player()->InShop() == nullptr; }, 10.0f));
        EXPECT_TRUE(Player()->EnableControl());
        SailAway();
    }
}

TEST_F(DockTest, ClosingTheStoreBeforeTheCameraArrivedStillReleasesTheBoat) {
    ASSERT_TRUE(StartOnStage(0));
    for (DockZone which : {DockZone::Upgrade, DockZone::Costume}) {
        auto* zone = static_cast<Zone_PopupOpen*>(Dock()->GetZone(which));
        SailInto(&zone->gameObject());
        ASSERT_TRUE(RunUntil([&] { return Docked(zone); }, 10.0f));
        zone->CloseShop();  // the camera is still gliding towards the store view
        Steps(1);
        // In step 11 the camera is on its way back and the zone still holds the boat. Step 12
        // means the camera has arrived, and the step after that releases the boat, which is why
        // one more step is run before the release is checked.
        ASSERT_EQ(zone->Step(), 11);
        EXPECT_EQ(Player()->InShop(), zone) << "held until the camera is back";
        ASSERT_TRUE(RunUntil([&] { return zone->Step() == 12; }, 15.0f));
        // At step 12 the camera has to be within one unit of its target, so the zone cannot have
        // moved on by merely giving up the wait.
        EXPECT_LT(engine::Vec::Distance(CameraFollow::instance()->TargetPoisiton(),
                                        CameraFollow::instance()->CameraTransform()->position()),
                  1.0f);
        Steps(1);
        EXPECT_EQ(Player()->InShop(), nullptr);
        EXPECT_TRUE(Player()->EnableControl());
        EXPECT_TRUE(CameraFollow::instance()->PlayView());
        EXPECT_FALSE(zone->IsUpdating());
        SailAway();
    }
}

// Both zones are tried hidden first and then shown, with the same approach, so the difference in
// the result comes from ActiveZone alone.
TEST_F(DockTest, AHiddenZoneDoesNotReactToTheBoat) {
    ASSERT_TRUE(StartOnStage(1));
    Fill(2);  // kept through the upgrade zone, sold at the sell zone
    // The order matters: the upgrade zone leaves the two fish on board, and the sell zone takes
    // them. The other way round, the count of 2 would fail in the second pass.
    for (DockZone which : {DockZone::Upgrade, DockZone::Sell}) {
        Dock()->ActiveZone(which, false);
        EXPECT_FALSE(Dock()->GetZone(which)->zone->activeSelf());
        SailInto(Dock()->Zone(which));
        Steps(20);
        EXPECT_EQ(Player()->InShop(), nullptr);
        EXPECT_EQ(Load()->FishCount(), 2);
        SailAway();
        Dock()->ActiveZone(which, true);
        SailInto(Dock()->Zone(which));  // the real trigger, found through the player's hull
        EXPECT_NE(Player()->InShop(), nullptr);
        // A store zone keeps the boat until its store is closed, so it has to dock and be closed
        // here. The sell zone needs no such call.
        if (auto* popup = dynamic_cast<Zone_PopupOpen*>(Dock()->GetZone(which))) {
            ASSERT_TRUE(RunUntil([&] { return Docked(popup); }, 10.0f));
            popup->CloseShop();
        }
        // The upgrade zone sells nothing, so there the wait can end only with the release. At the
        // sell zone an emptied load ends it too.
        ASSERT_TRUE(
            RunUntil([&] { return Player()->InShop() == nullptr || Load()->FishCount() == 0; }, 10.0f));
        SailAway();
        ASSERT_TRUE(RunUntil([&] { return Player()->InShop() == nullptr; }, 10.0f));
    }
}

// The boat is driven at each barrier with a held stick, as a player would do it, and has to be
// stopped on the sea side of it.
TEST_F(DockTest, ThePierAndTheClosedGateBlockTheBoat) {
    ASSERT_TRUE(StartOnStage(0));
    UIJoystick* stick = UIManager::instance()->Joystick();
    struct Case {
        const char* part;
        engine::Vector3 from;  // dock-local start, the boat sails towards -z
    };
    engine::Vector3 dock = Dock()->transform().position();
    // Clear of the pads: past the costume pad along the pier, and straight at the closed gate.
    for (Case c : {Case{"pier", {11.0f, 0.0f, 8.0f}}, Case{"gate", {17.0f, 0.0f, 10.0f}}}) {
        Player()->Teleport(dock.x + c.from.x, dock.z + c.from.z);
        Player()->Rotate()->SetRotation(engine::Quat::Euler(0.0f, 180.0f, 0.0f));
        // The scripted stick stays pushed towards -z for the full six seconds, so the boat keeps
        // pressing on after it touches the barrier.
        stick->SetScriptedDirection(engine::Vector2(0.0f, -1.0f), true);
        Seconds(6.0f);
        // The stick is let go before the position is read, and so that the next case does not
        // begin with the boat already moving.
        stick->SetScriptedDirection(engine::Vector2(0.0f), false);
        Steps(2);
        // Taken back to dock-local z, because the limits below are measured from the dock and not
        // from the world origin.
        const float z = Player()->transform().position().z - dock.z;
        // The pier's sea edge is at -1.5, the gate's barrier at 3 + 2.9.
        EXPECT_GT(z, std::string(c.part) == "pier" ? -1.5f : 5.9f) << c.part << " let the boat through";
        EXPECT_EQ(Player()->InShop(), nullptr) << c.part;
    }
}

// Plays the tutorial through from the first catch to the closed store. The zones have to open one
// after another, and at the end the logged analytics steps are compared with the full expected
// list, so a missing, repeated or misplaced step fails.
TEST_F(SeaTest, TheFirstStageTutorialSendsEveryStepInOrderFromThePointerToItsEnd) {
    ASSERT_TRUE(Start());
    Stage* stage = CurStage();
    ASSERT_TRUE(stage->Tutorial);
    ShopArea* dock = ShopArea::Of(stage);
    EXPECT_TRUE(dock->Tutorial->activeSelf()) << "the pointer at sea";
    for (DockZone z : {DockZone::Sell, DockZone::Upgrade, DockZone::Shop, DockZone::Costume})
        EXPECT_FALSE(dock->IsZoneActive(z));
    // Fish until the boat is full: the pointer goes and the sell zone opens.
    for (int i = 0; i < 3000 && Load()->EnableSave(); ++i) Steps(1);
    // The loop above also ends after 3000 steps, so this tells a full boat from a time-out.
    ASSERT_FALSE(Load()->EnableSave());
    Seconds(1.0f);
    EXPECT_FALSE(dock->Tutorial->activeSelf());
    EXPECT_TRUE(dock->IsZoneActive(DockZone::Sell));
    EXPECT_FALSE(dock->IsZoneActive(DockZone::Upgrade));
    // The crane takes the load; then the upgrade zone opens.
    const int caught = Load()->FishCount();
    engine::Vector3 sell = dock->Zone(DockZone::Sell)->transform().position();
    Player()->Teleport(sell.x, sell.z);
    // Money starts at 0, so the first payment ends the wait, and the count keeps a crane that
    // never pays from hanging the test.
    for (int i = 0; i < 1000 && User()->Money() == 0; ++i) Steps(1);
    ASSERT_GT(User()->Money(), 0);
    EXPECT_TRUE(dock->IsZoneActive(DockZone::Upgrade));
    Player()->Teleport(20.0f, -10.0f);  // out of the sell zone, far from the fish
    Steps(5);
    auto* upgrade = dock->Zone_Upgrade();
    Player()->Teleport(upgrade->transform().position().x, upgrade->transform().position().z);
    // Waits for the docked state, step 2 with the updating over, before anything is bought.
    for (int i = 0; i < 1000 && !(upgrade->Step() == 2 && !upgrade->IsUpdating()); ++i) Steps(1);
    ASSERT_EQ(upgrade->Step(), 2);
    // The upgrade has to be affordable whatever the first catch was worth.
    User()->SetMoney(100000);
    Game()->Upgrade(UpgradeType::BoatCapacity);
    // The store's close button ends the tutorial.
    UIUpgrade* store = UIStore::Find<UIUpgrade>();
    ASSERT_TRUE(store->IsOpen());
    // The button is pressed instead of closing the zone directly, because it is the store's own
    // close action that has to end the tutorial.
    for (engine::Button* button : store->gameObject().GetComponentsInChildren<engine::Button>())
        if (button->gameObject().name() == "CloseButton") button->Press();
    EXPECT_FALSE(stage->Tutorial);
    EXPECT_TRUE(User()->Tutorial());
    // Step1 is logged once per fish with a running number. With two fish caught the list is Step0,
    // Step1:1, Step1:2, then Step2 to Step6.
    std::vector<std::string> expected = {"Tutorial:Step0"};
    for (int i = 1; i <= caught; ++i) expected.push_back("Tutorial:Step1:" + std::to_string(i));
    for (const char* step :
         {"Tutorial:Step2", "Tutorial:Step3", "Tutorial:Step4", "Tutorial:Step5", "Tutorial:Step6"})
        expected.push_back(step);
    std::vector<std::string> seen;
    const std::string mark = "[Analytics] design ";
    // rfind with position 0 matches only at the start of a line. The mark is then cut off, so the
    // entries have the same form as the expected ones.
    for (const std::string& line : engine::Log::Lines())
        if (line.rfind(mark + "Tutorial:", 0) == 0) seen.push_back(line.substr(mark.size()));
    EXPECT_EQ(seen, expected);
    for (DockZone z : {DockZone::Sell, DockZone::Upgrade, DockZone::Shop, DockZone::Costume})
        EXPECT_TRUE(dock->IsZoneActive(z));
}
