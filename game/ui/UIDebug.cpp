// Sections: building, lifecycle, the buttons, log capture, the banner check.
#include "game/ui/UIDebug.h"

#include <algorithm>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/sdk/Mediation.h"
#include "engine/sdk/Publisher.h"
#include "game/play/Session.h"
#include "game/save/UserDataManager.h"
#include "game/services/AdManager.h"
#include "game/ui/ButtonWiring.h"
#include "game/ui/FPSDisplay.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIGlobal.h"
#include "game/ui/UIInGame.h"
#include "game/ui/UIManager.h"

using namespace UIFactory;
using engine::Color;
using engine::Vector2;

namespace {
constexpr int kColumns = 4;
constexpr float kButtonWidth = 160.0f, kButtonHeight = 62.0f, kGap = 8.0f;
constexpr int kStageColumns = 6;
// Six of these and five gaps take 6 * 92 + 5 * 8 = 592 units, inside the stage panel's width of
// 680.
constexpr float kStageButton = 92.0f;
constexpr int kRegisteredCatches = 500;  // more than any stage holds: the stage is done
const Color kDebugBlue{0.16f, 0.24f, 0.42f, 1.0f};

// Places cell `index` by its centre, measured from the middle of the parent's top edge, filling
// rows from left to right and then downwards. With 4 columns of 160 by 62 and a gap of 8, a row is
// 664 wide; index 5 is column 1 of row 1, so x = -332 + 80 + 168 = -84 and, for a `top` of 0, y =
// -70 - 31 = -101.
Placement GridCell(int index, int columns, float width, float height, float top) {
    Placement p;
    p.anchorMin = p.anchorMax = p.pivot = Vector2(0.5f, 1.0f);
    const float rowWidth = columns * width + (columns - 1) * kGap;
    p.position =
        Vector2(-rowWidth * 0.5f + width * 0.5f + static_cast<float>(index % columns) * (width + kGap),
                -top - static_cast<float>(index / columns) * (height + kGap) - height * 0.5f);
    // The position above is that of a cell's centre, so the pivot set together with the anchors
    // has to be replaced.
    p.pivot = Vector2(0.5f, 0.5f);
    p.size = Vector2(width, height);
    return p;
}

std::string ButtonName(UIDebug::ButtonType type) {
    // Indexed by the enum's value, so a name has to stand at its type's place in ButtonType. A
    // type added without a name here would leave a null at the end and break the string built
    // below.
    static constexpr const char* names[UIDebug::ButtonTypeCount] = {"close",
                                                                    "uiOnOff",
                                                                    "money",
                                                                    "fps",
                                                                    "ads",
                                                                    "ostrelDebugger",
                                                                    "gem",
                                                                    "debugLog",
                                                                    "debugLogClose",
                                                                    "debugErrorLog",
                                                                    "stage",
                                                                    "stageClose",
                                                                    "stageSelectButton",
                                                                    "logActive",
                                                                    "bannerSizeCheck"};
    return std::string("Debug_") + names[static_cast<int>(type)];
}

engine::Button* CreateDebugButton(UIDebug::ButtonType type, engine::Transform* parent,
                                  const Placement& placement, const std::string& label) {
    engine::Button* button = CreateButton(ButtonName(type), parent, placement, label, kDebugBlue);
    if (engine::Text* text = button->gameObject().GetComponentInChildren<engine::Text>()) {
        text->fontSize = 26.0f;
        text->resizeTextForBestFit = true;
    }
    return button;
}

engine::GameObject* BuildPanel(const std::string& name, engine::Transform* parent, float height) {
    engine::GameObject* panel = Create(name, parent, Placement::Top(300, 680, height));
    AddBorderedPanel(*panel, Color(0.03f, 0.07f, 0.16f, 0.92f), Palette::Sun, 24.0f, 4.0f);
    panel->SetActive(false);
    return panel;
}
}  // namespace

// Building.

