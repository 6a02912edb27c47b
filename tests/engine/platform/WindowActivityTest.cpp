// When a desktop window counts as sent to the background, and when it is back in front.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/WindowActivity.h"

using engine::WindowActivity;
using Change = WindowActivity::Change;

TEST(WindowActivity, ANewWindowIsInFrontEvenIfNobodyEverTellsItItHasTheFocus) {
    WindowActivity activity;
    EXPECT_FALSE(activity.IsInBackground());
    EXPECT_STREQ(activity.Reason(), "");
}

TEST(WindowActivity, TheWindowIsInTheBackgroundWhileItLacksTheFocusIsMinimisedOrIsHidden) {
    // One change with what must hold right after it; moved is the expected result of Apply, so it
    // is false when a change leaves the window on the same side.
    struct Step {
        Change change;
        bool moved;  // into or out of the background
        bool inBackground;
        const char* reason;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // Lost focus, minimised and hidden are separate causes, and the window is back only when none
    // is left. Gaining the focus does not undo minimising. When focus loss and minimising hold
    // together, minimising is the reason given, and the focus reason returns after the restore.
    const Case cases[] = {
        {"focus lost and found",
         {{Change::FocusLost, true, true, "the window lost the focus"},
          {Change::FocusLost, false, true, "the window lost the focus"},
          {Change::FocusGained, true, false, ""}}},
        {"minimised, then given the focus while still minimised, then restored",
         {{Change::Minimized, true, true, "the window is minimised"},
          {Change::FocusGained, false, true, "the window is minimised"},
          {Change::Restored, true, false, ""}}},
        {"minimised after losing the focus: back only with both",
         {{Change::FocusLost, true, true, "the window lost the focus"},
          {Change::Minimized, false, true, "the window is minimised"},
          {Change::Restored, false, true, "the window lost the focus"},
          {Change::FocusGained, true, false, ""}}},
        {"hidden and shown",
         {{Change::Hidden, true, true, "the window is hidden"}, {Change::Shown, true, false, ""}}},
        {"a restore of a window that was never minimised changes nothing",
         {{Change::Restored, false, false, ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from a fresh window, so no cause is carried over from the case before.
        WindowActivity activity;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            // Counted from 1, so a failure names the step as it is read in the table.
            SCOPED_TRACE("step " + std::to_string(i + 1));
            const Step& step = c.steps[i];
            // Apply has to run first: the two checks below read the state it leaves behind.
            EXPECT_EQ(activity.Apply(step.change), step.moved);
            EXPECT_EQ(activity.IsInBackground(), step.inBackground);
            EXPECT_STREQ(activity.Reason(), step.reason);
        }
    }
}
