// The game in a real desktop window on a virtual X display, photographed and driven from
// outside with the X tools: the sea in the window once the boat can be steered, the phone
// frame kept whole and letterboxed in windows of other shapes, the game standing still while
// the window is in the background, and a clear refusal where there is no display at all.

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/render/Renderer.h"
#include "tests/e2e/DesktopSupport.h"

namespace {

namespace fs = std::filesystem;
using desktop::GameProcess;
using desktop::Picture;
using desktop::VirtualDisplay;

// Startup under the sanitizers and a software GL driver on a busy machine: generous.
constexpr double kStartSeconds = 90.0;

fs::path Scratch(const std::string& name) {
    fs::path dir = fs::path(REEL_BINARY_DIR) / "window-tests" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// The game's rectangle in a window picture, in window pixels from the top left.
struct Box {
    int x, y, width, height;
};

double Share(const Picture& picture, const Box& box, bool (*test)(const Picture::Rgb&)) {
    long hits = 0, all = 0;
    for (int y = box.y; y < box.y + box.height; ++y)
        for (int x = box.x; x < box.x + box.width; ++x, ++all)
            if (test(picture.At(x, y))) ++hits;
    return all ? static_cast<double>(hits) / static_cast<double>(all) : 0.0;
}

bool IsNotBlack(const Picture::Rgb& c) {
    return !Picture::IsBlack(c);
}

// Every pixel outside the game's rectangle black, the rectangle's outermost rows and columns
// drawn (the frame reaches them: nothing of it is cut off or shrunk away), and open sea
// over much of it.
void ExpectLetterboxed(const Picture& picture, const Box& game) {
    long barPixelsLit = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const bool inside =
                x >= game.x && x < game.x + game.width && y >= game.y && y < game.y + game.height;
            if (!inside && IsNotBlack(picture.At(x, y))) ++barPixelsLit;
        }
    EXPECT_EQ(barPixelsLit, 0) << "the bars beside the game are black";
    const Box edges[] = {{game.x, game.y, 1, game.height},
                         {game.x + game.width - 1, game.y, 1, game.height},
                         {game.x, game.y, game.width, 1},
                         {game.x, game.y + game.height - 1, game.width, 1}};
    for (const Box& edge : edges)
        EXPECT_GT(Share(picture, edge, IsNotBlack), 0.9)
            << "the game's edge at x " << edge.x << ", y " << edge.y << " is drawn";
    EXPECT_GT(Share(picture, game, Picture::IsSea), 0.4) << "the game in the window shows the sea";
}

void Keep(const Picture& picture, const fs::path& path) {
    std::string error;
    EXPECT_TRUE(engine::WritePng(path.string(), picture.width, picture.height, picture.rgba, &error))
        << error;
}

// "Paused: ... (game time 12.345 s, frame 678)" and the like: the clock in a pause or resume line.
struct LoggedClock {
    double time = -1;
    long frame = -1;
};
LoggedClock ClockOf(const std::string& line) {
    LoggedClock clock;
    const size_t time = line.find("game time "), frame = line.find(", frame ");
    if (time == std::string::npos || frame == std::string::npos) return clock;
    clock.time = std::strtod(line.c_str() + time + 10, nullptr);
    clock.frame = std::strtol(line.c_str() + frame + 8, nullptr, 10);
    return clock;
}

// The root window's id in what `xwininfo -root` prints ("xwininfo: Window id: 0x1e5 (the root window)").
std::string RootWindowId(const std::string& info) {
    const size_t at = info.find("Window id: ");
    if (at == std::string::npos) return {};
    const size_t start = at + 11, end = info.find(' ', start);
    return info.substr(start, end - start);
}

}  // namespace

TEST(WindowRun, TheWindowShowsTheSeaAndKeepsTheWholeGameLetterboxedWhenResized) {
    fs::path scratch = Scratch("resize");
    VirtualDisplay display(scratch);
    ASSERT_TRUE(display.ok()) << display.error;
    GameProcess game(display, scratch);
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(game.WaitForLogLine("Startup: first playable frame shown", kStartSeconds))
        << game.Log() << game.Errors();
    std::optional<std::string> window = game.Window();
    ASSERT_TRUE(window) << "no window named Reel Harbor";

    // The phone's 720 x 1280 does not fit the 1200-pixel-high screen: the window opens
    // smaller, in the same shape, so the game fills it without bars.
    struct Case {
        int windowWidth, windowHeight;  // 0: as the window opened
        Box game;
        const char* shot;
    };
    const Case cases[] = {
        {0, 0, {0, 0, 621, 1104}, "opened.png"},
        {1280, 720, {437, 0, 405, 720}, "wide-1280x720.png"},    // bars left and right
        {600, 1000, {18, 0, 563, 1000}, "tall-600x1000.png"},    // a shape between: thin bars at the sides
        {640, 1200, {0, 31, 640, 1138}, "taller-640x1200.png"},  // taller than a phone: bars above and below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        if (c.windowWidth) {
            // At the screen's corner, so that the whole window is on the 1920 x 1200 screen.
            ASSERT_TRUE(game.X({"xdotool", "windowmove", "--sync", *window, "0", "0"}));
            ASSERT_TRUE(game.X({"xdotool", "windowsize", "--sync", *window, std::to_string(c.windowWidth),
                                std::to_string(c.windowHeight)}));
            const std::string resized = "Window: " + std::to_string(c.windowWidth) + "x" +
                                        std::to_string(c.windowHeight) + ", game " +
                                        std::to_string(c.game.width) + "x" + std::to_string(c.game.height);
            ASSERT_TRUE(game.WaitForLogLine(resized, 30.0)) << game.Log();
        }
        // The window shows the new shape from the frame after the resize on: wait for it.
        std::optional<Picture> picture;
        std::string error;
        desktop::WaitUntil(
            [&] {
                picture = desktop::Photograph(game, *window, error);
                return picture && picture->width == (c.windowWidth ? c.windowWidth : c.game.width) &&
                       Picture::IsBlack(picture->At(0, picture->height / 2)) == (c.game.x > 0) &&
                       Picture::IsBlack(picture->At(picture->width / 2, 0)) == (c.game.y > 0);
            },
            30.0);
        ASSERT_TRUE(picture) << error;
        Keep(*picture, scratch / c.shot);
        ASSERT_EQ(picture->width, c.windowWidth ? c.windowWidth : c.game.width);
        ASSERT_EQ(picture->height, c.windowHeight ? c.windowHeight : c.game.height);
        ExpectLetterboxed(*picture, c.game);
    }
    EXPECT_EQ(game.Stop(), 0) << game.Errors();
}