void UIDebug::Build() {
    engine::Transform* root = &transform();
    struct Entry {
        ButtonType type;
        const char* label;
    };
    // The panel's own row; the close buttons of the two panels live in them.
    const Entry row[] = {{ButtonType::close, "Close"},
                         {ButtonType::uiOnOff, "UI On/Off"},
                         {ButtonType::money, "+1000 Money"},
                         {ButtonType::gem, "+5 Gems"},
                         {ButtonType::fps, "FPS"},
                         {ButtonType::ads, "Ads On/Off"},
                         {ButtonType::ostrelDebugger, "Ad Debugger"},
                         {ButtonType::stage, "Stages"},
                         {ButtonType::logActive, "Log Capture"},
                         {ButtonType::debugLog, "Log"},
                         {ButtonType::debugErrorLog, "Error Log"},
                         {ButtonType::bannerSizeCheck, "Banner Check"}};
    int index = 0;
    // Cells follow the order of the table and not that of the enum: twelve entries in four columns
    // make three rows, the last ending 3 * 62 + 2 * 8 = 202 units down.
    for (const Entry& entry : row)
        buttons[static_cast<size_t>(entry.type)] = CreateDebugButton(
            entry.type, root, GridCell(index++, kColumns, kButtonWidth, kButtonHeight, 0.0f), entry.label);

    engine::GameObject* logPanel = BuildPanel("DebugLogPanel", root, 760);
    engine::GameObject* textObject = Create("DebugText", &logPanel->transform(), Placement::Stretch(20.0f));
    // Takes 120 units off the text's height and moves it up by 30, which keeps the foot of the
    // panel free for the close button.
    Rect(*textObject).sizeDelta = Vector2(-40.0f, -120.0f);
    Rect(*textObject).anchoredPosition = Vector2(0.0f, 30.0f);
    engine::Text* text = AddText(*textObject, "", 20, Palette::Foam, engine::TextAnchor::UpperLeft, false);
    text->raycastTarget = false;
    debugText = text;
    buttons[static_cast<size_t>(ButtonType::debugLogClose)] = CreateDebugButton(
        ButtonType::debugLogClose, &logPanel->transform(), Placement::Bottom(16, 200, 64), "Close Log");
    popup[static_cast<size_t>(PanelType::DebugLog)] = logPanel;

    engine::GameObject* stagePanel = BuildPanel("StagePanel", root, 760);
    // Has to be stored before the stage button is made, as CreateStageButton looks its parent up
    // here and would otherwise hang the button on the root.
    popup[static_cast<size_t>(PanelType::Stage)] = stagePanel;
    // The first stage button; Initialize adds one like it for every further stage.
    buttons[static_cast<size_t>(ButtonType::stageSelectButton)] = CreateStageButton(0);
    buttons[static_cast<size_t>(ButtonType::stageClose)] = CreateDebugButton(
        ButtonType::stageClose, &stagePanel->transform(), Placement::Bottom(16, 200, 64), "Close");
}

// `index` counts from zero, while the object's name and the caption count from one: index 6 reads
// "7" and opens the second row.
engine::Button* UIDebug::CreateStageButton(int index) {
    engine::Transform* parent = &transform();
    if (engine::GameObject* panel = popup[static_cast<size_t>(PanelType::Stage)].Get())
        parent = &panel->transform();
    engine::Button* button = CreateButton("Debug_Stage" + std::to_string(index + 1), parent,
                                          GridCell(index, kStageColumns, kStageButton, 64.0f, 24.0f),
                                          std::to_string(index + 1), Palette::Lagoon);
    return button;
}

// Lifecycle.

void UIDebug::Initialize() {
    stageSelectButtons.clear();
    // Element 0 is the button Build made, so a position in this list is also the stage index that
    // StageSelect is given below.
    stageSelectButtons.emplace_back(buttons[static_cast<size_t>(ButtonType::stageSelectButton)]);
    uiOnOff = true;
    if (logActive) {
        SetButtonShown(ButtonType::debugLog, true);
        SetButtonShown(ButtonType::debugErrorLog, true);
        SubscribeLog();
    } else {
        SetButtonShown(ButtonType::debugLog, false);
        SetButtonShown(ButtonType::debugErrorLog, false);
    }
    engine::Handle<UIDebug> self(this);
    for (int i = 0; i < ButtonTypeCount; ++i) {
        const auto type = static_cast<ButtonType>(i);
        // This one picks a stage and gets its action from the loop over stageSelectButtons.
        if (type == ButtonType::stageSelectButton) continue;
        // The panel is held by handle, so a click that comes after its destruction finds null and
        // does nothing.
        SetOnlyListener(buttons[static_cast<size_t>(i)], [self, type] {
            if (UIDebug* debug = self.Get()) debug->Press(type);
        });
    }
    const int stages = Session::IsInstance() ? Session::instance()->MaxStageCount() : 1;
    // The list's size is the next free index, so each pass adds the following stage: with one
    // button and 8 stages it makes indices 1 to 7.
    while (static_cast<int>(stageSelectButtons.size()) < stages)
        stageSelectButtons.emplace_back(CreateStageButton(static_cast<int>(stageSelectButtons.size())));
    for (size_t i = 0; i < stageSelectButtons.size(); ++i)
        SetOnlyListener(stageSelectButtons[i], [self, no = static_cast<int>(i)] {
            if (UIDebug* debug = self.Get()) debug->StageSelect(no);
        });
    // Starts hidden whatever the develop flag says; the Show without an argument is the one that
    // reads the flag.
    Show(false);
}

void UIDebug::Show() {
    // Brings the panel in line with the develop flag; a missing Session counts as off.
    Show(Session::IsInstance() && Session::instance()->IsDevelop());
}

