#pragma once
// A notice with a short animation (a pop in, a hold, a fade out), such as "Not enough
// money". Play restarts the animation from its start, also while it is playing; the
// notice hides itself when the animation is over.

#include <vector>

#include "engine/scene/Scene.h"
#include "game/ui/Tween.h"

class UINotice : public engine::Component {
public:
    // Scene-set: the tweens of the animation; the longest one ends it.
    std::vector<engine::Handle<Tween>> tweens;

    void Play();
    void Stop();
    bool IsPlaying() const { return playing; }
    // Seconds since the animation last started.
    float Elapsed() const;

private:
    void OnTweenEnded();
    bool playing = false;
    float startedAt = 0.0f;
    int running = 0;  // tweens of the current play that have not ended
};
