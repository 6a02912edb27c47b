// The recording file. Sections: texts and numbers, writing, reading.

#include "engine/replay/Recording.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace engine::replay {
namespace {

// Turns a recorded run into a text file and back, one record per line, with words split at white
// space. The writer puts start lines up to "begin", then each frame's events followed by its "f"
// line and an optional "h" line, and flushes after each frame. The parser mirrors this: events
// gather in a pending frame until the "f" line closes it. Step, wall time and member hashes are
// written only when they change, so both sides carry the last values forward in file order. This
// word opens the file and must match exactly.
constexpr const char* kMagic = "reelharbor-recording 1";

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// Succeeds only when the whole word is one finite number: "1.5x" fails because parsing stops
// before the end, and "inf" or "nan" fail the finite test.
bool ToFloat(const std::string& text, float& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// Takes the whole word or fails, also when the number does not fit Int. Base 16 expects bare
// digits: "0x1f" stops at the x and is refused.
template <class Int>
bool ToInt(const std::string& text, Int& out, int base = 10) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out, base);
    return ec == std::errc() && ptr == end && !text.empty();
}

// Fills from the last digit backwards, four bits at a time, so the width is fixed: Hex(0x2f, 4)
// gives "002f". Higher bits that do not fit in `digits` are dropped.
std::string Hex(uint64_t value, int digits) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text(static_cast<size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i, value >>= 4) text[static_cast<size_t>(i)] = kDigits[value & 15];
    return text;
}

}  // namespace

// Texts and numbers ------------------------------------------------------------------

