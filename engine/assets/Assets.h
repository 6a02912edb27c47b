#pragma once
// Read access to the streaming-assets folder. Every relative path is resolved inside the
// folder; a path that would leave it ("../x", an absolute path, a symlink pointing out)
// is refused.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {

class Assets {
public:
    static void SetRoot(const std::filesystem::path& root);
    // Where the assets are when nobody says: next to the running binary once installed, the
    // source tree's while developing (the binary two folders down in build/<kind>/), else
    // "assets" in the working folder. Every program of the project (the game, the tools,
    // the benchmarks) finds them this way, from wherever it is run.
    static std::filesystem::path FindDefaultRoot(const char* argv0 = nullptr);
    static const std::filesystem::path& Root();

    // The full path of `relative` inside the folder, or nothing if it would leave it.
    static std::optional<std::filesystem::path> Resolve(const std::string& relative);
    static bool Exists(const std::string& relative);
    // Whole file as bytes; nothing (and `error` filled) when missing, unreadable or outside.
    static std::optional<std::string> ReadBytes(const std::string& relative, std::string* error = nullptr);
    // The bytes of its first `lines` line breaks (CR, LF or a pair of them) and what comes
    // before them, at most twice that many lines: a reader that never looks past a bound
    // reads no more of a huge file than that. The whole file when it has fewer.
    static std::optional<std::string> ReadLeadingLines(const std::string& relative, size_t lines,
                                                       std::string* error = nullptr);
    // The asynchronous form: `done(bytes, error)` is called on the main thread from the next
    // routine step; bytes is empty on failure.
    using FetchCallback = std::function<void(std::optional<std::string> bytes, std::string error)>;
    static void Fetch(const std::string& relative, FetchCallback done);
    // Delivers pending fetches; called by the frame loop.
    static void DeliverFetches();
    static size_t PendingFetches();
};

}  // namespace engine
