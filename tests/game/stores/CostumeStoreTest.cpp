// The costume store: masked, unlocked and owned characters, previews and the crew figure,
// and the castaway taken off the stage when its character is had by ad.

#include <gtest/gtest.h>

#include "engine/sdk/HouseAdNetwork.h"
#include "engine/sdk/Sdk.h"
#include "tests/game/stores/StoreFixture.h"

namespace {
// Tiles are looked up by character number. The lookup goes through the open game's costume panel,
// so Start() must have succeeded first.
class CostumeStoreTest : public StoreTest {
protected:
    UIItem_Character* Tile(int no) const { return Costumes()->Tile(no); }
};
}  // namespace

TEST_F(CostumeStoreTest, OneTilePerCharacterEachWithItsOwnPicture) {
    ASSERT_TRUE(Start());
    Costumes()->Open();
    ASSERT_EQ(Costumes()->TileCount(), static_cast<size_t>(DataManager::instance()->CharacterCount()));
    // The set holds sprite pointers, so two tiles sharing one picture collapse into one entry and
    // the size falls below the tile count.
    std::set<const engine::Sprite*> pictures;
    for (size_t i = 0; i < Costumes()->TileCount(); ++i)
        pictures.insert(Tile(static_cast<int>(i))->icon->sprite.get());
    EXPECT_EQ(pictures.size(), Costumes()->TileCount());
    EXPECT_EQ(Tile(2)->characterName->text, "Old Salt");
}

TEST_F(CostumeStoreTest, AMaskedCharactersButtonsDoNothing) {
    ASSERT_TRUE(Start());
    AdManager::instance()->SetNoAds(true);  // an ad would be granted at once
    Costumes()->Open();
    // Character 5 is neither unlocked nor owned on a fresh save, which is what masks its tile.
    UIItem_Character* tile = Tile(5);
    EXPECT_TRUE(tile->IsMasked());
    EXPECT_TRUE(Shown(tile->maskImage));
    EXPECT_FALSE(Shown(tile->buyAds));
    tile->btn_select->Press();
    tile->btn_buy->Press();
    // Four places could have changed: the store's selection, the owned list, the saved choice and
    // the figure on the boat.
    EXPECT_EQ(Costumes()->Selected(), 0);
    EXPECT_FALSE(User()->IsContainsCharacter(5));
    EXPECT_EQ(User()->CharacterSelectNo(), 0);
    EXPECT_EQ(Boat_()->CurCharacterNo(), 0);
}

TEST_F(CostumeStoreTest, AnUnlockedCharacterIsOfferedForAnAdAndThenWorn) {
    ASSERT_TRUE(Start());
    // Unlocking is not owning. It lifts the mask and offers the ad, but the character is not yet
    // in the owned list.
    User()->AddUnlockCharacter(3);
    Costumes()->Open();
    UIItem_Character* tile = Tile(3);
    EXPECT_FALSE(tile->IsMasked());
    EXPECT_TRUE(Shown(tile->buyAds));
    tile->btn_select->Press();  // a preview of a character not owned yet
    // A preview changes only the figure on the boat. The saved choice stays at 0 until the
    // character is owned.
    EXPECT_EQ(Boat_()->CurCharacterNo(), 3);
    EXPECT_EQ(User()->CharacterSelectNo(), 0);
    // Set only now, after the preview checks, so that the reward comes within the next press and
    // the results can be read right after it.
    AdManager::instance()->SetNoAds(true);
    tile->btn_buy->Press();
    EXPECT_TRUE(engine::Log::Contains("RV_Costume_Character_3"));
    EXPECT_TRUE(User()->IsContainsCharacter(3));
    EXPECT_EQ(User()->CharacterSelectNo(), 3);
    EXPECT_FALSE(Shown(tile->buyAds));
    EXPECT_TRUE(Shown(tile->equip));
    EXPECT_TRUE(IsColor(tile->iconBGOutline->color, tile->useColor));
    Costumes()->closeButton->Press();
    // Closing must not undo the purchase. The saved choice is 3 by now, so the boat goes on
    // wearing it.
    EXPECT_EQ(Boat_()->CurCharacterNo(), 3);
}

TEST_F(CostumeStoreTest, PreviewingAnOwnedCharacterWearsItAndTheWornOnesPictureOnlyReMarksIt) {
    ASSERT_TRUE(Start());
    // Ownership makes the difference to the unlocked case: the same select button now saves the
    // choice as well as showing it.
    User()->AddCharacter(7);
    Costumes()->Open();
    Tile(7)->btn_select->Press();
    EXPECT_EQ(User()->CharacterSelectNo(), 7);
    EXPECT_EQ(Boat_()->CurCharacterNo(), 7);
    EXPECT_TRUE(Shown(Tile(7)->equip));
    EXPECT_FALSE(Shown(Tile(0)->equip));
    // Pressing the worn character again must not toggle it off. The saved number, the selection
    // and the outline colour stay as they were.
    Tile(7)->btn_select->Press();
    EXPECT_EQ(User()->CharacterSelectNo(), 7);
    EXPECT_EQ(Costumes()->Selected(), 7);
    EXPECT_TRUE(IsColor(Tile(7)->iconBGOutline->color, Tile(7)->useColor));
}

