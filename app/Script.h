#pragma once
// Timed input for headless runs and tests. One command a line, "#" starts a comment,
// each line begins with the game time in seconds at which it runs:
//   0.5 stick 0 1 2.0     hold the joystick at direction (0, 1) for 2 s
//   1.0 key W 1.5         hold a key for 1.5 s
//   2.0 tap MissionButton tap the UI element with that name
//   2.5 touch 360 640 0.2 press the screen at pixel (360, 640) for 0.2 s
//   2.6 drag 100 100 300 100 0.5   press at the first point and move to the second
//   3.0 teleport 10 -25   test hook: put the player boat at x, z
//   3.5 popup Mission     test hook: open a popup by its type name
//   4.0 screenshot a.png  render this frame to a PNG
//   6.0 quit

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

// What a script needs from the game; the game answers false (with a reason) for what it cannot do.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    virtual bool HoldStick(engine::Vector2 direction, bool held, std::string& error) = 0;
    virtual bool FindElement(const std::string& name, engine::Vector2& screenCenter, std::string& error) = 0;
    virtual bool Teleport(float x, float z, std::string& error) = 0;
    // Whether (x, z) lies on the stage being played; only the game knows its stage, so a
    // teleport off it is found when its line comes due.
    virtual bool IsOnStage(float /*x*/, float /*z*/) const { return true; }
    virtual bool OpenPopup(const std::string& popupTypeName, std::string& error) = 0;
    virtual bool Screenshot(const std::string& path, std::string& error) = 0;
    virtual void Quit() = 0;
};

struct ScriptCommand {
    enum class Kind { Stick, Key, Tap, Touch, Drag, Teleport, Popup, Screenshot, Quit };
    int line = 0;
    float time = 0;
    Kind kind = Kind::Quit;
    float a = 0, b = 0, c = 0, d = 0, duration = 0;
    engine::Key key = engine::Key::W;
    std::string text;
};

class Script {
public:
    // Parses the whole text; false with `error` naming the first bad line.
    bool Parse(const std::string& text, const std::string& fileName, std::string& error);
    bool Load(const std::string& path, std::string& error);
    // The screen a touch or drag must lie on, in pixels; unset, any place is taken.
    void SetScreenSize(int width, int height) {
        screenWidth = width;
        screenHeight = height;
    }

    // Runs what is due at game time `now` and keeps held inputs pressed. False with `error`
    // when a command could not be carried out.
    bool Step(float now, ScriptHost& host, std::string& error);
    bool Finished() const;
    // The last failed Step met a line that no game could carry out (a teleport off the
    // stage): a bad script, like one refused when it was read.
    bool IsFailureABadLine() const { return failureIsBadLine; }

    const std::vector<ScriptCommand>& Commands() const { return commands; }

private:
    struct Hold {
        ScriptCommand command;
        float start = 0;
        float end = 0;
    };
    std::vector<ScriptCommand> commands;
    size_t next = 0;
    std::vector<Hold> holds;
    bool fingerHeld = false;
    engine::Vector2 lastFingerAt{0.0f};
    std::string fileName;
    bool failureIsBadLine = false;          // written by Step when it fails
    int screenWidth = 0, screenHeight = 0;  // set by SetScreenSize; 0: not checked
};
