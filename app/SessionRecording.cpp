/*
 * Connects the game to the engine's session tape, for recording and for replay. StartOf gathers
 * what a run begins with; TakeRecordedSettings, UseRecordedZone and RestoreRecords each put a part
 * of it back before a replay plays. Connect gives the tape its callbacks: a fingerprint, the state
 * dump split into members, and a handler that runs recorded commands on the host. The option names
 * written by StartOf are looked up again as plain strings by the reading functions, so both sides
 * have to change together.
 */
#include "app/SessionRecording.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/GameScriptHost.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/replay/SessionTape.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameStateDump.h"
#include "game/save/UserDataManager.h"
#include "game/sea/PlayerController.h"
#include "game/ui/UIManager.h"

#ifndef REEL_BUILD_VERSION
// Stands in when the build defines no version; all such builds then report the same text and
// cannot be told apart by it.
#define REEL_BUILD_VERSION "unknown"
#endif

namespace SessionRecording {
namespace {

using engine::replay::FloatText;
using engine::replay::RecordingStart;
using engine::replay::SessionTape;

// The shifted hash is part of each step, so the order of the values matters. The added constant
// makes zeros count too: mixing 0 into a hash of 0 does not leave 0.
void Mix(uint64_t& hash, uint64_t value) {
    hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
}

uint64_t Bits(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The number must fill the whole word, but no limit is put on its size. from_chars ignores the
// locale, so a recording reads alike on machines set up differently.
bool ToFloat(const std::string& text, float& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// These words are stored as "bot-ads" and later handed to ParseCommandLine as the value of
// --bot-ads, so they must be ones it accepts. The return after the switch covers a value outside
// the enum.
const char* BotAdsName(BotAds answer) {
    switch (answer) {
        case BotAds::Never:
            return "never";
        case BotAds::Always:
            return "always";
        case BotAds::Sometimes:
            return "sometimes";
    }
    return "never";
}

// The state dump's members, each as its text: what the recording hashes every second.
SessionTape::Members StateMembers() {
    SessionTape::Members members;
    // The last argument turns exceptions off: text that does not parse gives a discarded value,
    // which is no object and ends in the single "unreadable" member. ordered_json keeps the
    // members in the order of the dump.
    nlohmann::ordered_json dump = nlohmann::ordered_json::parse(GameStateDump::Build(), nullptr, false);
    if (!dump.is_object()) return {{"dump", "unreadable"}};
    for (auto it = dump.begin(); it != dump.end(); ++it) members.emplace_back(it.key(), it.value().dump());
    return members;
}

// A recorded command of the script, carried out again.
void RunCommand(GameScriptHost& host, const std::string& words) {
    // Understands three forms: stick with a direction and a held flag, teleport with x and z, and
    // popup with a type name. "stick 0 1 1" holds the stick at (0, 1) and "stick 0 1 0" lets it
    // go. A wrong word count or an unreadable number falls through to the last branch.
    std::vector<std::string> w = Words(words);
    std::string error;
    float a = 0, b = 0;
    bool ok = true;
    if (w.size() == 4 && w[0] == "stick" && ToFloat(w[1], a) && ToFloat(w[2], b))
        ok = host.HoldStick(engine::Vector2(a, b), w[3] == "1", error);
    else if (w.size() == 3 && w[0] == "teleport" && ToFloat(w[1], a) && ToFloat(w[2], b))
        ok = host.Teleport(a, b, error);
    else if (w.size() == 2 && w[0] == "popup")
        ok = host.OpenPopup(w[1], error);
    else
        ok = false, error = "not a command this game knows";
    // A command that fails here failed the same way when it was recorded, or the replay has
    // already parted from the recording, which the checks after the frame report.
    if (!ok) engine::Log::Warning("Replay: the recorded command '" + words + "' did not run: " + error);
}

// The local zone's distance from UTC at `seconds`, in seconds east.
long UtcOffsetAt(int64_t seconds) {
    // The offset depends on the moment asked about, since daylight saving time may apply then;
    // nine hours east gives 32400.
    std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&time, &local);
    return local.tm_gmtoff;
}

}  // namespace

// An offset that is missing, malformed or more than a day leaves the zone as it is. The change is
// to the environment of the whole process, so it belongs before other threads run or local times
// are read.
void UseRecordedZone(const RecordingStart& start) {
    const std::string* recorded = start.Option("utc-offset");
    long offset = 0;
    if (!recorded) return;
    auto [ptr, ec] = std::from_chars(recorded->data(), recorded->data() + recorded->size(), offset);
    if (ec != std::errc() || ptr != recorded->data() + recorded->size() || offset < -86400 || offset > 86400)
        return;
    // Compared at the recorded start and not at the present time, because this machine's offset
    // may differ between the two. On a match its own zone stays, with its daylight saving rules.
    if (UtcOffsetAt(start.wallSeconds) == offset) return;
    // A POSIX zone counts west of Greenwich: UTC+09:00 is "REC-09:00:00".
    const long west = -offset, size = west < 0 ? -west : west;
    // An offset of 19800 gives west = -19800 and size = 19800, hence "REC-05:30:00". The limit of
    // one day keeps the hours at 24 or less, the most a POSIX zone may have.
    char zone[48];
    std::snprintf(zone, sizeof zone, "REC%c%02ld:%02ld:%02ld", west < 0 ? '-' : '+', size / 3600,
                  size % 3600 / 60, size % 60);
    // Replaces a TZ that is already set; tzset then makes the C library read it, which localtime_r
    // alone need not do.
    setenv("TZ", zone, 1);
    tzset();
    engine::Log::Info("Replay: local times in the recorded zone, " + std::to_string(offset) + " s from UTC");
}

std::string BuildVersion() {
    return REEL_BUILD_VERSION;
}

RecordingStart StartOf(const CommandLine& options, uint64_t seed, int screenWidth, int screenHeight) {
    RecordingStart start;
    start.build = BuildVersion();
    start.seed = seed;
    // Set before the options, because the utc-offset entry is worked out for this moment.
    start.wallSeconds =
        std::chrono::duration_cast<std::chrono::seconds>(engine::WallClock::Now().time_since_epoch()).count();
    start.options = {
        {"headless", options.headless ? "1" : "0"},
        {"frame-seconds", FloatText(options.frameSeconds)},
        {"size", std::to_string(screenWidth) + "x" + std::to_string(screenHeight)},
        {"bot", options.bot ? "1" : "0"},
        {"bot-golden", options.botAcceptGolden ? "accept" : "decline"},
        {"bot-ads", BotAdsName(options.botAds)},
        {"bot-seed", std::to_string(options.botSeed.value_or(options.seed.value_or(1)))},
        {"utc-offset", std::to_string(UtcOffsetAt(start.wallSeconds))},
    };
    // Without the file no text is added, so its absence is recorded too.
    if (std::optional<std::string> sdk = engine::Assets::ReadBytes(SdkSettingsPath))
        start.texts.emplace_back(SdkSettingsText, *sdk);
    for (const std::string& key : engine::Prefs::Keys())
        if (std::optional<std::string> value = engine::Prefs::GetString(key))
            start.prefs.emplace_back(key, *value);
    return start;
}

// The settings are parsed into a separate CommandLine first, so a refused recording leaves options
// untouched; recordedHeadless is written even then.
bool TakeRecordedSettings(const RecordingStart& start, CommandLine& options, bool& recordedHeadless,
                          std::string& error) {
    // An option the recording lacks becomes an empty word, left for the command line's checks to
    // judge.
    auto option = [&](const char* name) -> std::string {
        const std::string* value = start.Option(name);
        return value ? *value : std::string();
    };
    recordedHeadless = option("headless") == "1";
    std::vector<std::string> command;
    CommandLine recorded;
    // The autopilot's settings are read as its own (whether it plays is the recording's "bot").
    command.push_back("--bot");
    command.push_back("--frame-seconds");
    command.push_back(option("frame-seconds"));
    command.push_back("--size");
    command.push_back(option("size"));
    command.push_back("--bot-golden");
    command.push_back(option("bot-golden"));
    command.push_back("--bot-ads");
    command.push_back(option("bot-ads"));
    // The autopilot's seed travels as --seed, and the run's own seed comes from start.seed: with
    // 42 for the run and 7 for the bot, options.seed becomes 42 and options.botSeed 7.
    command.push_back("--seed");
    command.push_back(option("bot-seed"));
    // The recorded settings read as a command line, with its checks.
    if (!ParseCommandLine(command, recorded, error)) {
        error = "the recording's settings cannot be used: " + error;
        return false;
    }
    options.frameSeconds = recorded.frameSeconds;
    options.width = recorded.width;
    options.height = recorded.height;
    options.bot = option("bot") == "1";
    options.botAcceptGolden = recorded.botAcceptGolden;
    options.botAds = recorded.botAds;
    // Has no entry of its own in the recording; it is whatever the parser made of the words above.
    options.botWatchAds = recorded.botWatchAds;
    options.seed = start.seed;
    options.botSeed = recorded.seed.value_or(1);
    return true;
}

// Only adds or overwrites, so keys already in the store would survive; that is why it must start
// empty. The first failed write stops the loop, and the records before it stay written.
bool RestoreRecords(const RecordingStart& start, std::string& error) {
    for (const auto& [key, value] : start.prefs)
        if (!engine::Prefs::SetString(key, value, &error)) return false;
    return true;
}

// Recording and replay must mix the same values in the same order, so adding or moving one here
// makes earlier recordings disagree. A held key mixes its index plus one, which tells key 0 held
// from key 0 up.
uint64_t Fingerprint() {
    uint64_t hash = 0;
    Mix(hash, Bits(engine::Time::time()));
    Mix(hash, engine::Random::Draws());
    // What the game reads of the device this frame: a changed input shows in its own frame.
    for (int key = 0; key < static_cast<int>(engine::Key::Count); ++key)
        Mix(hash,
            engine::Input::GetKey(static_cast<engine::Key>(key)) ? 1u + static_cast<uint64_t>(key) : 0u);
    // The phase counts as well as the place, so a touch that begins differs from one resting at
    // the same point.
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
        engine::TouchPoint touch = engine::Input::GetTouch(i);
        Mix(hash, static_cast<uint64_t>(touch.fingerId));
        Mix(hash, static_cast<uint64_t>(touch.phase));
        Mix(hash, Bits(touch.position.x));
        Mix(hash, Bits(touch.position.y));
    }
    // Without a boat nothing is mixed for it, so a boat that appears in a different frame changes
    // the hash by itself.
    if (PlayerController::IsInstance()) {
        PlayerController* player = PlayerController::instance();
        engine::Vector3 p = player->transform().position();
        Mix(hash, Bits(p.x));
        Mix(hash, Bits(p.z));
        Mix(hash, Bits(player->Heading()));
    }
    GameManager* game = GameManager::IsInstance() ? GameManager::instance() : nullptr;
    // The balances join in only once loading is complete, while the game step below counts as soon
    // as there is a GameManager.
    if (UserDataManager::IsInstance() && game && game->IsLoadComplete()) {
        Mix(hash, static_cast<uint64_t>(UserDataManager::instance()->Money()));
        Mix(hash, static_cast<uint64_t>(UserDataManager::instance()->Gem()));
    }
    if (game) Mix(hash, static_cast<uint64_t>(game->CurrentGameStep()));
    if (UIManager::IsInstance()) Mix(hash, static_cast<uint64_t>(UIManager::instance()->CurrentPopup()));
    return hash;
}

// The handler keeps a reference to host, so host must outlive any replay that can still call it.
void Connect(GameScriptHost& host) {
    SessionTape::SetFingerprint(Fingerprint);
    SessionTape::SetStateMembers(StateMembers);
    SessionTape::SetCommandHandler([&host](const std::string& words) { RunCommand(host, words); });
}

}  // namespace SessionRecording
