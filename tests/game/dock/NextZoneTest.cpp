// The next-stage zone: closed until half the fish, the passage with and without a load,
// the crane that lifts the sold fish while the boat waits, the review prompt once, the
// golden-stage offer and its refusal, leaving a golden stage, and the zone's label.

#include "DockFixture.h"
#include "game/options/UIPopup_GoldenStage.h"
#include "game/ui/Effect.h"
#include "game/ui/WorldLabel.h"

class NextZoneTest : public DockTest {
protected:
    // Opens the zone directly, so a test need not catch half of the stage's fish first.
    Zone_Next* OpenNext() {
        Zone_Next* next = Dock()->Zone_Next();
        next->ActiveZone(true);
        return next;
    }
    // Into the open zone; returns the zone of the stage being left.
    Zone_Next* Enter() {
        // The pointer is taken before the boat enters, because Dock() follows the current stage
        // and gives another dock once the passage has built the next one.
        Zone_Next* next = OpenNext();
        const engine::Vector3 at = next->transform().position();
        Player()->Teleport(at.x, at.z);  // on the zone's pad, as a boat that sailed in
        Steps(1);                        // the trigger may take the boat itself
        // Takes the boat if the step did not. OnEnter may thus run twice for one boat, and a
        // second call must not pay or raise the stage number again.
        next->OnEnter(*Player());
        return next;
    }
    // Runs the passage to its end, refusing a golden-stage offer on the way.
    bool UntilPlaying(float seconds = 60.0f) {
        // The condition also acts: it is evaluated before each step and closes an offer as soon as
        // one waits for an answer. It returns at once if the game is already in play, so call it
        // only after the boat has entered.
        return RunUntil(
            [&] {
                if (auto* golden = UIManager::instance()->GetPopup<UIPopup_GoldenStage>();
                    golden && golden->IsWaitingForAnswer())
                    golden->Close();
                return Game()->CurrentGameStep() == GameStep::InGame;
            },
            seconds);
    }
};

TEST_F(NextZoneTest, AClosedZoneIsWalledOffAndIgnoresTheBoat) {
    ASSERT_TRUE(StartOnStage(0));
    Zone_Next* next = Dock()->Zone_Next();
    EXPECT_FALSE(next->Open());
    EXPECT_TRUE(next->wall->activeSelf());
    EXPECT_FALSE(next->ground->activeSelf());
    next->OnEnter(*Player());
    // Step -1 means that the passage has not begun.
    EXPECT_EQ(next->Step(), -1);
    // Half of the stage's fish open it.
    CurStage()->AddFishingCount();
    // The second of the test stage's four fish, which makes the half.
    CurStage()->AddFishingCount();
    EXPECT_TRUE(next->Open());
    EXPECT_FALSE(next->wall->activeSelf());
    EXPECT_TRUE(next->ground->activeSelf());
}

TEST_F(NextZoneTest, WithAnEmptyLoadTheBoatDrivesOnAtTopSpeedWithoutWaiting) {
    ASSERT_TRUE(StartOnStage(0));
    // Marks the review as already asked for, so its popup does not open on arrival at stage 2.
    User()->SetReview(true);
    Zone_Next* next = Enter();
    EXPECT_FALSE(next->UseCrane());
    EXPECT_FLOAT_EQ(next->Speed(), next->moveSpeed);
    EXPECT_EQ(Game()->CurrentGameStep(), GameStep::NextMap);
    // The saved number is raised on entry, while the old stage is still there. It counts from 0,
    // whereas CurrentStageNo_Real below counts from 1, so 1 here and 2 there are the same stage.
    EXPECT_EQ(User()->StageNo(), 1);
    EXPECT_FALSE(Player()->EnableControl());
    ASSERT_TRUE(RunUntil([&] { return next->Step() == 1; }, 20.0f));
    Steps(1);
    EXPECT_GT(next->Speed(), 0.0f);
    ASSERT_TRUE(UntilPlaying());
    EXPECT_EQ(Game()->CurrentStageNo_Real(), 2);
    EXPECT_TRUE(Player()->EnableControl());
    // Multiplying by (1, 0, 1) drops the height. What remains is the distance from the origin,
    // where the boat arrives in the new stage.
    EXPECT_LT(engine::Vec::Magnitude(Player()->transform().position() * engine::Vector3(1, 0, 1)),
              Zone_Next::ArriveDistance);
}