TEST_F(CostumeStoreTest, TheWornCharacterShowsItsMarkAndNoButton) {
    ASSERT_TRUE(Start());
    User()->AddCharacter(7);
    Costumes()->Open();
    // The order covers three situations: pressing what is already worn, changing to another
    // character, and changing back. After each press the character left behind must offer its
    // button again.
    for (const int worn : {0, 7, 0}) {
        SCOPED_TRACE(worn);
        Tile(worn)->btn_select->Press();
        const int other = worn == 0 ? 7 : 0;
        EXPECT_TRUE(Shown(Tile(worn)->equip));
        // Shown() takes a handle, so the button's object is wrapped in one. It reads the object's
        // own active flag, not that of its parents.
        EXPECT_FALSE(Shown(engine::Handle<engine::GameObject>(&Tile(worn)->btn_buy->gameObject())))
            << "no USE button on what is worn";
        EXPECT_TRUE(Shown(engine::Handle<engine::GameObject>(&Tile(other)->btn_buy->gameObject())));
    }
}

TEST_F(CostumeStoreTest, ObtainingTheCastawaysCharacterByAdRemovesItAndItsMarker) {
    ASSERT_TRUE(Start());
    // The number comes from the user data, so the test does not depend on which character the
    // castaway is.
    const int rescueNo = User()->CharacterRescueNo();
    User()->AddUnlockCharacter(rescueNo);
    User()->SetEnableRescue(true);
    // A castaway waiting on the stage with its help marker.
    engine::GameObject* castaway = session->engine.scene().CreateGameObject("Item_Character");
    castaway->transform().SetPosition({20.0f, 0.0f, 20.0f});
    // The stage has to know the castaway, since the store takes it off through the stage and the
    // checks read it back from there.
    CurStage()->SetItemCharacter(castaway);
    UIIndicator* markers = UIIndicator::Get();
    markers->GenerateHelpIndicator(&castaway->transform());
    ASSERT_EQ(markers->InUse(IndicatorKind::Help), 1u);
    AdManager::instance()->SetNoAds(true);
    Costumes()->Open();
    Tile(rescueNo)->btn_buy->Press();
    // The reward was granted within the press. One step runs before the stage and the markers are
    // read.
    Steps(1);
    EXPECT_EQ(CurStage()->Item_Character(), nullptr);
    EXPECT_EQ(markers->InUse(IndicatorKind::Help), 0u);
    // The rescue has to be switched off too, not just the object removed, as its character is now
    // owned.
    EXPECT_FALSE(User()->EnableRescue());
    EXPECT_TRUE(User()->IsContainsCharacter(rescueNo));
    EXPECT_EQ(Boat_()->CurCharacterNo(), rescueNo);
}

TEST_F(CostumeStoreTest, TheCastawaysCharacterIsGivenWhenTheAdEndsWhateverBecameOfTheStore) {
    struct Case {
        const char* name;
        bool destroyStore;  // else it is only closed
    };
    for (const Case c : {Case{"store closed", false}, Case{"store gone", true}}) {
        SCOPED_TRACE(c.name);
        // The session ends before its save folder is wiped, so no running game uses the folder
        // while it goes. Without the wipe the second case would start with the character already
        // owned from the first. On the first pass there is no session yet and the reset does
        // nothing.
        session.reset();
        std::filesystem::remove_all(root / "save");
        std::filesystem::create_directories(root / "save");
        ASSERT_TRUE(Start());
        Seconds(1.0f);  // the rewarded ad loads
        const int rescueNo = User()->CharacterRescueNo();
        User()->AddUnlockCharacter(rescueNo);
        User()->SetEnableRescue(true);
        engine::GameObject* castaway = session->engine.scene().CreateGameObject("Item_Character");
        CurStage()->SetItemCharacter(castaway);
        Costumes()->Open();
        Tile(rescueNo)->btn_buy->Press();
        ASSERT_TRUE(engine::sdk::Sdk::HouseAds()->RewardedAds().IsShowing()) << "the ad plays";
        // Both branches run while the ad is still showing, so the reward arrives when the panel
        // that asked for it is closed or destroyed. The grant must not depend on the panel.
        if (c.destroyStore)
            session->engine.scene().Destroy(&Costumes()->gameObject());
        else
            Costumes()->closeButton->Press();
        Seconds(5.6f);  // the ad's countdown, its close and the reward
        EXPECT_EQ(CurStage()->Item_Character(), nullptr) << "the castaway was taken off";
        EXPECT_TRUE(User()->IsContainsCharacter(rescueNo)) << "and its character given";
        EXPECT_EQ(User()->CharacterSelectNo(), rescueNo);
        EXPECT_EQ(Boat_()->CurCharacterNo(), rescueNo);
    }
}

TEST_F(CostumeStoreTest, AnotherCharactersAdLeavesTheCastawayWhereItIs) {
    ASSERT_TRUE(Start());
    const int rescueNo = User()->CharacterRescueNo();
    // Any character other than the castaway's would do. The next number is simply one that surely
    // differs.
    const int other = rescueNo + 1;
    User()->AddUnlockCharacter(other);
    User()->SetEnableRescue(true);
    engine::GameObject* castaway = session->engine.scene().CreateGameObject("Item_Character");
    CurStage()->SetItemCharacter(castaway);
    AdManager::instance()->SetNoAds(true);
    Costumes()->Open();
    Tile(other)->btn_buy->Press();
    Steps(1);
    // The comparison is by pointer: the very same object must still be on the stage, not merely
    // some castaway.
    EXPECT_EQ(CurStage()->Item_Character(), castaway);
    EXPECT_TRUE(User()->EnableRescue());
    EXPECT_TRUE(User()->IsContainsCharacter(other));
}
