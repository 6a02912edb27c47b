/*
 * Sends each message to memory, standard error, an optional file and then the subscribers, all
 * through Write. One process-wide state holds the sinks, the stored lines and the per-key counts.
 * WriteOnce sits in front of Write and lets only a key's first message through, until ForgetOnce
 * clears the counts.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <map>
#include <utility>

namespace engine {
namespace {

struct LogState {
    std::FILE* file = nullptr;
    bool echo = true;
    std::vector<std::string> lines;
    std::vector<std::pair<int, Log::Listener>> listeners;
    int nextListenerId = 1;
    // True while Write is calling listeners; it stops a message logged by a listener from starting
    // another round.
    bool notifying = false;
    // The transparent comparator lets a string_view be looked up without building a string.
    std::map<std::string, int, std::less<>> onceCounts;  // WriteOnce keys since the Engine was made
};

LogState& State() {
    static LogState state;  // the one log sink of the process
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "";
        case LogLevel::Warning:
            return "[warning] ";
        case LogLevel::Error:
            return "[error] ";
    }
    return "";
}

}  // namespace

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    // Keep memory bounded in long runs; tests only look at recent lines.
    if (state.lines.size() > 20000) state.lines.erase(state.lines.begin(), state.lines.begin() + 10000);
    // Stored without the prefix. The trim above fires at 20001 held lines and leaves 10001, so
    // positions in Lines() can shift.
    state.lines.emplace_back(message);
    const char* prefix = Prefix(level);
    // The explicit length is needed because a string_view need not end in a null character.
    if (state.echo)
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
    if (state.file) {
        std::fprintf(state.file, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
        // Flushed per line, so what was logged reaches the file even if the process dies soon
        // after.
        std::fflush(state.file);
    }
    if (state.listeners.empty() || state.notifying) return;
    state.notifying = true;
    // A copy, so a subscriber may unsubscribe while it is told.
    const auto listeners = state.listeners;
    // A listener removed during this round still gets the current message, since the copy holds
    // it.
    for (const auto& [id, listener] : listeners) listener(message, {}, level);
    state.notifying = false;
}

int Log::Subscribe(Listener listener) {
    LogState& state = State();
    // Ids only count up, so an old id never removes a later subscriber.
    const int id = state.nextListenerId++;
    state.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::Unsubscribe(int id) {
    auto& listeners = State().listeners;
    std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
}

void Log::WriteOnce(LogLevel level, std::string_view key, std::string_view message) {
    auto& counts = State().onceCounts;
    auto it = counts.find(key);
    if (it == counts.end()) it = counts.emplace(std::string(key), 0).first;
    // The count rises before Write runs. Three calls with one key write one line and make
    // OnceCount 3, even if their messages differ.
    if (it->second++ == 0) Write(level, message);
}

int Log::OnceCount(std::string_view key) {
    const auto& counts = State().onceCounts;
    auto it = counts.find(key);
    return it == counts.end() ? 0 : it->second;
}

void Log::ForgetOnce() {
    State().onceCounts.clear();
}

bool Log::OpenFile(const std::filesystem::path& path) {
    // The previous file is closed first, so a failed open leaves no log file while memory and echo
    // go on.
    CloseFile();
    State().file = std::fopen(path.c_str(), "a");
    return State().file != nullptr;
}

void Log::CloseFile() {
    if (State().file) std::fclose(State().file);
    // Cleared so that Write skips the file and a second close does nothing.
    State().file = nullptr;
}

void Log::SetEchoToStderr(bool echo) {
    State().echo = echo;
}

const std::vector<std::string>& Log::Lines() {
    // This is the live list, not a copy: a later Write or ClearLines changes it under the caller.
    return State().lines;
}
void Log::ClearLines() {
    State().lines.clear();
}

bool Log::Contains(std::string_view fragment) {
    // Searches only the lines still held, so a level prefix or a trimmed line is not found.
    for (const std::string& line : State().lines)
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine
