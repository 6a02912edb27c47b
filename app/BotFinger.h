#pragma once
// The autopilot's finger: it presses what a player presses, through the same input as a touch
// of the screen. A tap of an element waits until the element stands still (a sliding panel is
// tapped once it has arrived), then puts the finger down on it in one frame, rests it there
// the next and lifts it in the third, so the UI sees a press and a release on one spot (a
// click on whatever lies on top there) and the game's touch listeners see a touch begin, be
// held and end at that point.

#include <string_view>

#include "engine/core/Math.h"
#include "engine/scene/Object.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

class BotFinger {
public:
    static constexpr int FingerId = 0;           // the first finger, as the mouse and a script's touches are
    static constexpr int MostAimingFrames = 60;  // an element that keeps moving longer is not tapped

    // Taps the centre of the named element (the element a script's tap of that name presses);
    // false, with the finger left up, when no active element has that name or a finger there
    // would land on something else (another screen over it, or scrolled out of its view).
    bool TapNamed(std::string_view name);
    // The same among `root` and what lies under it (the open popup's own buttons).
    bool TapNamed(engine::Transform& root, std::string_view name);
    // Taps the centre of that element (a marker that follows a world object has no name of
    // its own); false when it is no UI element or cannot be reached.
    bool TapOn(engine::Transform& element);
    // An element of a scroll view that a finger cannot reach (scrolled out of view, or under
    // the banner at the view's edge): drags the view so it comes towards the view's middle, as
    // a player scrolls a list. False when it lies in no scroll view or is in the middle already.
    bool BringIntoView(engine::Transform& element);
    // Whether TapNamed would tap it now.
    bool CanTap(std::string_view name) const;
    // Taps a point of the screen, in pixels from the bottom left.
    void TapAt(const engine::Vector2& screenPoint);
    // Goes on with the tap in progress (aims, rests the finger, lifts it); true while there is
    // one, and the frame is the tap's.
    bool FinishTap();
    bool IsBusy() const { return aiming || framesLeft > 0; }

private:
    bool TapElement(const engine::RectTransform* element);
    void PutDown(const engine::Vector2& screenPoint);

    engine::Handle<engine::RectTransform> target;  // the element being aimed at
    bool aiming = false;
    int aimingFrames = 0;
    engine::Vector2 at{0.0f};
    int framesLeft = 0;  // of the touch in progress
    // A drag in progress: from `at` to `dragTo`, moved over its frames, then held still a moment
    // (so the list does not glide on) before the finger is lifted.
    engine::Vector2 dragFrom{0.0f}, dragTo{0.0f};
    int dragFrame = 0;  // frames of the drag done; 0: no drag
};
