// The camera's views come from a settings file: a good file replaces them, and a broken one
// is named with its member in the error and leaves every view as it was.

#include <gtest/gtest.h>

#include "game/sea/CameraFollow.h"
#include "tests/game/sea/SeaFixture.h"

namespace {

// Adds a member-by-member comparison of views to the started game that SeaTest provides.
class CameraViews : public SeaTest {
protected:
    // Compares with exact equality, even for floats, because the question is whether a view was
    // left alone, not whether it was computed closely. A member added to CameraView must be added
    // here too, or a change to it goes unnoticed.
    static bool Same(const CameraView& a, const CameraView& b) {
        return a.followSpeed == b.followSpeed && a.rotateSpeed == b.rotateSpeed &&
               a.followSpeed2 == b.followSpeed2 && a.rotateSpeed2 == b.rotateSpeed2 &&
               a.direction == b.direction && a.focusPosition == b.focusPosition;
    }
};

}  // namespace

TEST_F(CameraViews, AGoodFileReplacesTheViewsItNamesAndKeepsTheOthers) {
    ASSERT_TRUE(Start());
    CameraFollow* camera = CameraFollow::instance();
    // This has to be a copy: LoadViews works on this same camera, so a reference would compare the
    // view with itself.
    const CameraView sellBefore = camera->sell;
    WriteAsset(
        "Settings/camera_test.json",
        R"({"ingame": {"followSpeed": 1.25, "direction": [1, 2, 3]}, "fishCameraBackValue": [4, 5, 6]})");
    std::string error;
    ASSERT_TRUE(camera->LoadViews("Settings/camera_test.json", &error)) << error;
    EXPECT_FLOAT_EQ(camera->ingame.followSpeed, 1.25f);
    EXPECT_EQ(camera->ingame.direction, engine::Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(camera->fishCameraBackValue, engine::Vector3(4.0f, 5.0f, 6.0f));
    EXPECT_TRUE(Same(camera->sell, sellBefore));
}

TEST_F(CameraViews, ABrokenFileIsNamedWithItsMemberAndLeavesEveryViewAsItWas) {
    struct Case {
        const char* text;
        const char* named;  // in the error after the file's name
    };
    // The fourth and last cases put a valid followSpeed of 9 ahead of the broken member. A loader
    // that stored values as it read them would leave ingame at 9 and fail the comparison below, so
    // the whole file must be checked before anything is kept.
    const Case cases[] = {
        {"[1, 2]", "not a JSON object"},
        {"{\"ingame\": {\"followSpeed\": 1", "not a JSON object"},
        {R"({"ingame": 3})", "ingame: not an object"},
        {R"({"ingame": {"followSpeed": 9}, "sell": {"rotateSpeed": "fast"}})", "sell: \"rotateSpeed\""},
        {R"({"upgrade": {"direction": [1, 2]}})", "upgrade: \"direction\""},
        {R"({"ingame": {"followSpeed": 9}, "fishCameraFocusValue": [0, "up", 0]})",
         "\"fishCameraFocusValue\""},
    };
    ASSERT_TRUE(Start());
    CameraFollow* camera = CameraFollow::instance();
    const CameraView ingameBefore = camera->ingame, sellBefore = camera->sell,
                     upgradeBefore = camera->upgrade;
    const engine::Vector3 focusBefore = camera->fishCameraFocusValue;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case overwrites the same path, so LoadViews has to read the file anew on every
        // call.
        WriteAsset("Settings/camera_test.json", c.text);
        std::string error;
        EXPECT_FALSE(camera->LoadViews("Settings/camera_test.json", &error));
        EXPECT_NE(error.find("Settings/camera_test.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
        EXPECT_TRUE(Same(camera->ingame, ingameBefore));
        EXPECT_TRUE(Same(camera->sell, sellBefore));
        EXPECT_TRUE(Same(camera->upgrade, upgradeBefore));
        EXPECT_EQ(camera->fishCameraFocusValue, focusBefore);
    }
}
