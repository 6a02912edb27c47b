#pragma once
// The real binary in a real window: a private virtual X display (Xvfb) per test, the game
// started on it as a child process, X tools (xdotool, xwd) that resize, focus and
// photograph the window from outside, and the window's pixels read back from xwd's dump.
//
// Sections: running commands, the virtual display, the game process, window pictures.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/E2eSupport.h"

extern char** environ;

namespace desktop {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// ---- Running commands ----

// The full path of a program on PATH, or empty.
inline std::string FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        fs::path candidate = fs::path(dirs.substr(start, end - start)) / name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
        start = end + 1;
    }
    return {};
}

// The environment of this process with `set` applied ("NAME=value") and `unset` removed.
inline std::vector<std::string> Environment(const std::vector<std::string>& set,
                                            const std::vector<std::string>& unset = {}) {
    std::vector<std::string> result;
    auto overridden = [&](const std::string& entry) {
        std::string name = entry.substr(0, entry.find('='));
        for (const std::string& s : set)
            if (s.substr(0, s.find('=')) == name) return true;
        for (const std::string& u : unset)
            if (u == name) return true;
        return false;
    };
    for (char** e = environ; *e; ++e)
        if (!overridden(*e)) result.push_back(*e);
    result.insert(result.end(), set.begin(), set.end());
    return result;
}

// Starts `argv` with that environment, output to the given files; 0 on failure.
inline pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                   const fs::path& out, const fs::path& err, int keepFd = -1) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (keepFd >= 0) posix_spawn_file_actions_adddup2(&actions, keepFd, 3);
    std::vector<char*> args, envs;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : env) envs.push_back(const_cast<char*>(e.c_str()));
    envs.push_back(nullptr);
    pid_t pid = 0;
    int status = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, args.data(), envs.data());
    posix_spawn_file_actions_destroy(&actions);
    return status == 0 ? pid : 0;
}

// Runs a command to its end; its standard output, or nothing when it failed.
inline std::optional<std::string> Capture(const std::vector<std::string>& argv,
                                          const std::vector<std::string>& env, const fs::path& scratch) {
    fs::path out = scratch / "command-out.txt", err = scratch / "command-err.txt";
    pid_t pid = Spawn(argv, env, out, err);
    if (!pid) return std::nullopt;
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return e2e::ReadFile(out);
}

// Asks `done` every 50 ms until it says yes or `seconds` of real time have passed.
inline bool WaitUntil(const std::function<bool()>& done, double seconds) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return done();
}

// ---- The virtual display ----

// A private Xvfb screen; it picks a free display number itself (-displayfd), so tests
// running side by side, and other builds on the machine, never share one.
class VirtualDisplay {
public:
    VirtualDisplay(const fs::path& scratch, int width = 1920, int height = 1200) {
        std::string xvfb = FindProgram("Xvfb");
        if (xvfb.empty()) {
            error = "Xvfb is not installed (./reel test installs the xvfb package)";
            return;
        }
        int fds[2];
        if (pipe(fds) != 0) {
            error = "no pipe for Xvfb";
            return;
        }
        pid = Spawn(
            {xvfb, "-displayfd", "3", "-screen", "0",
             std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten", "tcp", "-noreset"},
            Environment({}), scratch / "xvfb-out.txt", scratch / "xvfb-err.txt", fds[1]);
        close(fds[1]);
        std::string number;
        char c = 0;
        while (pid && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (!pid || number.empty()) {
            error = "Xvfb did not start: " + e2e::ReadFile(scratch / "xvfb-err.txt");
            return;
        }
        name = ":" + number;
    }
    ~VirtualDisplay() {
        if (!pid) return;
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool ok() const { return !name.empty(); }
    std::string name;   // ":N"
    std::string error;  // why it is not running

private:
    pid_t pid = 0;
};

// ---- The game process ----

class GameProcess {
public:
    // The release-like binary of this build in a window on `display`, with a fresh save folder.
    GameProcess(const VirtualDisplay& display, const fs::path& scratch,
                const std::vector<std::string>& extra = {})
        : scratch(scratch), display(display.name) {
        fs::create_directories(scratch / "save");
        std::vector<std::string> argv = {std::string(REEL_BINARY_DIR) + "/reelharbor",
                                         "--save-dir",
                                         (scratch / "save").string(),
                                         "--assets",
                                         REEL_SOURCE_DIR "/assets",
                                         "--dump-state",
                                         (scratch / "dump.json").string()};
        argv.insert(argv.end(), extra.begin(), extra.end());
        // The test run sets the off-screen driver for everything else; a window needs X11.
        // The desktop's message bus library, which SDL opens for a window, keeps one buffer
        // to the end of the process: not the game's leak.
        std::ofstream(scratch / "leaks.supp") << "leak:libdbus-1.so\n";
        pid = Spawn(argv,
                    Environment({"DISPLAY=" + display.name, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                                 "LSAN_OPTIONS=suppressions=" + (scratch / "leaks.supp").string()}),
                    scratch / "game-out.txt", scratch / "game-err.txt");
    }
    ~GameProcess() {
        if (pid) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool started() const { return pid != 0; }
    std::string Log() const { return e2e::ReadFile(scratch / "save" / "log.txt"); }
    // The first log line that begins with `prefix` at or after line `from`.
    std::optional<std::string> LogLine(const std::string& prefix, size_t from = 0) const {
        std::vector<std::string> lines = e2e::Lines(Log());
        for (size_t i = from; i < lines.size(); ++i)
            if (lines[i].rfind(prefix, 0) == 0) return lines[i];
        return std::nullopt;
    }
    size_t LogLineCount() const { return e2e::Lines(Log()).size(); }
    std::optional<std::string> WaitForLogLine(const std::string& prefix, double seconds,
                                              size_t from = 0) const {
        std::optional<std::string> line;
        WaitUntil([&] { return (line = LogLine(prefix, from)).has_value(); }, seconds);
        return line;
    }
    // Quits the way closing the window does; the exit status, or -1.
    int Stop() {
        if (!pid) return -1;
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
        pid = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Errors() const { return e2e::ReadFile(scratch / "game-err.txt"); }

    // xdotool and the other X tools, run on the game's display.
    std::optional<std::string> X(std::vector<std::string> argv) const {
        argv[0] = FindProgram(argv[0]);
        if (argv[0].empty()) return std::nullopt;
        return Capture(argv, Environment({"DISPLAY=" + display}), scratch);
    }
    // The game's window id, once it has been mapped.
    std::optional<std::string> Window() const {
        std::optional<std::string> found;
        WaitUntil(
            [&] {
                found = X({"xdotool", "search", "--onlyvisible", "--name", "^Reel Harbor$"});
                return found && !found->empty();
            },
            30.0);
        if (!found || found->empty()) return std::nullopt;
        return found->substr(0, found->find('\n'));
    }

    fs::path scratch;

private:
    std::string display;
    pid_t pid = 0;
};

// ---- Window pictures ----

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // top row first
    struct Rgb {
        int r, g, b;
    };
    Rgb At(int x, int y) const {
        const uint8_t* p =
            &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
        return {p[0], p[1], p[2]};
    }
    static bool IsBlack(const Rgb& c) { return c.r < 8 && c.g < 8 && c.b < 8; }
    // Open water in daylight: a bright, saturated blue, far brighter than the loading screen's
    // deep-sea gradient (blue at most 184) or the navy of the UI's panels.
    static bool IsSea(const Rgb& c) { return c.b > 220 && c.r < 80 && c.g > 70; }
};

inline uint32_t BigEndian32(const std::string& bytes, size_t at) {
    return (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) << 24) |
           (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 8) |
           static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3]));
}

