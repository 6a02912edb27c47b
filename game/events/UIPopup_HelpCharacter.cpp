/*
 * Offers the waiting castaway's rescue for a rewarded ad and carries it out. Build lays out the
 * card and Initialize wires its buttons; OnEnter then runs at each opening, noting the castaway
 * and the character's number and loading the picture. The rescue button leads to Rescue, which
 * shows the ad, and a paid result leads to Rescued, which changes the save data, the boat and the
 * scene. The number and castaway noted by OnEnter are what Rescued works on, so it must have run
 * first.
 */
#include "game/events/UIPopup_HelpCharacter.h"

#include "engine/core/Log.h"
#include "engine/ui/Sprite.h"
#include "game/data/DataManager.h"
#include "game/events/SeaEventMarker.h"
#include "game/play/Session.h"
#include "game/save/UserDataManager.h"
#include "game/sea/Sea.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsCatalog.h"
#include "game/services/EconomyLedger.h"
#include "game/stores/StorePictures.h"
#include "game/ui/ButtonWiring.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPopupParts.h"

using namespace UIFactory;

void UIPopup_HelpCharacter::Build() {
    engine::Transform* content = BuildCard(Title(), Subtitle(), 620.0f, 800.0f);
    engine::GameObject* glow = Create("Glow", content, Placement::Centered(0, 40, 320, 320));
    // Neither the glow nor the picture takes touches, so they cannot block a tap meant for
    // something else.
    AddImage(*glow, Shared::Circle(320), engine::Color(0.55f, 0.85f, 1.0f, 0.45f))->raycastTarget = false;
    engine::GameObject* stand = Create("Character", &glow->transform(), Placement::Centered(0, 0, 260, 260));
    characterTransform = &stand->transform();
    // The image starts without a sprite: OnEnter sets it at each opening and OnExit lets it go.
    characterImage = AddImage(*stand, nullptr, engine::Color(1, 1, 1, 1));
    characterImage->preserveAspect = true;
    characterImage->raycastTarget = false;
    rescueButton = CreateAdButton("RescueButton", content, Placement::Bottom(20, 400, 110), Palette::Leaf);
    exitButton = UIPopupParts::CloseButton(*this);
    tween = UIPopupParts::AddPopIn(*this);
}

void UIPopup_HelpCharacter::Initialize() {
    // The listener holds a handle and not `this`, so a call after the popup is destroyed finds
    // null and does nothing.
    engine::Handle<UIPopup_HelpCharacter> self(this);
    SetOnlyListener(exitButton.Get(), UIPopupParts::ClosePopup);
    SetOnlyListener(rescueButton.Get(), [self] {
        if (UIPopup_HelpCharacter* popup = self.Get()) popup->Rescue();
    });
}

void UIPopup_HelpCharacter::OnEnter(const UIParameters& parameters) {
    if (TweenScale* pop = tween.Get()) pop->Play();
    // Cleared first, so an opening with a bad parameter cannot act on the castaway of the last
    // one.
    target.Reset();
    // This form of any_cast gives null on a wrong type instead of throwing, and the type must
    // match exactly. After the error the popup still opens and can still rescue; only the clean-up
    // in the scene is left out.
    if (const auto* castaway =
            parameters.empty() ? nullptr : std::any_cast<engine::Transform*>(&parameters[0]))
        target = *castaway;
    else
        engine::Log::Error("UIPopup_HelpCharacter: parameter 0 is not the castaway's transform");
    UserDataManager* user = UserDataManager::instance();
    curRescueNo = user->CharacterRescueNo();
    // Happens on opening, whatever becomes of the ad; Rescued takes the character off this list
    // again when it joins the crew.
    user->AddUnlockCharacter(curRescueNo);
    // The character as the costume store paints it, from the same look as its figure at sea.
    engine::Image* image = characterImage.Get();
    const CharacterData* data = DataManager::instance()->GetCharacterData(curRescueNo);
    if (image) image->sprite = data ? engine::Sprites::Load(StorePictures::CharacterPicture(*data)) : nullptr;
}

void UIPopup_HelpCharacter::OnExit() {
    if (engine::Image* image = characterImage.Get()) image->sprite = nullptr;
}

void UIPopup_HelpCharacter::Rescue() {
    engine::Handle<UIPopup_HelpCharacter> self(this);
    const int rescueNo = UserDataManager::instance()->CharacterRescueNo();
    // The result arrives through a callback, so the popup is looked up again by its handle. Only 1
    // counts as watched.
    AdManager::instance()->ShowRewardAd(Varnel::AdPlacement::Rescue(rescueNo), [self](int result) {
        if (result != 1) return;
        if (UIPopup_HelpCharacter* popup = self.Get()) popup->Rescued();
    });
}

void UIPopup_HelpCharacter::Rescued() {
    EconomyLedger::Taken(SeaEvent::Castaway);
    UserDataManager* user = UserDataManager::instance();
    // Lives until the function returns, by the early return too, so all the user changes below
    // fall inside it.
    UserDataManager::Transaction together(*user);
    user->SetEnableRescue(false);
    user->RemoveUnlockCharacter(curRescueNo);
    user->AddCharacter(curRescueNo);
    user->SetCharacterSelectNo(curRescueNo);
    if (SeaPlayer* player = Sea::Player()) player->RefreshBoatCharacter(-1);
    // Closes before the castaway is looked at, so the popup goes away even when the castaway no
    // longer exists.
    UIManager::instance()->SetPopup(PopupType::None);
    engine::Transform* castaway = target.Get();
    if (!castaway) return;
    // The marker is found by its target, so it is handed back while the castaway's transform still
    // exists.
    SeaEventMarker::Hide(IndicatorKind::Help, *castaway);
    SeaStage* stage = Sea::CurrentStage();
    // The stage's own castaway is removed through the stage, which keeps track of it; one it does
    // not hold is destroyed directly.
    if (stage && stage->Item_Character() == &castaway->gameObject())
        stage->RemoveItemCharacter();
    else
        castaway->gameObject().scene().Destroy(&castaway->gameObject());
    target.Reset();
}