TEST_F(NextZoneTest, ALoadWorth120WithTheBoostPays150AtOnceAndTheBoatWaitsForTheCrane) {
    ASSERT_TRUE(StartOnStage(0));
    User()->SetReview(true);
    // Sets the boost to 25 percent before the item is registered: 120 x 1.25 = 150.
    Game()->instanceRVDatas.front().RewardAmount = engine::Vector2(25.0f);
    Game()->RegistItem(ItemType::FishVauleUp, {});
    // The exact sums below need a boat that starts empty.
    ASSERT_EQ(Load()->FishCount(), 0);
    Fill(10, FishType::Fish_02);  // 10 x 12 = 120
    User()->SetMoney(0);
    Zone_Next* next = OpenNext();
    // Has to be set before Enter, which opens the same zone a second time without harm to this
    // value.
    next->craneMoveSpeed = 1.0f;  // a slow crane, still working when the boat reaches the waypoint
    Enter();
    EXPECT_TRUE(next->UseCrane());
    EXPECT_EQ(User()->Money(), 150) << "credited at once";
    EXPECT_FLOAT_EQ(next->Speed(), next->sellSpeed);
    ASSERT_TRUE(RunUntil([&] { return next->Step() == 1; }, 20.0f));
    // Step 1 is the waypoint. The place is kept to show first that the boat stays there while the
    // crane works, and later that it leaves.
    const engine::Vector3 waiting = Player()->transform().position();
    EXPECT_TRUE(next->UseCrane()) << "the crane is still on its way";
    // A tenth of a second at 0.02 seconds a step, enough for a boat that does not wait to move
    // more than the tolerance.
    Steps(5);
    EXPECT_LT(engine::Vec::Distance(Player()->transform().position(), waiting), 0.01f) << "the boat waits";
    ASSERT_TRUE(RunUntil([&] { return !next->UseCrane(); }, 20.0f));
    EXPECT_EQ(User()->Money(), 150) << "the coins fly without a second credit";
    EXPECT_EQ(next->SoldFishCount(), 10u);
    EXPECT_EQ(next->craneRope->Children().size(), 10u) << "the fish hang from the hook";
    Steps(10);
    EXPECT_GT(engine::Vec::Distance(Player()->transform().position(), waiting), 0.5f) << "second leg";
}

TEST_F(NextZoneTest, TheReviewPromptOpensAtTheFirstArrivalAtStageTwoOnly) {
    ASSERT_TRUE(StartOnStage(0));
    // Without this the prompt would not be due, and the first half of the test would prove
    // nothing.
    ASSERT_FALSE(User()->Review());
    Enter();
    ASSERT_TRUE(UntilPlaying());
    EXPECT_EQ(Game()->CurrentStageNo_Real(), 2);
    EXPECT_EQ(UIManager::instance()->CurrentPopup(), PopupType::Review);
    EXPECT_TRUE(User()->Review());
    UIManager::instance()->SetPopup(PopupType::None);
    // Stage 2 again (a replay after a reset of the stage number): no second prompt.
    User()->SetStageNo(0);
    // The saved number takes effect only when the stage is loaded again.
    Game()->LoadStage(std::nullopt);
    Game()->GameStart();
    Steps(2);
    Enter();
    // The golden offer after test stage 1 is refused to reach stage 2.
    ASSERT_TRUE(
        RunUntil([&] { return UIManager::instance()->CurrentPopup() == PopupType::GoldenStage; }, 40.0f));
    // Closed by hand here, after the wait above has shown that the offer came up on the replay
    // too.
    UIManager::instance()->GetPopup<UIPopup_GoldenStage>()->Close();
    ASSERT_TRUE(UntilPlaying());
    EXPECT_EQ(Game()->CurrentStageNo_Real(), 2);
    EXPECT_NE(UIManager::instance()->CurrentPopup(), PopupType::Review);
}

TEST_F(NextZoneTest, RefusingTheGoldenStageGoesOnToTheNextStageAndReturnsThePortal) {
    ASSERT_TRUE(StartOnStage(0));
    User()->SetReview(true);
    Zone_Next* next = Enter();
    // An offer follows this stage: 0 is the index of the first entry in the golden list, and -1
    // stands for none.
    ASSERT_EQ(Game()->GetGoldenStageNo(), 0);
    // Kept in the test because the zone drops its own pointer on refusal, and the effect is looked
    // at once more after that.
    Effect* portal = next->PortalEffect();
    ASSERT_NE(portal, nullptr);
    // At step 10 the passage stands still until the offer is answered. A refusal sends it on to
    // step 1.
    ASSERT_TRUE(RunUntil([&] { return next->Step() == 10; }, 40.0f));
    EXPECT_EQ(UIManager::instance()->CurrentPopup(), PopupType::GoldenStage);
    auto* popup = UIManager::instance()->GetPopup<UIPopup_GoldenStage>();
    popup->Close();
    EXPECT_FALSE(popup->IsWaitingForAnswer()) << "answered once";
    EXPECT_EQ(next->Step(), 1);
    EXPECT_EQ(next->PortalEffect(), nullptr);
    // The effect can still be read because it is switched off and not destroyed.
    EXPECT_FALSE(portal->gameObject().activeSelf()) << "back in its pool";
    ASSERT_TRUE(UntilPlaying());
    EXPECT_EQ(User()->GoldenStage(), -1);
    EXPECT_EQ(Game()->CurrentStageNo_Real(), 2);
    EXPECT_EQ(dynamic_cast<Stage_GoldenFish*>(CurStage()), nullptr);
}

