#pragma once
// The engine log: one line per message, to standard error and to the log file.
// Tests read the recent lines back through Lines().

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // For a call that can repeat every frame: writes `message` only the first time `key`
    // comes since the Engine was made, and counts every time it comes.
    static void WriteOnce(LogLevel level, std::string_view key, std::string_view message);
    static int OnceCount(std::string_view key);
    static void ForgetOnce();  // the Engine does this when it is made

    // Appends every later line to this file (created if missing). Returns false if it cannot be opened.
    static bool OpenFile(const std::filesystem::path& path);
    static void CloseFile();
    static void SetEchoToStderr(bool echo);

    // Lines written since the last ClearLines(), without level prefixes, oldest first.
    static const std::vector<std::string>& Lines();
    static void ClearLines();
    static bool Contains(std::string_view fragment);

    // Subscribers see every later message with its stack trace (empty: native code keeps
    // none) and level, after it is written. A subscriber must not write to the log itself.
    using Listener =
        std::function<void(std::string_view message, std::string_view stackTrace, LogLevel level)>;
    static int Subscribe(Listener listener);  // returns the id Unsubscribe takes
    static void Unsubscribe(int id);
};

}  // namespace engine
