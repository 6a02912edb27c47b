#pragma once
// The frame-rate read-out on the game manager's object, switched by the developer panel:
// the smoothed frame time and rate, and their averages since it was switched on, in a strip
// along the top-left of the screen.

#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"

class FPSDisplay : public engine::Component {
public:
    engine::Handle<engine::Text> text;  // the read-out; given by whoever builds the display

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;  // the drawing pass of the read-out

    // "{ms} ms ({fps} fps)\nAvg {avg ms} ms ({avg fps} fps)".
    std::string Label() const;
    float DeltaTime() const { return deltaTime; }
    int Frames() const { return time; }

private:
    float deltaTime = 0.0f;  // smoothed unscaled frame time
    double totalFPS = 0.0;
    double totalTime = 0.0;  // milliseconds
    int time = 0;            // frames drawn
};
