/*
 * Reads timed commands from a text and plays them frame by frame. Parse checks each line and fills
 * a list in time order; Step, called once a frame, starts the lines that have come due. One-shot
 * commands go straight to the host, while lasting ones become holds that are applied again each
 * frame until their end time. Keys and the finger go to engine::Input, the stick to the host.
 * Touch and drag points are checked only while parsing, so the screen size has to be set before
 * that.
 */
#include "app/Script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Times, durations, directions and places: finite and no larger than a run can use
// ("nan" would never compare as due and block every later line).
constexpr float MaxScriptNumber = 1e7f;

// The number must fill the whole word: for "1.5s" from_chars stops at the "s" and the word is
// refused, as is "+1", since from_chars takes no plus sign. On false, out may already have been
// overwritten.
bool ToFloat(const std::string& text, float& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out) && std::fabs(out) <= MaxScriptNumber;
}

// A teleport stays within reach of the stages (they lie within a few hundred units).
constexpr float MaxTeleport = 10000.0f;

// Splits at white space, which also drops the carriage return of a line ending in CR LF. A name
// with a space in it becomes two words, so the commands that take one name refuse it.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string word;
    while (in >> word) words.push_back(word);
    return words;
}

constexpr int kScriptFinger = 0;  // the script's touches are the first finger, like the mouse

}  // namespace

// Folders are turned away first because on some systems a stream opens one without complaint and
// then reads nothing, which would pass as an empty script. An empty file is accepted and gives no
// commands.
bool Script::Load(const std::string& path, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = "script '" + path + "' is a folder, not a file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read script '" + path + "'";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path, error);
}