// Reads a 24-bit TrueColor window dump of xwd (the only kind Xvfb -screen WxHx24 gives).
inline std::optional<Picture> ReadXwd(const std::string& bytes, std::string& error) {
    if (bytes.size() < 100) {
        error = "the window dump is too short";
        return std::nullopt;
    }
    const uint32_t headerSize = BigEndian32(bytes, 0), format = BigEndian32(bytes, 8);
    const uint32_t width = BigEndian32(bytes, 16), height = BigEndian32(bytes, 20);
    const uint32_t byteOrder = BigEndian32(bytes, 28), bitsPerPixel = BigEndian32(bytes, 44);
    const uint32_t bytesPerLine = BigEndian32(bytes, 48), redMask = BigEndian32(bytes, 56);
    const uint32_t colors = BigEndian32(bytes, 76);
    if (format != 2 || bitsPerPixel != 32 || redMask != 0xFF0000 || width == 0 || height == 0) {
        error = "the window dump is not 32-bit TrueColor";
        return std::nullopt;
    }
    const size_t pixels = headerSize + static_cast<size_t>(colors) * 12;
    if (bytes.size() < pixels + static_cast<size_t>(bytesPerLine) * height) {
        error = "the window dump is cut short";
        return std::nullopt;
    }
    Picture picture;
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    picture.rgba.resize(static_cast<size_t>(width) * height * 4);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            const size_t at = pixels + static_cast<size_t>(y) * bytesPerLine + static_cast<size_t>(x) * 4;
            uint32_t value = 0;
            for (int i = 0; i < 4; ++i) {
                const uint32_t byte = static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
                value |= byteOrder == 0 ? byte << (8 * i) : byte << (8 * (3 - i));
            }
            uint8_t* out = &picture.rgba[(static_cast<size_t>(y) * width + x) * 4];
            out[0] = static_cast<uint8_t>(value >> 16);
            out[1] = static_cast<uint8_t>(value >> 8);
            out[2] = static_cast<uint8_t>(value);
            out[3] = 255;
        }
    return picture;
}

// What the X server shows of the game's window right now.
inline std::optional<Picture> Photograph(const GameProcess& game, const std::string& window,
                                         std::string& error) {
    fs::path dump = game.scratch / "window.xwd";
    std::optional<std::string> done =
        game.X({"sh", "-c", "xwd -silent -id " + window + " > '" + dump.string() + "'"});
    if (!done) {
        error = "xwd could not photograph window " + window;
        return std::nullopt;
    }
    return ReadXwd(e2e::ReadFile(dump), error);
}

}  // namespace desktop
