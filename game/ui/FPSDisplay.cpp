/*
 * Measures frame time and writes current and average figures into a text strip along the top of
 * the screen. Update smooths the frame time, and LateUpdate adds the smoothed value to the totals
 * and refreshes the strip.
 */
#include "game/ui/FPSDisplay.h"

#include <cstdio>

#include "engine/core/Time.h"
#include "engine/render/Screen.h"

void FPSDisplay::OnEnable() {
    if (engine::Text* t = text.Get()) t->gameObject().SetActive(true);
}

void FPSDisplay::OnDisable() {
    if (engine::Text* t = text.Get()) t->gameObject().SetActive(false);
}

void FPSDisplay::Update() {
    // Moves a tenth of the way to the new frame time: steady 16 ms frames read 1.6, then 3.04 ms,
    // so the first readings show too high a rate.
    deltaTime += (engine::Time::unscaledDeltaTime() - deltaTime) * 0.1f;
}

void FPSDisplay::LateUpdate() {
    if (deltaTime <= 0.0f) return;  // the first frame has no time yet to divide by
    ++time;
    // Averages the rates themselves: 10 and 30 ms give about 67 fps, not the 50 of their mean
    // time.
    totalFPS += 1.0 / deltaTime;
    totalTime += deltaTime * 1000.0;
    engine::Text* t = text.Get();
    if (!t) return;
    // A strip as wide as the screen and a fiftieth of its height, with text of that height.
    const int height = engine::Screen::height() / 50;
    auto& rect = t->rectTransform();
    rect.anchorMin = engine::Vector2(0.0f, 1.0f);
    rect.anchorMax = engine::Vector2(1.0f, 1.0f);
    rect.pivot = engine::Vector2(0.0f, 1.0f);
    rect.anchoredPosition = engine::Vector2(0.0f, 0.0f);
    // The anchors already span the screen's width, so 0 adds nothing to it.
    rect.sizeDelta = engine::Vector2(0.0f, static_cast<float>(height));
    t->fontSize = static_cast<float>(height);
    t->color = engine::Color(0.0f, 0.0f, 0.5f, 1.0f);
    t->text = Label();
}

std::string FPSDisplay::Label() const {
    const double ms = deltaTime * 1000.0;
    const double fps = deltaTime > 0.0f ? 1.0 / deltaTime : 0.0;
    const double avgMs = time > 0 ? totalTime / time : 0.0;
    const double avgFps = time > 0 ? totalFPS / time : 0.0;
    char buffer[96];
    std::snprintf(buffer, sizeof(buffer), "%.1f ms (%.0f fps)\nAvg %.1f ms (%.0f fps)", ms, fps, avgMs,
                  avgFps);
    return buffer;
}
