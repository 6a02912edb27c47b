#pragma once
// The developer panel, shown exactly while developer mode is on (the options popup's hidden
// gesture switches it): money and gems, the interface switch for clean screen captures, the
// frame-rate read-out, ads off, the publisher's debugger, log capture with its two panels,
// stage jumps and the banner check.
//
// Its `UIOnOff` switch is read by others: while it is off, grants add to the balances
// without flying icons and pooled HUD items stay hidden.

#include <array>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class UIDebug : public engine::Component {
public:
    enum class ButtonType : int32_t {
        close = 0,
        uiOnOff = 1,
        money = 2,
        fps = 3,
        ads = 4,
        ostrelDebugger = 5,
        gem = 6,
        debugLog = 7,
        debugLogClose = 8,
        debugErrorLog = 9,
        stage = 10,
        stageClose = 11,
        stageSelectButton = 12,
        logActive = 13,
        bannerSizeCheck = 14,
    };
    static constexpr int ButtonTypeCount = 15;
    enum class PanelType : int32_t { DebugLog = 0, Stage = 1 };
    static constexpr size_t LogTrimAbove = 2000, LogTrimBy = 1000;
    static constexpr size_t ErrorLogTrimAbove = 1000, ErrorLogTrimBy = 500;

    // Built by Build.
    std::array<engine::Handle<engine::Button>, ButtonTypeCount> buttons;
    std::array<engine::Handle<engine::GameObject>, 2> popup;  // by PanelType
    engine::Handle<engine::Text> debugText;

    // Builds the panel's buttons and its two panels under its own object.
    void Build();
    // Called by UIManager::Load: binds the buttons and makes one stage button per stage.
    void Initialize();
    // Shows the panel exactly while developer mode is on.
    void Show();
    void Show(bool developMode);

    bool UIOnOff() const { return uiOnOff; }
    void SetUIOnOff(bool on) { uiOnOff = on; }
    void Press(ButtonType type);  // what a tap on that button does
    void StageSelect(int no);
    // The engine log's subscriber: keeps plain lines and errors, never warnings.
    void HandleLog(std::string_view message, std::string_view stackTrace, engine::LogLevel level);

    // Queries.
    bool IsLogActive() const { return logActive; }
    const std::string& Log() const { return log; }
    const std::string& ErrorLog() const { return errorLog; }
    const std::vector<engine::Handle<engine::Button>>& StageSelectButtons() const {
        return stageSelectButtons;
    }

    void OnDestroy() override;

private:
    void FlipUIOnOff();
    void FlipLogActive();
    void SubscribeLog();
    void UnsubscribeLog();
    void BannerSizeCheck();
    void ShowPanel(PanelType panel, bool shown);
    void SetButtonShown(ButtonType type, bool shown);
    engine::Button* CreateStageButton(int index);

    bool uiOnOff = true;
    bool logActive = false;
    int logSubscription = 0;  // the engine log's id for HandleLog; 0 while not subscribed
    std::string log;
    std::string errorLog;
    std::vector<engine::Handle<engine::Button>> stageSelectButtons;
};