TEST(WindowRun, AWindowThatLosesTheFocusStopsTheGameClockAndGoesOnWhereItWasWhenItIsBack) {
    fs::path scratch = Scratch("focus");
    VirtualDisplay display(scratch);
    ASSERT_TRUE(display.ok()) << display.error;
    GameProcess game(display, scratch);
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(game.WaitForLogLine("Startup: first playable frame shown", kStartSeconds))
        << game.Log() << game.Errors();
    std::optional<std::string> window = game.Window();
    ASSERT_TRUE(window);
    std::optional<std::string> rootInfo = game.X({"xwininfo", "-root"});
    ASSERT_TRUE(rootInfo);
    const std::string root = RootWindowId(*rootInfo);
    ASSERT_EQ(root.rfind("0x", 0), 0u) << *rootInfo;
    auto focus = [&](const std::string& target) {
        return game.X({"xdotool", "windowfocus", target}).has_value();
    };

    // Away and back: the clock at the resume is the clock at the pause, though real time went by.
    ASSERT_TRUE(focus(*window));
    ASSERT_TRUE(focus(root));
    std::optional<std::string> paused = game.WaitForLogLine("Paused: the window lost the focus", 30.0);
    ASSERT_TRUE(paused) << game.Log();
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    const size_t afterPause = game.LogLineCount();
    ASSERT_TRUE(focus(*window));
    std::optional<std::string> resumed = game.WaitForLogLine("Resumed", 30.0, afterPause - 1);
    ASSERT_TRUE(resumed) << game.Log();
    const LoggedClock atPause = ClockOf(*paused), atResume = ClockOf(*resumed);
    ASSERT_GE(atPause.time, 0.0) << *paused;
    EXPECT_EQ(atResume.time, atPause.time);
    EXPECT_EQ(atResume.frame, atPause.frame);

    // It plays on from there, and stops again at the next focus loss.
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    const size_t afterResume = game.LogLineCount();
    ASSERT_TRUE(focus(root));
    std::optional<std::string> pausedAgain = game.WaitForLogLine("Paused:", 30.0, afterResume - 1);
    ASSERT_TRUE(pausedAgain) << game.Log();
    const LoggedClock second = ClockOf(*pausedAgain);
    EXPECT_GT(second.time, atResume.time);
    EXPECT_GT(second.frame, atResume.frame);

    // Quit while in the background: the dump's clock is the one the pause noted.
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    ASSERT_EQ(game.Stop(), 0) << game.Errors();
    nlohmann::json dump = nlohmann::json::parse(e2e::ReadFile(scratch / "dump.json"));
    EXPECT_TRUE(dump["clock"]["paused"].get<bool>());
    EXPECT_NEAR(dump["clock"]["time"].get<double>(), second.time, 0.0006);
    EXPECT_EQ(dump["clock"]["frameCount"].get<long>(), second.frame);
    EXPECT_EQ(dump["step"], "InGame");
}

TEST(WindowRun, WithoutADisplayTheGameSaysSoAndPointsToTheHeadlessMode) {
    struct Case {
        const char* name;
        std::vector<std::string> set;
    };
    const Case cases[] = {
        {"no X11 or Wayland display", {}},
        {"a video driver that shows nothing", {"SDL_VIDEODRIVER=offscreen"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path scratch = Scratch("no-display");
        std::vector<std::string> env = desktop::Environment(
            c.set, {"DISPLAY", "WAYLAND_DISPLAY", c.set.empty() ? "SDL_VIDEODRIVER" : ""});
        pid_t pid = desktop::Spawn(
            {std::string(REEL_BINARY_DIR) + "/reelharbor", "--save-dir", (scratch / "save").string(),
             "--assets", REEL_SOURCE_DIR "/assets", "--seconds", "3"},
            env, scratch / "out.txt", scratch / "err.txt");
        ASSERT_NE(pid, 0);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 3);
        const std::string err = e2e::ReadFile(scratch / "err.txt");
        EXPECT_NE(err.find("cannot open the game window"), std::string::npos) << err;
        EXPECT_NE(err.find("--headless"), std::string::npos) << err;
        // It stopped before it began: no save folder was made, nothing was played.
        EXPECT_FALSE(fs::exists(scratch / "save" / "prefs.sqlite3"));
    }
}