std::string EscapeText(const std::string& text) {
    if (text.empty()) return "%";  // an empty text is still one word
    std::string out;
    // Read as unsigned so that bytes from 0x80 up, such as those of UTF-8 letters, compare above
    // the space and pass through unchanged. A plain char may be negative and would be escaped.
    for (unsigned char c : text) {
        // Whatever could split a word or a line becomes % and two hex digits: "a b" turns into
        // "a%20b". The percent sign itself becomes "%25", so a lone "%" can only mean the empty
        // text.
        if (c <= ' ' || c == '%' || c == 0x7f) {
            out += '%';
            out += Hex(c, 2);
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Reverses EscapeText; null when a % is not followed by two hex digits, so a damaged word is
// reported instead of being read as different text.
std::optional<std::string> UnescapeText(const std::string& text) {
    if (text == "%") return std::string();
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        unsigned value = 0;
        // Both digits must lie inside the text: "%20" has size 3 and passes at i = 0, while "%2"
        // has size 2 and fails.
        if (i + 2 >= text.size()) return std::nullopt;
        if (!ToInt(text.substr(i + 1, 2), value, 16)) return std::nullopt;
        out += static_cast<char>(value);
        // Skips the two digits; the loop's own step moves past the percent sign.
        i += 2;
    }
    return out;
}

// to_chars without a precision writes the shortest text that reads back as the same float, so a
// replay gets the very value that was recorded. It also ignores the locale, keeping the decimal
// point a dot.
std::string FloatText(float value) {
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : "0";
}

// Scans in file order, so the first of several equal names wins. Null means the option is absent,
// which differs from one that is present but empty. The pointer refers into `options` and lasts
// only while that list is unchanged.
const std::string* RecordingStart::Option(const std::string& name) const {
    for (const auto& [key, value] : options)
        if (key == name) return &value;
    return nullptr;
}

const std::string* RecordingStart::Text(const std::string& name) const {
    for (const auto& [key, value] : texts)
        if (key == name) return &value;
    return nullptr;
}

// Writing ----------------------------------------------------------------------------

RecordingWriter::~RecordingWriter() {
    // Closes a file that Close was never called on. No "end" line is written then, so the reader
    // does not mark the recording complete.
    if (file) std::fclose(file);
}

bool RecordingWriter::Open(const std::filesystem::path& to, const RecordingStart& start, std::string& error) {
    file = std::fopen(to.c_str(), "wb");
    if (!file) {
        error = "cannot write the recording \"" + to.string() + "\"";
        return false;
    }
    path = to;
    good = true;
    // With no last step, the first frame must write its "d" value, which the reader insists on.
    // Wall time instead starts from the "clock" line, so the first frame writes "w" only if the
    // clock has moved since.
    lastStep.reset();
    lastWall = start.wallSeconds;
    lastMembers.clear();
    buffer = std::string(kMagic) + "\n";
    buffer += "build " + EscapeText(start.build) + "\n";
    buffer += "seed " + std::to_string(start.seed) + "\n";
    buffer += "clock " + std::to_string(start.wallSeconds) + "\n";
    for (const auto& [name, value] : start.options)
        buffer += "option " + EscapeText(name) + " " + EscapeText(value) + "\n";
    for (const auto& [name, value] : start.texts)
        buffer += "text " + EscapeText(name) + " " + EscapeText(value) + "\n";
    for (const auto& [key, value] : start.prefs)
        buffer += "pref " + EscapeText(key) + " " + EscapeText(value) + "\n";
    buffer += "begin\n";
    Flush();
    return good;
}

void RecordingWriter::WriteFrame(const RecordedFrame& frame) {
    if (!file) return;
    using Kind = RecordedEvent::Kind;
    // Events go before their frame's "f" line because the reader assigns everything it has
    // gathered to the next "f" it meets.
    for (const RecordedEvent& e : frame.events) {
        switch (e.kind) {
            case Kind::Finger:
                buffer += "t " + std::to_string(e.id) + (e.down ? " 1 " : " 0 ") + FloatText(e.position.x) +
                          " " + FloatText(e.position.y) + "\n";
                break;
            case Kind::Key:
                buffer += "k " + EscapeText(e.text) + (e.down ? " 1\n" : " 0\n");
                break;
            case Kind::ReleaseAll:
                buffer += "r\n";
                break;
            case Kind::ScreenSize:
                buffer += "s " + std::to_string(e.id) + " " + std::to_string(e.height) + "\n";
                break;
            case Kind::Window:
                buffer += "e " + EscapeText(e.text) + "\n";
                break;
            case Kind::Command: {
                // One word each, so that the line reads as the command it was.
                buffer += "c";
                std::istringstream words(e.text);
                for (std::string word; words >> word;) buffer += " " + EscapeText(word);
                buffer += "\n";
                break;
            }
            case Kind::Answer:
                buffer += "a " + EscapeText(e.text) + "\n";
                break;
        }
    }
    buffer += "f " + Hex(frame.fingerprint, 4);
    // An unchanged step is left out; exact comparison is right here, since the reader reuses the
    // very same value. Wall time is written as a difference: from 1000 to 1001 gives " w1", and a
    // clock set back gives a negative number.
    if (!lastStep || *lastStep != frame.step) buffer += " d" + FloatText(frame.step);
    if (frame.wallSeconds != lastWall) buffer += " w" + std::to_string(frame.wallSeconds - lastWall);
    buffer += "\n";
    lastStep = frame.step;
    lastWall = frame.wallSeconds;
    if (frame.check) {
        buffer += "h " + FloatText(frame.check->gameTime) + " " + Hex(frame.check->hash, 16);
        for (const auto& [member, hash] : frame.check->members) {
            auto it = lastMembers.find(member);
            // Only members whose hash differs from the last one written are listed; the reader
            // keeps the rest from earlier checks.
            if (it != lastMembers.end() && it->second == hash) continue;
            buffer += " " + EscapeText(member) + "=" + Hex(hash, 16);
            lastMembers[member] = hash;
        }
        buffer += "\n";
    }
    Flush();
}

// Writes the frame count that the reader compares with the frames it read, then closes. Clearing
// `file` makes later WriteFrame and Close calls do nothing and keeps the destructor from closing
// twice.
void RecordingWriter::Close(int64_t frames) {
    if (!file) return;
    buffer += "end " + std::to_string(frames) + "\n";
    Flush();
    if (std::fclose(file) != 0) good = false;
    file = nullptr;
}

void RecordingWriter::Flush() {
    // Into the system at once: a run killed after this frame still leaves it in the file.
    if (!buffer.empty() && std::fwrite(buffer.data(), 1, buffer.size(), file) != buffer.size()) good = false;
    if (std::fflush(file) != 0) good = false;
    // Cleared even after a failed write, so the lost text is not tried again; `good` stays false
    // until the next Open.
    buffer.clear();
}

// Reading ----------------------------------------------------------------------------

bool ReadRecording(const std::filesystem::path& path, Recording& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the recording \"" + path.string() + "\"";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (!ParseRecording(text.str(), out, error)) {
        // The parser's message already starts with the line number, so the result reads path:line:
        // reason.
        error = path.string() + ":" + error;
        return false;
    }
    return true;
}

bool ParseRecording(const std::string& text, Recording& out, std::string& error) {
    // Starts from an empty recording, so nothing of an earlier one remains. After a failure `out`
    // may hold the part read before the bad line.
    out = Recording{};
    // A run killed while it wrote leaves its last line unfinished: that line is not read.
    const size_t finished = text.empty() || text.back() == '\n' ? text.size() : text.rfind('\n') + 1;
    std::istringstream in(text.substr(0, finished));  // rfind's npos + 1 is 0: no line finished
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& why) {
        error = std::to_string(number) + ": " + why;
        return false;
    };
    if (!std::getline(in, line) || line != kMagic) {
        // No line has been counted yet, so the number is set by hand for the message.
        number = 1;
        return fail("not a recording of this game (the first line is not \"" + std::string(kMagic) + "\")");
    }
    ++number;
    bool begun = false;
    RecordedFrame pending;
    std::optional<float> step;
    int64_t wall = 0;
    std::map<std::string, uint64_t> members;
    while (std::getline(in, line)) {
        ++number;
        std::vector<std::string> w = Words(line);
        if (w.empty()) continue;
        const std::string& tag = w[0];
        // Unescapes one word of the line; false when it is missing or badly escaped, leaving
        // `into` as it was.
        auto text1 = [&](size_t index, std::string& into) {
            if (index >= w.size()) return false;
            std::optional<std::string> value = UnescapeText(w[index]);
            if (!value) return false;
            into = *value;
            return true;
        };
        // Before "begin" only start lines are accepted, in any order. For seed and clock the
        // condition itself stores the number, which is why their branches are empty.
        if (!begun) {
            std::string a, b;
            if (tag == "begin") {
                begun = true;
                // Frame times are differences from the clock, so the sum can start only once the
                // start lines are read.
                wall = out.start.wallSeconds;
            } else if (tag == "build" && w.size() == 2 && text1(1, a)) {
                out.start.build = a;
            } else if (tag == "seed" && w.size() == 2 && ToInt(w[1], out.start.seed)) {
            } else if (tag == "clock" && w.size() == 2 && ToInt(w[1], out.start.wallSeconds)) {
            } else if ((tag == "option" || tag == "text" || tag == "pref") && w.size() == 3 && text1(1, a) &&
                       text1(2, b)) {
                auto& list = tag == "option" ? out.start.options
                             : tag == "text" ? out.start.texts
                                             : out.start.prefs;
                list.emplace_back(a, b);
            } else {
                return fail("a start line must be build, seed, clock, option, text, pref or begin, not '" +
                            line + "'");
            }
            continue;
        }
        using Kind = RecordedEvent::Kind;
        RecordedEvent e;
        if (tag == "end") {
            int64_t frames = 0;
            if (w.size() != 2 || !ToInt(w[1], frames) || frames != static_cast<int64_t>(out.frames.size()))
                return fail("the end line does not count the frames before it");
            // Reading stops here; whatever follows the end line is ignored. This is the only place
            // that marks the recording complete.
            out.complete = true;
            return true;
        } else if (tag == "f") {
            unsigned fingerprint = 0;
            if (w.size() < 2 || w[1].size() != 4 || !ToInt(w[1], fingerprint, 16))
                return fail("a frame line starts with its four-digit fingerprint");
            // `step` and `wall` live outside the line loop, so a frame without "d" or "w" repeats
            // the previous values. With a clock of 1000, frames reading "w1", nothing and "w2"
            // fall at 1001, 1001 and 1003.
            for (size_t i = 2; i < w.size(); ++i) {
                float value = 0;
                int64_t moved = 0;
                if (w[i][0] == 'd' && ToFloat(w[i].substr(1), value) && value >= 0) {
                    step = value;
                } else if (w[i][0] == 'w' && ToInt(w[i].substr(1), moved)) {
                    wall += moved;
                } else {
                    return fail("a frame line holds d<step> and w<seconds>, not '" + w[i] + "'");
                }
            }
            if (!step) return fail("the first frame has no time step");
            // Exactly four hex digits were required, so the value is at most ffff and the cast
            // loses nothing.
            pending.fingerprint = static_cast<uint16_t>(fingerprint);
            pending.step = *step;
            pending.wallSeconds = wall;
            out.frames.push_back(std::move(pending));
            // The next frame must begin without events; the moved-from object cannot be relied on
            // to be empty.
            pending = RecordedFrame{};
            continue;
        } else if (tag == "h") {
            StateCheck check;
            if (out.frames.empty() || w.size() < 3 || !ToFloat(w[1], check.gameTime) ||
                !ToInt(w[2], check.hash, 16))
                return fail("a state line follows a frame and holds the game time and the hash");
            for (size_t i = 3; i < w.size(); ++i) {
                size_t equals = w[i].find('=');
                uint64_t hash = 0;
                std::optional<std::string> member =
                    equals == std::string::npos ? std::nullopt : UnescapeText(w[i].substr(0, equals));
                if (!member || !ToInt(w[i].substr(equals + 1), hash, 16))
                    return fail("a state member is written name=hash, not '" + w[i] + "'");
                members[*member] = hash;
            }
            // Each check gets a full copy of the hashes known so far, though its line lists only
            // the changes. If the first line gives a and b and the second only b, the second check
            // still holds a's earlier hash.
            check.members = members;
            out.frames.back().check = std::move(check);
            continue;
        } else if (tag == "t" && w.size() == 5 && ToInt(w[1], e.id) && (w[2] == "0" || w[2] == "1") &&
                   ToFloat(w[3], e.position.x) && ToFloat(w[4], e.position.y)) {
            e.kind = Kind::Finger;
            e.down = w[2] == "1";
        } else if (tag == "k" && w.size() == 3 && text1(1, e.text) && (w[2] == "0" || w[2] == "1")) {
            e.kind = Kind::Key;
            e.down = w[2] == "1";
        } else if (tag == "r" && w.size() == 1) {
            e.kind = Kind::ReleaseAll;
        } else if (tag == "s" && w.size() == 3 && ToInt(w[1], e.id) && ToInt(w[2], e.height) && e.id > 0 &&
                   e.height > 0) {
            e.kind = Kind::ScreenSize;
        } else if ((tag == "e" || tag == "a") && w.size() == 2 && text1(1, e.text)) {
            e.kind = tag == "e" ? Kind::Window : Kind::Answer;
        } else if (tag == "c" && w.size() >= 2) {
            e.kind = Kind::Command;
            for (size_t i = 1; i < w.size(); ++i) {
                std::string word;
                if (!text1(i, word)) return fail("not a command: '" + line + "'");
                // Words are unescaped singly and joined with one space, matching the writer, which
                // splits at any run of white space; the original spacing is not kept.
                e.text += (i > 1 ? " " : "") + word;
            }
        } else {
            return fail("not a frame record: '" + line + "'");
        }
        // Only event records get this far, since the "end", "f" and "h" branches return or
        // continue. Events with no "f" line after them never enter a frame.
        pending.events.push_back(std::move(e));
    }
    if (!begun) return fail("the recording ends before its begin line");
    // A killed run: the frames it finished are there, what it was writing is dropped.
    return true;
}

}  // namespace engine::replay
