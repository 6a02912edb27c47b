/*
 * Turns the argument list into a CommandLine, or into one error sentence about the first problem
 * met. A single pass matches each argument against the known options, pulls in the values an
 * option takes and checks their form and range on the spot. Rules that involve two options wait
 * until the pass is over, so the order in which options are given does not matter. The usage text
 * and the default save folder are produced here as well.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace {

// True only when the whole text is a number: "1.5s" stops at the "s", so ptr is not the end and it
// fails. from_chars ignores the locale but does accept "nan" and "inf", so callers must check the
// range themselves.
bool ParseFloat(const std::string& text, float& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Accepts plain decimal digits that fit 64 bits. A minus sign, a leading space, trailing text and
// an overflowing number all fail, so "-1" is refused and does not wrap round to a huge value.
bool ParseUnsigned(const std::string& text, uint64_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// Splits at the first "x": "720x1280" gives 720 and 1280, while "720x" fails on its empty second
// half. Both numbers are range-checked as 64-bit values before the casts to int, and width and
// height stay untouched on failure.
bool ParseSize(const std::string& text, int& width, int& height) {
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    uint64_t w = 0, h = 0;
    if (!ParseUnsigned(text.substr(0, x), w) || !ParseUnsigned(text.substr(x + 1), h)) return false;
    if (w < 64 || h < 64 || w > 8192 || h > 8192) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace

// The default folder is worked out when the text is built, so the help shows the path that applies
// in the user's own environment.
std::string CommandLineUsage() {
    return "usage: reelharbor [options]\n"
           "  --headless           no window, virtual clock, as fast as possible\n"
           "  --save-dir DIR       where preferences and logs live (default " +
           DefaultSaveDir() +
           ")\n"
           "  --assets DIR         the streaming-assets folder\n"
           "  --seconds N          stop after N seconds of game time\n"
           "  --frame-seconds S    headless: game seconds each frame advances (default 1/60; the\n"
           "                       physics step stays 0.02 s)\n"
           "  --seed N             seed the random generator\n"
           "  --script FILE        timed input (touches, drags, keys, taps on named UI elements)\n"
           "  --bot                let the built-in autopilot play\n"
           "  --bot-golden WHAT    accept or decline the golden-stage offers the autopilot meets\n"
           "                       (default decline)\n"
           "  --bot-ads WHEN       never, always or sometimes watch the rewarded ads the autopilot\n"
           "                       is offered (default never; watch and skip mean always and never)\n"
           "  --economy-csv FILE   write the economy every 10 s of game time as a CSV table\n"
           "  --dump-state FILE    on exit write a JSON summary of the game state\n"
           "  --screenshot FILE    render the last frame to a PNG (also headless)\n"
           "  --size WxH           window or off-screen size (default 720x1280)\n"
           "  --record FILE        write the session to FILE as it is played (the autopilot\n"
           "                       records to autopilot.recording in the save folder by itself)\n"
           "  --replay FILE        play a recorded session back, from its saves, in a fresh save\n"
           "                       folder, and stop at the first frame that differs from it\n"
           "  --screenshot-at T FILE   render the frame at T seconds of game time to a PNG\n"
           "  --dump-state-at T FILE   write the state summary at T seconds of game time\n"
           "  --draw-every N       headless: draw every Nth frame off-screen, as a window draws\n"
           "                       each one (default: only the frames captured)\n"
           "  --help               this text\n";
}

// A variable that is set but empty counts as unset, otherwise the path would start at the file
// system root. With neither variable usable, the result is a folder relative to the working
// directory.
std::string DefaultSaveDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/reelharbor";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/reelharbor";
    return "reelharbor-data";
}

// Expects args without the program name, since the first entry is already read as an option. On
// failure `out` keeps whatever was parsed before the error, so it should not be used then. Asking
// for help does not end the pass: a later bad option still makes it fail.
bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error) {
    std::vector<std::string> given;  // the options seen so far
    std::string botOption;           // an autopilot setting given, which needs --bot
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        // Twice, one of the two would be dropped without a word.
        if (option.rfind("--", 0) == 0 && std::find(given.begin(), given.end(), option) != given.end()) {
            error = "option " + option + " is given twice";
            return false;
        }
        // Values never land in this list, because value() moves `i` past them; a file name that
        // equals an earlier value is no duplicate.
        given.push_back(option);
        // With both autopilot settings given, the later one is kept and is the one the error after
        // the loop names.
        if (option == "--bot-golden" || option == "--bot-ads") botOption = option;
        // Takes the next argument as the option's value and advances `i`, so the loop does not
        // read it again as an option. Anything that starts with "--" counts as a missing value:
        // "--save-dir --bot" fails instead of creating a folder called "--bot". A single dash
        // passes, which leaves a negative number to the number checks. `into` changes only on
        // success.
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                error = "option " + option + " needs a value";
                return false;
            }
            // An empty folder or file name would fall back to a default (for --save-dir, the
            // player's real saves) instead of what was asked for.
            if (args[i + 1].empty()) {
                error = "option " + option + " needs a value, not an empty text";
                return false;
            }
            into = args[++i];
            return true;
        };
        std::string text;
        if (option == "--headless") {
            out.headless = true;
        } else if (option == "--bot") {
            out.bot = true;
        } else if (option == "--help" || option == "-h") {
            out.help = true;
        } else if (option == "--save-dir") {
            if (!value(out.saveDir)) return false;
        } else if (option == "--assets") {
            if (!value(out.assetsDir)) return false;
        } else if (option == "--script") {
            if (!value(out.scriptFile)) return false;
        } else if (option == "--economy-csv") {
            if (!value(out.economyCsvFile)) return false;
        } else if (option == "--dump-state") {
            if (!value(out.dumpStateFile)) return false;
        } else if (option == "--screenshot") {
            if (!value(out.screenshotFile)) return false;
        } else if (option == "--record") {
            if (!value(out.recordFile)) return false;
        } else if (option == "--replay") {
            if (!value(out.replayFile)) return false;
        } else if (option == "--draw-every") {
            uint64_t frames = 0;
            if (!value(text)) return false;
            // The upper bound keeps the cast to int below from overflowing. Zero is refused
            // because 0 in the field already means that only captures are drawn.
            if (!ParseUnsigned(text, frames) || frames < 1 || frames > 1000000) {
                error = "option --draw-every needs a whole number of frames from 1, not '" + text + "'";
                return false;
            }
            out.drawEvery = static_cast<int>(frames);
        } else if (option == "--screenshot-at" || option == "--dump-state-at") {
            float at = 0;
            if (!value(text)) return false;
            // Written as !(at >= 0) because every comparison with NaN is false: "nan" is refused
            // here, where at < 0 would let it through. The upper bound stops "inf". Zero is a
            // valid moment.
            if (!ParseFloat(text, at) || !(at >= 0) || at > 1e7f) {
                error = "option " + option + " needs seconds of game time and a file, not '" + text + "'";
                return false;
            }
            std::string& file = option == "--screenshot-at" ? out.screenshotAtFile : out.dumpStateAtFile;
            // A second call to value() takes the argument after the time, so "--screenshot-at 30
            // a.png" uses up three arguments. The time is stored only once the file name has been
            // accepted, so neither is set without the other on success.
            if (!value(file)) return false;
            (option == "--screenshot-at" ? out.screenshotAt : out.dumpStateAt) = at;
        } else if (option == "--seconds") {
            float seconds = 0;
            if (!value(text)) return false;
            // Unlike the capture times, zero is refused, as the run would have no length. The
            // negated comparison turns "nan" away too.
            if (!ParseFloat(text, seconds) || !(seconds > 0) || seconds > 1e7f) {
                error = "option --seconds needs a positive number of seconds, not '" + text + "'";
                return false;
            }
            out.seconds = seconds;
        } else if (option == "--frame-seconds") {
            float seconds = 0;
            if (!value(text)) return false;
            // Longer frames than the clock's stall limit would lose game time.
            if (!ParseFloat(text, seconds) || !(seconds >= 0.005f) || seconds > 0.25f) {
                error = "option --frame-seconds needs seconds from 0.005 to 0.25, not '" + text + "'";
                return false;
            }
            out.frameSeconds = seconds;
        } else if (option == "--seed") {
            uint64_t seed = 0;
            if (!value(text)) return false;
            // Zero is a valid seed. The field is optional so that a seed of 0 can be told apart
            // from no seed given.
            if (!ParseUnsigned(text, seed)) {
                error = "option --seed needs a whole non-negative number, not '" + text + "'";
                return false;
            }
            out.seed = seed;
        } else if (option == "--bot-golden") {
            if (!value(text)) return false;
            if (text != "accept" && text != "decline") {
                error = "option --bot-golden needs 'accept' or 'decline', not '" + text + "'";
                return false;
            }
            out.botAcceptGolden = text == "accept";
        } else if (option == "--bot-ads") {
            if (!value(text)) return false;
            // Which words are accepted is up to ParseBotAds; an empty result means the word is
            // unknown.
            std::optional<BotAds> answer = ParseBotAds(text);
            if (!answer) {
                error = "option --bot-ads needs 'never', 'always' or 'sometimes', not '" + text + "'";
                return false;
            }
            out.botAds = *answer;
            // Derived from the answer just stored, so the two fields must be changed together:
            // both "always" and "sometimes" make it true.
            out.botWatchAds = *answer != BotAds::Never;
        } else if (option == "--size") {
            if (!value(text)) return false;
            if (!ParseSize(text, out.width, out.height)) {
                error = "option --size needs WIDTHxHEIGHT between 64 and 8192, not '" + text + "'";
                return false;
            }
        } else {
            error = "unknown option '" + option + "'";
            return false;
        }
    }
    // The checks from here on compare options with each other, so they need the complete pass.
    // Empty file names mean "not given", which holds because value() refuses empty text.
    if (!out.recordFile.empty() && !out.replayFile.empty()) {
        error =
            "options --record and --replay do not go together (a replay checks itself against its recording)";
        return false;
    }
    if (!out.replayFile.empty() && !out.scriptFile.empty()) {
        error = "option --script does not go with --replay (the recording holds what the script did)";
        return false;
    }
    // Checked last so that "--bot-ads always --bot" works as well as the reverse order. Without
    // --bot the setting would have no autopilot to act on, so it is an error rather than being
    // ignored.
    if (!botOption.empty() && !out.bot) {
        error = "option " + botOption + " sets the autopilot; it needs --bot";
        return false;
    }
    return true;
}
