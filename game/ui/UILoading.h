#pragma once
// The loading screen: the game's name over the sea and a bar that follows the load chain.
// If start-up stops on bad data, or a save fails, it shows the reason instead of the bar.

#include <cstdint>
#include <vector>

#include "game/ui/UIRoot.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class UILoading : public UIRoot {
public:
    void Initialize() override {}
    void OnEnter(const UIParameters&) override {}
    void OnExit() override {}

    // Builds the screen's widgets under its own object.
    void Build();
    void Update() override;

    float ShownProgress() const { return shownProgress; }

    // The screen as it first appears (empty bar, "Loading..."), painted in software for the
    // splash window that stands in while the GL driver loads: width x height RGBA8 pixels.
    static std::vector<uint8_t> PaintSplash(int width, int height);

private:
    engine::Handle<engine::Image> barFill;
    engine::Handle<engine::Text> status;
    engine::Handle<engine::GameObject> errorPanel;
    engine::Handle<engine::Text> errorHeading;
    engine::Handle<engine::Text> errorText;
    float shownProgress = 0.0f;
};