void UIDebug::Show(bool developMode) {
    if (gameObject().activeSelf() != developMode) gameObject().SetActive(developMode);
}

void UIDebug::OnDestroy() {
    // The callback would find an empty handle after this, but the log would go on calling it.
    UnsubscribeLog();
}

// The buttons.

void UIDebug::Press(ButtonType type) {
    // Either of these can be null, and a case then skips just the part that needs it: money is
    // added even when there is no counter to refresh.
    UserDataManager* user = UserDataManager::IsInstance() ? UserDataManager::instance() : nullptr;
    ::UIGlobal* global = UIManager::IsInstance() ? UIManager::instance()->UIGlobal() : nullptr;
    switch (type) {
        case ButtonType::close:
            // The flag is flipped first, since Show reads it to decide whether the panel stays.
            if (Session::IsInstance()) Session::instance()->SetDevelop(!Session::instance()->IsDevelop());
            Show();
            break;
        case ButtonType::uiOnOff:
            FlipUIOnOff();
            break;
        case ButtonType::money:
            if (user) user->SetMoney(user->Money() + 1000);
            if (global) global->RefreshGold();
            break;
        case ButtonType::fps:
            // Only the component is switched: it sits on the Session's object, and turning that
            // off would take everything else on it along.
            if (Session::IsInstance())
                if (auto* fps = Session::instance()->SessionObject().GetComponent<FPSDisplay>())
                    fps->SetEnabled(!fps->enabled());
            break;
        case ButtonType::ads:
            if (AdManager::IsInstance()) AdManager::instance()->SetNoAds(!AdManager::instance()->NoAds());
            break;
        case ButtonType::ostrelDebugger:
            engine::sdk::Publisher::Get().ShowDebugger();
            break;
        case ButtonType::gem:
            if (user) user->SetGem(user->Gem() + 5);
            if (global) global->RefreshGem();
            break;
        case ButtonType::debugLog:
            // The text is set at the press, so messages that arrive while the panel is open show
            // after the next press. The error log uses the same text and panel.
            if (engine::Text* text = debugText.Get()) text->text = log;
            ShowPanel(PanelType::DebugLog, true);
            break;
        case ButtonType::debugLogClose:
            ShowPanel(PanelType::DebugLog, false);
            break;
        case ButtonType::debugErrorLog:
            if (engine::Text* text = debugText.Get()) text->text = errorLog;
            ShowPanel(PanelType::DebugLog, true);
            break;
        case ButtonType::stage:
            ShowPanel(PanelType::Stage, true);
            break;
        case ButtonType::stageClose:
            ShowPanel(PanelType::Stage, false);
            break;
        case ButtonType::stageSelectButton:
            StageSelect(0);
            break;
        case ButtonType::logActive:
            FlipLogActive();
            break;
        case ButtonType::bannerSizeCheck:
            BannerSizeCheck();
            break;
    }
}

// `no` counts from zero. The button captioned 4 passes 3, stage number 2 is saved, and the catches
// then finish a stage so that play moves on to 3. The number has to be saved first, as the catches
// set off the move.
void UIDebug::StageSelect(int no) {
    // The next stage reached is the chosen one. No stage comes before the first, so its
    // button builds the first stage afresh instead (a saved number below it could not be
    // built at the next start).
    if (no <= 0) {
        if (UserDataManager::IsInstance()) {
            // Both values are saved before RebuildStage, so that the rebuild starts from them.
            UserDataManager::instance()->SetGoldenStage(-1);
            UserDataManager::instance()->SetStageNo(0);
        }
        if (Session::IsInstance()) Session::instance()->RebuildStage();
        return;
    }
    if (UserDataManager::IsInstance()) UserDataManager::instance()->SetStageNo(no - 1);
    if (Session::IsInstance()) Session::instance()->AddFishingCount(kRegisteredCatches);
}

