/*
 * Maps relative names to files under one process-wide root folder and reads them whole or up to a
 * number of lines. Existence checks and reads go through the same path check, which refuses names
 * that lead out of the root. Queued fetches wait in the shared state until a delivery call reads
 * them and runs their callbacks, so the root that counts is the one set at delivery.
 */
#include "engine/assets/Assets.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

namespace engine {
namespace fs = std::filesystem;
namespace {

struct AssetsState {
    fs::path root = "assets";
    std::vector<std::pair<std::string, Assets::FetchCallback>> pending;
};

AssetsState& State() {
    static AssetsState state;  // the one assets folder of the process
    return state;
}

}  // namespace

void Assets::SetRoot(const fs::path& root) {
    // The canonical form matters because Resolve compares the root's components with those of a
    // canonical path; the path as given is kept only if this fails.
    std::error_code ec;
    fs::path canonical = fs::weakly_canonical(root, ec);
    State().root = ec ? root : canonical;
}

fs::path Assets::FindDefaultRoot(const char* argv0) {
    std::error_code ec;
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    if (ec && argv0) exe = fs::absolute(argv0, ec);
    // A candidate counts only if it holds a Table directory. For /opt/x/build/bin/app the order is
    // /opt/x/build/bin/assets, /opt/x/assets, then assets in the working directory.
    for (const fs::path& candidate :
         {exe.parent_path() / "assets", exe.parent_path() / ".." / ".." / "assets",
          fs::current_path(ec) / "assets"})
        if (fs::is_directory(candidate / "Table", ec)) return fs::weakly_canonical(candidate, ec);
    return "assets";
}

const fs::path& Assets::Root() {
    return State().root;
}

std::optional<fs::path> Assets::Resolve(const std::string& relative) {
    fs::path rel(relative);
    if (relative.empty() || rel.is_absolute()) return std::nullopt;
    std::error_code ec;
    // Resolves ".." and symlinks before the prefix test, yet accepts a missing file, so a bad name
    // inside the root fails later, on opening. With root /g/assets, "../x" becomes /g/x and is
    // refused at the component "assets".
    fs::path full = fs::weakly_canonical(State().root / rel, ec);
    if (ec) return std::nullopt;
    // Inside the root means the root is a prefix of the resolved path, component by component.
    auto rootIt = State().root.begin();
    auto fullIt = full.begin();
    for (; rootIt != State().root.end(); ++rootIt, ++fullIt) {
        if (rootIt->empty()) continue;
        if (fullIt == full.end() || *fullIt != *rootIt) return std::nullopt;
    }
    return full;
}

bool Assets::Exists(const std::string& relative) {
    auto path = Resolve(relative);
    std::error_code ec;
    return path && fs::is_regular_file(*path, ec);
}

std::optional<std::string> Assets::ReadBytes(const std::string& relative, std::string* error) {
    auto path = Resolve(relative);
    if (!path) {
        if (error) *error = "path \"" + relative + "\" is outside the assets folder";
        return std::nullopt;
    }
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open \"" + path->string() + "\"";
        return std::nullopt;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // Tests the file stream, not the buffer: an empty file sets the buffer's failbit but still
    // yields an empty string.
    if (in.bad()) {
        if (error) *error = "cannot read \"" + path->string() + "\"";
        return std::nullopt;
    }
    return buffer.str();
}

std::optional<std::string> Assets::ReadLeadingLines(const std::string& relative, size_t lines,
                                                    std::string* error) {
    auto path = Resolve(relative);
    if (!path) {
        if (error) *error = "path \"" + relative + "\" is outside the assets folder";
        return std::nullopt;
    }
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open \"" + path->string() + "\"";
        return std::nullopt;
    }
    // Every line break holds a CR or an LF and at most one of each, so once either has been
    // seen `lines` times there are at least `lines` breaks, and at most twice as many.
    std::string bytes;
    size_t carriageReturns = 0, lineFeeds = 0;
    char chunk[1 << 16];
    while (in) {
        in.read(chunk, sizeof chunk);
        // The last read usually falls short and fails the stream, but its bytes still count.
        const auto got = static_cast<size_t>(in.gcount());
        for (size_t i = 0; i < got; ++i) {
            if (chunk[i] == '\r') ++carriageReturns;
            if (chunk[i] == '\n') ++lineFeeds;
            if (std::max(carriageReturns, lineFeeds) >= lines) {
                bytes.append(chunk, i + 1);
                // The other half of a CR LF or LF CR pair belongs to the same break.
                const char pair = chunk[i] == '\r' ? '\n' : '\r';
                // The pair may be split across two chunks, so at a chunk's end the next byte is
                // peeked from the stream.
                const int next = i + 1 < got ? chunk[i + 1] : in.peek();
                if (next == pair) bytes.push_back(pair);
                return bytes;
            }
        }
        bytes.append(chunk, got);
    }
    if (in.bad()) {
        if (error) *error = "cannot read \"" + path->string() + "\"";
        return std::nullopt;
    }
    // Reached when the file ends before the requested count; the result is then the whole file.
    return bytes;
}

void Assets::Fetch(const std::string& relative, FetchCallback done) {
    State().pending.emplace_back(relative, std::move(done));
}

void Assets::DeliverFetches() {
    // Taking the list out first lets a callback call Fetch while this loop runs; the new request
    // waits for the next delivery.
    auto pending = std::move(State().pending);
    State().pending.clear();
    for (auto& [relative, done] : pending) {
        std::string error;
        auto bytes = ReadBytes(relative, &error);
        // A failed read still reaches its callback, with no bytes and the error text.
        if (done) done(std::move(bytes), error);
    }
}

size_t Assets::PendingFetches() {
    return State().pending.size();
}

}  // namespace engine
