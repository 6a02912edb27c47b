#pragma once
// One tile of the costume store: the character's picture (tap to preview), outlines for
// the previewed and the worn character, the worn mark, and a button that equips an owned
// character or offers an unlocked one for a rewarded ad. A character neither owned nor
// unlocked is shown as a dark silhouette behind a lock, and its buttons do nothing.

#include <functional>
#include <memory>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class UIItem_Character : public engine::Component {
public:
    // Editor-set.
    engine::Handle<engine::Button> btn_select;
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Image> iconBGOutline;
    engine::Color selectColor{1.0f, 0.78f, 0.16f, 1.0f};
    engine::Color useColor{0.0f, 0.80f, 0.41f, 1.0f};
    engine::Handle<engine::GameObject> maskImage;  // the lock over a silhouette
    engine::Handle<engine::Button> btn_buy;
    engine::Handle<engine::GameObject> equip;
    engine::Handle<engine::GameObject> buyAds;
    engine::Handle<engine::Text> characterName;

    void Initialize(int no, std::function<void(int)> buttonAction, std::function<void(int)> iconButtonAction);
    void SetIcon(std::shared_ptr<engine::Sprite> sprite);
    void SetItemSelect(bool use, bool select);
    void SetItemButton(bool get, bool lockCharacter);

    int No() const { return no; }
    bool IsMasked() const { return masked; }  // the icon's mask: drawn as a silhouette

private:
    // Whether the player may touch this character: owned or unlocked.
    bool IsOpen() const;

    int no = 0;
    bool masked = false;
};
