/*
 * Builds one canvas of hidden widgets and then, on each LateUpdate, copies the state of the house
 * ad network into them. Create attaches the component and calls Build, which keeps a handle to
 * each widget that later changes. Taps travel the other way: a button handler looks up the
 * network, calls it and touches no widget, so the screen follows at the next LateUpdate. The query
 * methods read the widgets, so they report what was last drawn and can trail the network's own
 * state.
 */
#include "engine/sdk/HouseAdOverlay.h"

#include <cmath>

#include "engine/sdk/HouseAdNetwork.h"
#include "engine/sdk/Sdk.h"

namespace engine::sdk {
namespace {

// The cast is unchecked, so pass only objects made by CreateUIObject, whose transform is a
// RectTransform.
RectTransform& Rect(GameObject* object) {
    return static_cast<RectTransform&>(object->transform());
}

// With the anchors on opposite corners of the parent and a zero sizeDelta, the object takes the
// parent's rectangle and follows its size.
void Stretch(GameObject* object) {
    RectTransform& rect = Rect(object);
    rect.anchorMin = Vector2(0.0f, 0.0f);
    rect.anchorMax = Vector2(1.0f, 1.0f);
    rect.sizeDelta = Vector2(0.0f, 0.0f);
    rect.anchoredPosition = Vector2(0.0f, 0.0f);
}

// Both anchors sit on one point, so extent is the label's own size and not an offset from the
// parent's. Labels ignore raycasts so that a tap on the words reaches the button under them. The
// caller fills in the text through the returned pointer.
Text* AddLabel(Scene& scene, Transform* parent, const char* name, float size, Vector2 anchor,
               Vector2 position, Vector2 extent) {
    GameObject* object = scene.CreateUIObject(name, parent);
    RectTransform& rect = Rect(object);
    rect.anchorMin = rect.anchorMax = anchor;
    rect.anchoredPosition = position;
    rect.sizeDelta = extent;
    Text* text = object->AddComponent<Text>();
    text->fontSize = size;
    text->alignment = TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    text->color = Color(1.0f, 1.0f, 1.0f, 1.0f);
    return text;
}

}  // namespace

HouseAdOverlay* HouseAdOverlay::Create(Scene& scene, Transform* parent) {
    GameObject* object = scene.CreateUIObject("HouseAdOverlay", parent);
    HouseAdOverlay* overlay = object->AddComponent<HouseAdOverlay>();
    // Build works through gameObject() and transform(), so it can run only once the component is
    // attached.
    overlay->Build(scene);
    return overlay;
}

void HouseAdOverlay::Build(Scene& scene) {
    Canvas* rootCanvas = gameObject().AddComponent<Canvas>();
    rootCanvas->sortingOrder = kSortingOrder;
    gameObject().AddComponent<GraphicRaycaster>();
    canvas = rootCanvas;
    Transform* root = &transform();

    // The full-screen ad: it takes every touch while it is up.
    GameObject* panel = scene.CreateUIObject("HouseAdPanel", root);
    Stretch(panel);
    Image* background = panel->AddComponent<Image>();
    background->color = Color(0.05f, 0.18f, 0.32f, 0.97f);
    Button* panelButton = panel->AddComponent<Button>();
    // The handler captures nothing and finds the network and the showing ad at the moment of the
    // tap. If either is gone by then, the tap does nothing.
    panelButton->onClick.AddListener([] {
        if (HouseAdNetwork* ads = Sdk::HouseAds())
            if (HouseFullscreenAds* ad = ads->ShowingAd()) ad->Click();
    });
    adPanel = panel;
    titleText = AddLabel(scene, &panel->transform(), "HouseAdTitle", 52.0f, Vector2(0.5f, 0.62f),
                         Vector2(0, 0), Vector2(640, 120));
    countdownText = AddLabel(scene, &panel->transform(), "HouseAdCountdown", 120.0f, Vector2(0.5f, 0.45f),
                             Vector2(0, 0), Vector2(400, 180));

    // The button is a child of the panel, so it appears and disappears with it.
    GameObject* close = scene.CreateUIObject("HouseAdCloseButton", &panel->transform());
    RectTransform& closeRect = Rect(close);
    closeRect.anchorMin = closeRect.anchorMax = Vector2(1.0f, 1.0f);
    // The pivot is the top right corner too, so the offset below puts that corner 24 units in from
    // both edges whatever the button's size.
    closeRect.pivot = Vector2(1.0f, 1.0f);
    closeRect.anchoredPosition = Vector2(-24.0f, -24.0f);
    closeRect.sizeDelta = Vector2(260.0f, 90.0f);
    Image* closeImage = close->AddComponent<Image>();
    closeImage->color = Color(0.0f, 0.0f, 0.0f, 0.55f);
    Button* button = close->AddComponent<Button>();
    button->onClick.AddListener([] {
        if (HouseAdNetwork* ads = Sdk::HouseAds())
            if (HouseFullscreenAds* ad = ads->ShowingAd()) ad->Close();
    });
    closeButton = button;
    closeText = AddLabel(scene, &close->transform(), "HouseAdCloseLabel", 30.0f, Vector2(0.5f, 0.5f),
                         Vector2(0, 0), Vector2(250, 80));
    panel->SetActive(false);

    // The banner strip along the bottom edge.
    GameObject* strip = scene.CreateUIObject("HouseBanner", root);
    RectTransform& stripRect = Rect(strip);
    // The anchors span the bottom edge, so a sizeDelta x of 0 means full width while y is the
    // height itself. The 100 set here lasts until LateUpdate applies the network's banner height.
    stripRect.anchorMin = Vector2(0.0f, 0.0f);
    stripRect.anchorMax = Vector2(1.0f, 0.0f);
    stripRect.pivot = Vector2(0.5f, 0.0f);
    stripRect.anchoredPosition = Vector2(0.0f, 0.0f);
    stripRect.sizeDelta = Vector2(0.0f, 100.0f);
    Image* stripImage = strip->AddComponent<Image>();
    stripImage->color = Color(0.98f, 0.82f, 0.25f, 1.0f);
    Button* stripButton = strip->AddComponent<Button>();
    stripButton->onClick.AddListener([] {
        if (HouseAdNetwork* ads = Sdk::HouseAds()) ads->BannerAd().Click();
    });
    Text* stripText = AddLabel(scene, &strip->transform(), "HouseBannerLabel", 30.0f, Vector2(0.5f, 0.5f),
                               Vector2(0, 0), Vector2(700, 90));
    stripText->text = "Reel Harbor house ad";
    stripText->color = Color(0.1f, 0.1f, 0.1f, 1.0f);
    bannerStrip = strip;
    strip->SetActive(false);

    // The sheets differ only in names, title and close action. BuildSheet fills the text handle
    // passed by reference, which LateUpdate later writes through.
    debuggerSheet =
        BuildSheet(scene, "HouseDebugger", "SDK debugger", debuggerText, "HouseDebuggerCloseButton", [] {
            if (HouseAdNetwork* ads = Sdk::HouseAds()) ads->HideDebugger();
        });
    privacySheet =
        BuildSheet(scene, "HousePrivacy", "Privacy settings", privacyText, "HousePrivacyCloseButton", [] {
            if (HouseAdNetwork* ads = Sdk::HouseAds()) ads->HidePrivacySettings();
        });
}

// onClose is a plain function pointer, so the lambda passed for it cannot capture; it has to look
// up the network itself.
GameObject* HouseAdOverlay::BuildSheet(Scene& scene, const char* name, const char* title, Handle<Text>& body,
                                       const char* closeName, void (*onClose)()) {
    GameObject* sheet = scene.CreateUIObject(name, &transform());
    Stretch(sheet);
    sheet->AddComponent<Image>()->color = Color(0.03f, 0.08f, 0.16f, 0.94f);  // takes every touch
    AddLabel(scene, &sheet->transform(), "Title", 44.0f, Vector2(0.5f, 1.0f), Vector2(0, -90),
             Vector2(640, 80))
        ->text = title;
    GameObject* bodyObject = scene.CreateUIObject("Body", &sheet->transform());
    Stretch(bodyObject);
    // On a stretched rectangle sizeDelta is added to the parent's size: under a 720 by 1280 canvas
    // the body is 660 by 980, then moved down by 20.
    Rect(bodyObject).sizeDelta = Vector2(-60.0f, -300.0f);
    Rect(bodyObject).anchoredPosition = Vector2(0.0f, -20.0f);
    Text* text = bodyObject->AddComponent<Text>();
    text->fontSize = 24.0f;
    text->alignment = TextAnchor::UpperLeft;
    text->raycastTarget = false;
    text->color = Color(0.85f, 0.93f, 1.0f, 1.0f);
    body = text;

    GameObject* close = scene.CreateUIObject(closeName, &sheet->transform());
    RectTransform& closeRect = Rect(close);
    closeRect.anchorMin = closeRect.anchorMax = Vector2(0.5f, 0.0f);
    closeRect.pivot = Vector2(0.5f, 0.0f);
    closeRect.anchoredPosition = Vector2(0.0f, 140.0f);
    closeRect.sizeDelta = Vector2(300.0f, 90.0f);
    close->AddComponent<Image>()->color = Color(0.05f, 0.62f, 0.92f, 1.0f);
    close->AddComponent<Button>()->onClick.AddListener([onClose] { onClose(); });
    AddLabel(scene, &close->transform(), "Label", 32.0f, Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(280, 80))
        ->text = "Close";
    sheet->SetActive(false);
    return sheet;
}

// Polls the network and not its events, so a change made anywhere shows up here. SetActive is
// called only on a difference, and each handle is tested first, so a missing widget skips just its
// own part.
void HouseAdOverlay::LateUpdate() {
    Canvas* rootCanvas = canvas.Get();
    if (!rootCanvas) return;
    // The banner layout is reported in screen pixels; the canvas knows the screen.
    float scale = rootCanvas->scaleFactor();
    Vector2 size = rootCanvas->rectTransform().size();
    // Canvas units times the scale give pixels: 360 by 640 at scale 2 is reported as 720 by 1280.
    // With a zero scale or width nothing is reported and the previous size stands.
    if (scale > 0.0f && size.x > 0.0f)
        Sdk::SetScreenSize(static_cast<int>(std::lround(size.x * scale)),
                           static_cast<int>(std::lround(size.y * scale)));

    // Without a network every condition below turns false, which hides the panel, both sheets and
    // the strip.
    HouseAdNetwork* ads = Sdk::HouseAds();
    HouseFullscreenAds* showing = ads ? ads->ShowingAd() : nullptr;
    if (GameObject* panel = adPanel.Get()) {
        if (panel->activeSelf() != (showing != nullptr)) panel->SetActive(showing != nullptr);
    }
    if (showing) {
        // Rounded up so that the count does not reach 0 while time is left: 4.2 seconds shows 5
        // and 0.3 shows 1.
        int secondsLeft = static_cast<int>(std::ceil(showing->SecondsLeft()));
        if (Text* title = titleText.Get())
            title->text = showing->IsRewarded()
                              ? (showing->IsCountdownOver() ? "Reward earned!" : "Watch to earn a reward")
                              : "Advertisement";
        if (Text* countdown = countdownText.Get())
            countdown->text = showing->IsCountdownOver() ? "" : std::to_string(secondsLeft);
        // Only a rewarded ad with time left gets the warning; an interstitial reads "Close"
        // throughout.
        if (Text* close = closeText.Get())
            close->text =
                showing->IsRewarded() && !showing->IsCountdownOver() ? "Close (no reward)" : "Close";
    }

    // True only when there is a network, so ads is used below without another null check. The
    // privacy and banner flags follow the same pattern.
    bool debugger = ads && ads->IsDebuggerShown();
    if (GameObject* sheet = debuggerSheet.Get()) {
        if (sheet->activeSelf() != debugger) sheet->SetActive(debugger);
        if (debugger)
            if (Text* text = debuggerText.Get()) {
                // The list is rebuilt on every update while the sheet is open, so new events
                // appear without reopening it.
                std::string lines;
                for (const std::string& line : ads->DebuggerLines()) lines += line + "\n";
                text->text = lines;
            }
    }
    bool privacy = ads && ads->IsPrivacySettingsShown();
    if (GameObject* sheet = privacySheet.Get()) {
        if (sheet->activeSelf() != privacy) sheet->SetActive(privacy);
        if (privacy)
            if (Text* text = privacyText.Get())
                text->text = std::string("Consent rules: ") +
                             ConsentDialogStateName(Sdk::Settings().consentState) +
                             "\n\nThe ads in this build are the game's own house ads. No data leaves this "
                             "device: every event is kept in analytics.sqlite3 in the save folder.";
    }

    bool bannerWanted = ads && ads->BannerAd().IsShown();
    if (GameObject* strip = bannerStrip.Get()) {
        if (strip->activeSelf() != bannerWanted) strip->SetActive(bannerWanted);
        // The height comes in pixels and the strip is sized in canvas units: 150 pixels at scale
        // 1.5 become 100 units. Without a positive scale the strip keeps its earlier height
        // instead of dividing by zero.
        if (bannerWanted && scale > 0.0f)
            static_cast<RectTransform&>(strip->transform()).sizeDelta =
                Vector2(0.0f, ads->GetAdaptiveBannerHeight() / scale);
    }
}

// False as well when the panel no longer exists.
bool HouseAdOverlay::IsAdPanelShown() const {
    GameObject* panel = adPanel.Get();
    return panel && panel->activeSelf();
}

bool HouseAdOverlay::IsBannerShown() const {
    GameObject* strip = bannerStrip.Get();
    return strip && strip->activeSelf();
}

// LateUpdate leaves the labels alone once no ad is showing, so this and CloseText keep the last
// ad's words after it closes. Check IsAdPanelShown first.
std::string HouseAdOverlay::CountdownText() const {
    Text* text = countdownText.Get();
    return text ? text->text : "";
}

std::string HouseAdOverlay::CloseText() const {
    Text* text = closeText.Get();
    return text ? text->text : "";
}

}  // namespace engine::sdk

namespace engine::sdk {

bool HouseAdOverlay::IsDebuggerShown() const {
    GameObject* sheet = debuggerSheet.Get();
    return sheet && sheet->activeSelf();
}

// Keeps the last listing after the sheet is closed, because the text is rewritten only while it is
// open.
std::string HouseAdOverlay::DebuggerText() const {
    Text* text = debuggerText.Get();
    return text ? text->text : "";
}

bool HouseAdOverlay::IsPrivacyShown() const {
    GameObject* sheet = privacySheet.Get();
    return sheet && sheet->activeSelf();
}

}  // namespace engine::sdk