bool Script::Parse(const std::string& text, const std::string& name, std::string& error) {
    fileName = name;
    commands.clear();
    std::istringstream in(text);
    std::string line;
    int number = 0;
    float lastTime = 0.0f;
    // The far edges are outside: on a screen 720 wide, x = 719.5 passes and x = 720 does not.
    auto onScreen = [this](float x, float y) {
        return screenWidth <= 0 || (x >= 0 && y >= 0 && x < static_cast<float>(screenWidth) &&
                                    y < static_cast<float>(screenHeight));
    };
    const std::string screen = std::to_string(screenWidth) + "x" + std::to_string(screenHeight);
    while (std::getline(in, line)) {
        ++number;
        // Cuts at the first "#" even inside a word, so no name can contain one. The line was
        // counted before this, so errors keep the numbering of the file.
        if (size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::vector<std::string> w = Words(line);
        if (w.empty()) continue;
        auto fail = [&](const std::string& why) {
            error = name + ":" + std::to_string(number) + ": " + why;
            return false;
        };
        ScriptCommand c;
        c.line = number;
        if (!ToFloat(w[0], c.time) || c.time < 0)
            return fail("a line starts with the time in seconds, not '" + w[0] + "'");
        // Lines run in the order written, so their times may not go back.
        if (c.time < lastTime)
            return fail("the time " + w[0] +
                        " comes before the time of an earlier line; lines go in time order");
        // Equal times are allowed; two lines at 2.0 start in the same Step, in written order.
        lastTime = c.time;
        if (w.size() < 2) return fail("missing command after the time");
        const std::string& verb = w[1];
        // The count leaves out the time and the verb: stick passes 3 and so needs 5 words. It must
        // equal the length of the list, which is what indexes the words.
        auto numbers = [&](size_t count, std::initializer_list<float*> into) {
            if (w.size() != 2 + count) return false;
            size_t i = 2;
            for (float* f : into)
                if (!ToFloat(w[i++], *f)) return false;
            return true;
        };
        if (verb == "stick") {
            c.kind = ScriptCommand::Kind::Stick;
            if (!numbers(3, {&c.a, &c.b, &c.duration}) || c.duration < 0 || std::fabs(c.a) > 1 ||
                std::fabs(c.b) > 1)
                return fail("stick takes DX DY SECONDS with DX, DY in [-1, 1]");
        } else if (verb == "key") {
            c.kind = ScriptCommand::Kind::Key;
            if (w.size() != 4 || !engine::Input::ParseKey(w[2], c.key) || !ToFloat(w[3], c.duration) ||
                c.duration < 0)
                return fail(
                    "key takes a key name (W, A, S, D, Up, Down, Left, Right, Space, Escape, Enter) and "
                    "SECONDS");
        } else if (verb == "tap") {
            c.kind = ScriptCommand::Kind::Tap;
            if (w.size() != 3) return fail("tap takes the name of one UI element");
            // Only the name is kept; the element is looked up when the line comes due.
            c.text = w[2];
        } else if (verb == "touch") {
            c.kind = ScriptCommand::Kind::Touch;
            // A touch of 0 seconds would be over in the Step that starts it and never put the
            // finger down, so it is refused, while stick and key accept 0.
            if (!numbers(3, {&c.a, &c.b, &c.duration}) || c.duration <= 0)
                return fail("touch takes X Y SECONDS, the seconds above 0");
            if (!onScreen(c.a, c.b)) return fail("touch at a point off the " + screen + " screen");
        } else if (verb == "drag") {
            c.kind = ScriptCommand::Kind::Drag;
            if (!numbers(5, {&c.a, &c.b, &c.c, &c.d, &c.duration}) || c.duration <= 0)
                return fail("drag takes X0 Y0 X1 Y1 SECONDS");
            if (!onScreen(c.a, c.b) || !onScreen(c.c, c.d)) return fail("drag off the " + screen + " screen");
        } else if (verb == "teleport") {
            c.kind = ScriptCommand::Kind::Teleport;
            if (!numbers(2, {&c.a, &c.b}) || std::fabs(c.a) > MaxTeleport || std::fabs(c.b) > MaxTeleport)
                return fail("teleport takes X Z, each between -10000 and 10000");
        } else if (verb == "popup") {
            c.kind = ScriptCommand::Kind::Popup;
            if (w.size() != 3) return fail("popup takes a popup type name");
            c.text = w[2];
        } else if (verb == "screenshot") {
            c.kind = ScriptCommand::Kind::Screenshot;
            if (w.size() != 3) return fail("screenshot takes a file name");
            c.text = w[2];
        } else if (verb == "quit") {
            c.kind = ScriptCommand::Kind::Quit;
            if (w.size() != 2) return fail("quit takes nothing");
        } else {
            return fail("unknown command '" + verb + "'");
        }
        commands.push_back(c);
    }
    next = 0;
    return true;
}

// Waits for the holds as well: with "1.0 key W 1.5" as the last line, the list is used up at 1.0,
// but this turns true only after a Step at about 2.5 has released the key.
bool Script::Finished() const {
    return next >= commands.size() && holds.empty();
}

// First starts what is due, then applies all holds, so a new hold already acts in its first frame.
// A failing command returns before the holds are applied, and next is already past it, so it is
// not tried again.
bool Script::Step(float now, ScriptHost& host, std::string& error) {
    auto fail = [&](const ScriptCommand& c, const std::string& why) {
        error = fileName + ":" + std::to_string(c.line) + ": " + why;
        return false;
    };
    // The small slack lets a clock that rounding left at 0.9999999 start a line at 1.0. After a
    // long frame several lines may start together.
    while (next < commands.size() && commands[next].time <= now + 1e-6f) {
        const ScriptCommand& c = commands[next++];
        std::string why;
        switch (c.kind) {
            case ScriptCommand::Kind::Stick:
            case ScriptCommand::Kind::Key:
            case ScriptCommand::Kind::Touch:
            case ScriptCommand::Kind::Drag:
                // Timed from now and not from the written time, so a late frame does not shorten
                // the input: 0.5 s due at 1.0 but reached at 1.02 ends at 1.52.
                holds.push_back(Hold{c, now, now + c.duration});
                break;
            case ScriptCommand::Kind::Tap: {
                engine::Vector2 center;
                // The point is taken once, at this moment, and the tap goes on as a touch of 0.1 s
                // there, even if the element moves meanwhile.
                if (!host.FindElement(c.text, center, why)) return fail(c, why);
                ScriptCommand touch = c;
                touch.kind = ScriptCommand::Kind::Touch;
                touch.a = center.x;
                touch.b = center.y;
                holds.push_back(Hold{touch, now, now + 0.1f});
                break;
            }
            case ScriptCommand::Kind::Teleport:
                // Asked before Teleport so that a place off the stage sets the bad-line flag,
                // while a Teleport the host refuses does not.
                if (!host.IsOnStage(c.a, c.b)) {
                    failureIsBadLine = true;
                    return fail(c, "teleport to (" + std::to_string(c.a) + ", " + std::to_string(c.b) +
                                       "), off the stage");
                }
                if (!host.Teleport(c.a, c.b, why)) return fail(c, why);
                break;
            case ScriptCommand::Kind::Popup:
                if (!host.OpenPopup(c.text, why)) return fail(c, why);
                break;
            case ScriptCommand::Kind::Screenshot:
                if (!host.Screenshot(c.text, why)) return fail(c, why);
                break;
            case ScriptCommand::Kind::Quit:
                host.Quit();
                break;
        }
    }
    // Held inputs: pressed while their time lasts, released in the frame after.
    bool fingerDown = false;
    // One finger serves every touch, tap and drag. Where two overlap, the hold started later sets
    // the place, and the finger lifts when none is left.
    engine::Vector2 fingerAt(0.0f);
    for (auto it = holds.begin(); it != holds.end();) {
        const ScriptCommand& c = it->command;
        // Must be the same test as the one that erases holds below; a hold dropped without passing
        // through here as over would leave its key or stick pressed.
        bool over = now >= it->end;
        std::string why;
        switch (c.kind) {
            case ScriptCommand::Kind::Stick:
                if (!host.HoldStick(engine::Vector2(c.a, c.b), !over, why)) return fail(c, why);
                break;
            case ScriptCommand::Kind::Key:
                engine::Input::SetKey(c.key, !over);
                break;
            case ScriptCommand::Kind::Touch:
                if (!over) fingerDown = true, fingerAt = engine::Vector2(c.a, c.b);
                break;
            case ScriptCommand::Kind::Drag:
                if (!over) {
                    // Share of the time gone by: a drag from x 100 to 300 over 0.5 s, begun at
                    // 2.6, is at t = 0.5 and x = 200 when now is 2.85.
                    float t = c.duration > 0 ? (now - it->start) / c.duration : 1.0f;
                    t = std::clamp(t, 0.0f, 1.0f);
                    fingerDown = true;
                    fingerAt = engine::Vector2(c.a + (c.c - c.a) * t, c.b + (c.d - c.b) * t);
                }
                break;
            default:
                break;
        }
        ++it;
    }
    // In one pass: erasing one by one would cost the square of the holds ending together.
    std::erase_if(holds, [now](const Hold& hold) { return now >= hold.end; });
    if (fingerDown) lastFingerAt = fingerAt;
    // A lifted finger ends where it last was.
    if (fingerDown || fingerHeld) engine::Input::SetFinger(kScriptFinger, fingerDown, lastFingerAt);
    // Remembered so that the lift is sent once; after that the finger is left alone until the next
    // touch.
    fingerHeld = fingerDown;
    return true;
}