TEST_F(NextZoneTest, AcceptingTheGoldenStageBuildsItBehindTheTransition) {
    ASSERT_TRUE(StartOnStage(0));
    User()->SetReview(true);
    AdManager::instance()->SetNoAds(true);  // the rewarded ad pays at once
    Zone_Next* next = Enter();
    ASSERT_TRUE(RunUntil([&] { return next->Step() == 10; }, 40.0f));
    UIManager::instance()->GetPopup<UIPopup_GoldenStage>()->Claim();
    // Asks for the current stage at each step, since accepting replaces the stage object.
    ASSERT_TRUE(RunUntil([&] { return dynamic_cast<Stage_GoldenFish*>(CurStage()) != nullptr; }, 5.0f));
    EXPECT_EQ(User()->GoldenStage(), 0);
    EXPECT_EQ(Game()->CurrentGameStep(), GameStep::InGame);
    EXPECT_EQ(Dock()->StageLabel(), "SPECIAL STAGE");
    EXPECT_LT(engine::Vec::Magnitude(Player()->transform().position() * engine::Vector3(1, 0, 1)), 0.01f);
}

TEST_F(NextZoneTest, LeavingAGoldenStageWithFishDestroysThemAndPaysAtTheEndOfTheTransition) {
    // A golden stage is played after the saved number has already gone up, so the one offered
    // after the first stage is set up with number 1 and golden index 0.
    ASSERT_TRUE(StartOnStage(1));
    User()->SetReview(true);
    User()->SetGoldenStage(0);
    Game()->LoadStage(std::nullopt);
    Game()->GameStart();
    Steps(2);
    ASSERT_NE(dynamic_cast<Stage_GoldenFish*>(CurStage()), nullptr);
    const int stageNo = User()->StageNo();
    Fill(3, FishType::Fish_02);  // 3 x 12 = 36
    std::vector<Fish*> onBoard = Load()->LoadFishList();
    // Raw pointers would dangle once the fish are gone. A handle gives null instead, which is how
    // the test sees that they were destroyed.
    std::vector<engine::Handle<Fish>> handles(onBoard.begin(), onBoard.end());
    User()->SetMoney(0);
    Zone_Next* next = OpenNext();
    ASSERT_NE(next->ExitEffect(), nullptr) << "a golden stage's exit is a portal";
    next->OnEnter(*Player());
    Steps(1);
    for (auto& fish : handles) EXPECT_EQ(fish.Get(), nullptr) << "destroyed at once";
    // Unlike the crane's load, which is paid on entry, this one is paid when the passage reaches
    // step 1.
    EXPECT_EQ(User()->Money(), 0) << "not yet credited";
    EXPECT_EQ(User()->GoldenStage(), -1);
    EXPECT_EQ(User()->StageNo(), stageNo) << "a golden stage does not raise the number";
    ASSERT_TRUE(RunUntil([&] { return next->Step() == 1; }, 5.0f));
    EXPECT_EQ(User()->Money(), 36);
    ASSERT_TRUE(UntilPlaying());
    EXPECT_EQ(dynamic_cast<Stage_GoldenFish*>(CurStage()), nullptr);
}

TEST_F(NextZoneTest, TheLabelNamesTheStageThePassageLeadsTo) {
    struct Case {
        int stageNo;  // saved, 0-based
        int golden;
        const char* label;
        const char* stageLabel;
    };
    ASSERT_TRUE(StartOnStage(0));
    // From an ordinary stage the saved number 3 is stage 4 and leads to stage 5. From a golden
    // stage the number was raised beforehand, so 4 also leads to stage 5. Saved numbers past the
    // two test stages still give the right labels.
    for (Case c : {Case{3, -1, "GO TO\nSTAGE 5", "STAGE 4"}, Case{4, 0, "GO TO\nSTAGE 5", "SPECIAL STAGE"},
                   Case{0, -1, "GO TO\nSTAGE 2", "STAGE 1"}}) {
        User()->SetStageNo(c.stageNo);
        User()->SetGoldenStage(c.golden);
        Game()->LoadStage(std::nullopt);
        Game()->GameStart();
        Steps(1);
        Zone_Next* next = OpenNext();
        ASSERT_NE(next->nextStageText.Get(), nullptr);
        EXPECT_EQ(next->nextStageText->Text(), c.label);
        EXPECT_EQ(Dock()->StageLabel(), c.stageLabel);
        // Both are drawn in the world: painted letters on a quad facing the camera's side.
        for (WorldLabel* label : {next->nextStageText.Get(), Dock()->Zone_CurrentStage.Get()}) {
            // Guards the reads of the pixels below.
            ASSERT_NE(label->Painted(), nullptr);
            EXPECT_EQ(label->Text(), label == next->nextStageText.Get() ? c.label : c.stageLabel);
            int letters = 0;
            // Looks at the fourth byte of each four-byte pixel and adds one for each value above
            // 200. More than 200 such pixels show that letters were really painted.
            for (size_t i = 3; i < label->Painted()->pixels().size(); i += 4)
                letters += label->Painted()->pixels()[i] > 200;
            EXPECT_GT(letters, 200) << label->Text();
            EXPECT_GT(label->Width(), 1.0f);
        }
    }
}