void UIDebug::FlipUIOnOff() {
    uiOnOff = !uiOnOff;
    const float scale = uiOnOff ? 1.0f : 0.0f;
    UIManager* ui = UIManager::IsInstance() ? UIManager::instance() : nullptr;
    // Scales the joystick's first child to nothing and leaves the joystick's own object active.
    if (ui && ui->Joystick() && ui->Joystick()->transform().childCount() > 0)
        ui->Joystick()->transform().GetChild(0)->SetLocalScale(engine::Vector3(scale));
    if (UIInGame* hud = ui ? ui->GetUI<UIInGame>() : nullptr) {
        std::vector<engine::GameObject*> parts = {
            hud->UIIndicator.Get(), hud->UIAquariumButton.Get(),
            hud->OptionButton.Get() ? &hud->OptionButton->gameObject() : nullptr};
        if (UISpace* space = hud->GetUISpace()) parts.push_back(&space->gameObject());
        if (UIStage* bar = hud->GetUIStage()) parts.push_back(&bar->gameObject());
        for (engine::GameObject* part : parts)
            if (part) part->SetActive(uiOnOff);
    }
    // The bar is looked up by name, so renaming that object would leave it showing while the rest
    // is hidden.
    if (::UIGlobal* global = ui ? ui->UIGlobal() : nullptr)
        if (engine::Transform* bar = global->transform().Find("CurrencyBar"))
            bar->gameObject().SetActive(uiOnOff);
    if (engine::Button* own = buttons[static_cast<size_t>(ButtonType::uiOnOff)].Get()) {
        // This button must stay active to bring the rest back, so it goes all but transparent at
        // an alpha of 0.01 and loses its caption instead.
        if (auto* image = own->gameObject().GetComponent<engine::Image>())
            image->color = uiOnOff ? Color(1, 1, 1, 1) : Color(1, 1, 1, 0.01f);
        if (engine::Text* label = own->gameObject().GetComponentInChildren<engine::Text>())
            label->SetEnabled(uiOnOff);
    }
    for (int i = 0; i < ButtonTypeCount; ++i)
        if (static_cast<ButtonType>(i) != ButtonType::uiOnOff)
            SetButtonShown(static_cast<ButtonType>(i), uiOnOff);
}

void UIDebug::ShowPanel(PanelType panel, bool shown) {
    if (engine::GameObject* object = popup[static_cast<size_t>(panel)].Get()) object->SetActive(shown);
}

void UIDebug::SetButtonShown(ButtonType type, bool shown) {
    if (engine::Button* button = buttons[static_cast<size_t>(type)].Get())
        button->gameObject().SetActive(shown);
}

// Log capture.

void UIDebug::FlipLogActive() {
    logActive = !logActive;
    SetButtonShown(ButtonType::debugLog, logActive);
    SetButtonShown(ButtonType::debugErrorLog, logActive);
    // Text gathered so far is kept: switching capture off stops new lines but empties neither log.
    UnsubscribeLog();
    if (logActive) SubscribeLog();
}

void UIDebug::SubscribeLog() {
    // Drops a subscription already held; with two of them each message would be appended twice,
    // and the first id would be lost.
    UnsubscribeLog();
    engine::Handle<UIDebug> self(this);
    logSubscription = engine::Log::Subscribe(
        [self](std::string_view message, std::string_view stackTrace, engine::LogLevel level) {
            if (UIDebug* debug = self.Get()) debug->HandleLog(message, stackTrace, level);
        });
}

void UIDebug::UnsubscribeLog() {
    // Zero stands for no subscription, so a second call, as when OnDestroy follows a switch-off,
    // does nothing.
    if (logSubscription != 0) engine::Log::Unsubscribe(logSubscription);
    logSubscription = 0;
}

void UIDebug::HandleLog(std::string_view message, std::string_view stackTrace, engine::LogLevel level) {
    if (level == engine::LogLevel::Warning) return;
    // Trimming takes the oldest text off the front and comes before the new message is added, so a
    // log can stand above its threshold until the next message arrives.
    if (log.size() > LogTrimAbove) log.erase(0, LogTrimBy);
    if (errorLog.size() > ErrorLogTrimAbove) errorLog.erase(0, ErrorLogTrimBy);
    if (level == engine::LogLevel::Info) {
        log.append(message).append("\n\n");
        return;
    }
    // What is neither a warning nor plain information goes into both logs, so the full log keeps
    // errors in their place among the other messages, and the error log shows them alone.
    std::string line = "<color=red>";
    line.append(message).append(" :: ").append(stackTrace).append("</color>\n\n");
    log += line;
    errorLog += line;
}

// The banner check.

void UIDebug::BannerSizeCheck() {
    // The results go out as Info messages, so with capture on they can be read in this panel's own
    // log.
    std::ostringstream screen;
    screen << engine::Screen::width() << "/" << engine::Screen::height() << "(DPI : " << engine::Screen::dpi()
           << ")";
    engine::Log::Info(screen.str());
    engine::Log::Info("Adaptive banner height : " +
                      std::to_string(engine::sdk::Mediation::Get().GetAdaptiveBannerHeight(-1.0f)));
    AdManager* ads = AdManager::IsInstance() ? AdManager::instance() : nullptr;
    // There is no layout to report while no banner shows, so the check ends after the screen size
    // and the adaptive height.
    if (!ads || !ads->IsShowBanner()) return;
    engine::sdk::BannerLayout layout = ads->GetBannerLayout();
    std::ostringstream rect;
    rect << "Banner layout : (x:" << layout.x << ", y:" << layout.y << ", width:" << layout.width
         << ", height:" << layout.height << ")";
    engine::Log::Info(rect.str());
    if (UIManager::IsInstance()) UIManager::instance()->GetBannerTopPosition();
}
