/*
 * Checks how option lists become a CommandLine and how timed script text becomes calls on a host.
 * Option tests hand ParseCommandLine a list of words and look at the fields it fills, or at the
 * error text when it refuses. Script tests go in two stages: Parse turns text into commands, then
 * Step is called with rising times and carries out what is due through a ScriptHost. RecordingHost
 * stands in for the game and notes what it is told, while touches are read back from
 * engine::Input, which is shared by the whole process.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/CommandLine.h"
#include "app/Script.h"
#include "engine/input/Input.h"

TEST(CommandLine, ReadsEveryOption) {
    CommandLine c;
    std::string error;
    ASSERT_TRUE(ParseCommandLine({"--headless", "--save-dir", "/tmp/x", "--assets", "a", "--seconds", "3.5",
                                  "--seed", "42", "--script", "s.txt", "--bot", "--dump-state", "d.json",
                                  "--screenshot", "o.png", "--size", "360x640"},
                                 c, error))
        << error;
    EXPECT_TRUE(c.headless);
    EXPECT_EQ(c.saveDir, "/tmp/x");
    // seconds and seed are dereferenced, so they must have been set by the parse; the ASSERT above
    // ends the test before this line if it failed.
    EXPECT_FLOAT_EQ(*c.seconds, 3.5f);
    EXPECT_EQ(*c.seed, 42u);
    EXPECT_TRUE(c.bot);
    EXPECT_EQ(c.width, 360);
    EXPECT_EQ(c.height, 640);
}

TEST(CommandLine, TheAutopilotDeclinesGoldenStagesUnlessToldToAccept) {
    // The last row puts --bot after the option that depends on it, so that dependency can only be
    // judged once the whole list has been read.
    for (auto [args, accept] :
         {std::pair{std::vector<std::string>{"--bot"}, false},
          std::pair{std::vector<std::string>{"--bot", "--bot-golden", "accept"}, true},
          std::pair{std::vector<std::string>{"--bot-golden", "decline", "--bot"}, false}}) {
        CommandLine c;
        std::string error;
        ASSERT_TRUE(ParseCommandLine(args, c, error)) << error;
        // The argument count tells the rows apart on failure: 1 is the plain --bot row, 3 is one
        // of the other two.
        EXPECT_EQ(c.botAcceptGolden, accept) << args.size();
    }
}

TEST(CommandLine, TheAutopilotWatchesNoAdsUnlessToldAlwaysOrSometimes) {
    for (auto [args, answer] :
         {std::pair{std::vector<std::string>{"--bot"}, BotAds::Never},
          std::pair{std::vector<std::string>{"--bot", "--bot-ads", "never"}, BotAds::Never},
          std::pair{std::vector<std::string>{"--bot-ads", "always", "--bot"}, BotAds::Always},
          std::pair{std::vector<std::string>{"--bot-ads", "sometimes", "--bot"}, BotAds::Sometimes}}) {
        CommandLine c;
        std::string error;
        ASSERT_TRUE(ParseCommandLine(args, c, error)) << error;
        EXPECT_EQ(c.botAds, answer) << args.size();
    }
}

TEST(CommandLine, HeadlessFramesAreASixtiethOfASecondUnlessToldOtherwise) {
    CommandLine c;
    std::string error;
    ASSERT_TRUE(ParseCommandLine({"--headless"}, c, error)) << error;
    EXPECT_FLOAT_EQ(c.frameSeconds, 1.0f / 60.0f);
    // This parse goes into the same c, and its --headless is not refused as a repeat of the one in
    // the earlier call.
    ASSERT_TRUE(ParseCommandLine({"--headless", "--frame-seconds", "0.1"}, c, error)) << error;
    EXPECT_FLOAT_EQ(c.frameSeconds, 0.1f);
}

TEST(CommandLine, TheEconomyTableGoesWhereItIsAskedFor) {
    CommandLine c;
    std::string error;
    ASSERT_TRUE(ParseCommandLine({"--headless"}, c, error)) << error;
    EXPECT_TRUE(c.economyCsvFile.empty()) << "no table unless asked for";
    ASSERT_TRUE(ParseCommandLine({"--economy-csv", "/tmp/run/economy.csv"}, c, error)) << error;
    EXPECT_EQ(c.economyCsvFile, "/tmp/run/economy.csv");
}

// A missing value is reported by its option, a bad value usually by the value itself. "--save-dir
// --headless" must fail because the next option is not taken as a folder name. Both values in
// "--seconds 5 --seconds 9" would do alone, so there only the repetition is wrong. A frame time of
// 0.5 is refused while 0.1 passes in the test above, so the upper limit lies between them.
TEST(CommandLine, BadOptionsAreNamedInTheError) {
    struct Case {
        std::vector<std::string> args;
        std::string mustMention;
    } cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"--seconds"}, "--seconds"},
        {{"--seconds", "-1"}, "-1"},
        {{"--seconds", "abc"}, "abc"},
        {{"--seed", "1.5"}, "1.5"},
        {{"--size", "720"}, "720"},
        {{"--size", "10x10"}, "10x10"},
        {{"--save-dir", "--headless"}, "--save-dir"},
        {{"--bot-golden", "maybe"}, "maybe"},
        {{"--bot-golden"}, "--bot-golden"},
        {{"--bot-ads", "often"}, "often"},
        {{"--bot-ads"}, "--bot-ads"},
        {{"--economy-csv"}, "--economy-csv"},
        {{"--economy-csv", ""}, "--economy-csv"},
        {{"--frame-seconds", "0.5"}, "0.5"},
        {{"--frame-seconds", "0"}, "--frame-seconds"},
        {{"--seconds", "5", "--seconds", "9"}, "--seconds is given twice"},
        {{"--bot", "--save-dir", "a", "--save-dir", "b"}, "--save-dir is given twice"},
        {{"--bot-ads", "always"}, "needs --bot"},
        {{"--headless", "--bot-golden", "accept"}, "needs --bot"},
    };
    for (const Case& k : cases) {
        // A fresh CommandLine per row keeps settings from an earlier, half-read row out of the
        // next one.
        CommandLine c;
        std::string error;
        EXPECT_FALSE(ParseCommandLine(k.args, c, error)) << k.mustMention;
        EXPECT_NE(error.find(k.mustMention), std::string::npos) << error;
    }
}

namespace {
// Notes the commands it receives as text, in order, so a test can compare the whole run with one
// list. FindElement is a question rather than a command and leaves no note. IsOnStage is not
// overridden here, so ScriptHost's own answer applies until SmallStage replaces it.
class RecordingHost : public ScriptHost {
public:
    std::vector<std::string> calls;
    bool HoldStick(engine::Vector2 d, bool held, std::string&) override {
        // std::to_string writes a float with six decimals, so a stick at 1 is noted as "1.000000".
        // Only x is written; a wrong y would not show in the list.
        calls.push_back("stick " + std::to_string(d.x) + " " + (held ? "held" : "released"));
        return true;
    }
    bool FindElement(const std::string& name, engine::Vector2& center, std::string& error) override {
        // One element exists, centred at (100, 200). Any other name fails, which is how the tests
        // get a tap that parses but cannot be carried out.
        if (name != "MissionButton") {
            error = "no element " + name;
            return false;
        }
        center = engine::Vector2(100, 200);
        return true;
    }
    bool Teleport(float x, float z, std::string&) override {
        // The casts drop the decimals, so -25.0 is noted as "-25".
        calls.push_back("teleport " + std::to_string(int(x)) + " " + std::to_string(int(z)));
        return true;
    }
    bool OpenPopup(const std::string& name, std::string&) override {
        calls.push_back("popup " + name);
        return true;
    }
    bool Screenshot(const std::string& path, std::string&) override {
        calls.push_back("screenshot " + path);
        return true;
    }
    void Quit() override { calls.push_back("quit"); }
};
}  // namespace

TEST(Script, ParsesTheDocumentedCommandsAndRunsThemInTimeOrder) {
    Script script;
    std::string error;
    ASSERT_TRUE(
        script.Parse("# a comment line\n"
                     "0.1  popup Mission\n"
                     "0.5  stick 1 0 0.2   # hold right\n"
                     "1.0  teleport 10 -25\n"
                     "1.0  screenshot shot.png\n"
                     "2.0  quit\n",
                     "s.txt", error))
        << error;
    RecordingHost host;
    // Step takes the time since the script began, not the length of a frame. At 0.0 the first
    // command, due at 0.1, must still wait.
    ASSERT_TRUE(script.Step(0.0f, host, error));
    EXPECT_TRUE(host.calls.empty());
    ASSERT_TRUE(script.Step(0.1f, host, error));
    ASSERT_TRUE(script.Step(0.5f, host, error));
    ASSERT_TRUE(script.Step(0.8f, host, error));  // the stick hold ends here
    ASSERT_TRUE(script.Step(1.0f, host, error));
    ASSERT_TRUE(script.Step(2.0f, host, error));
    // The stick goes down at 0.5 for 0.2 s, so its release at 0.7 is seen by the step at 0.8,
    // ahead of the teleport. The two commands due at 1.0 keep their order in the text.
    EXPECT_EQ(host.calls,
              (std::vector<std::string>{"popup Mission", "stick 1.000000 held", "stick 1.000000 released",
                                        "teleport 10 -25", "screenshot shot.png", "quit"}));
    EXPECT_TRUE(script.Finished());
}

// Lines are counted from 1 and blank ones count too, so "soon" after two empty lines is s.txt:3.
// Times may not run backwards: 1 after 2 is refused at the second line.
TEST(Script, BadLinesAreErrorsNamingTheLine) {
    struct Case {
        const char* text;
        const char* mustMention;
    } cases[] = {
        {"0.5 fly 1 2\n", "s.txt:1"},
        {"\n\nsoon stick 0 1 2\n", "s.txt:3"},
        {"1 key Q 1\n", "key"},
        {"1 stick 2 0 1\n", "stick"},
        {"1 touch 10 10\n", "touch"},
        {"1 quit now\n", "quit"},
        {"2 quit\n1 popup Mission\n", "s.txt:2: the time 1 comes before"},
        {"1 touch 10 10 0\n", "the seconds above 0"},
        {"1 touch 720 100 0.5\n", "off the 720x1280 screen"},
        {"1 touch -1 100 0.5\n", "off the 720x1280 screen"},
        {"1 drag 10 10 10 5000 0.5\n", "drag off the 720x1280 screen"},
    };
    for (const Case& c : cases) {
        Script script;
        // The size must be set before Parse, which checks touch positions against it. Pixels start
        // at 0, so x = 720 is already off a screen 720 wide.
        script.SetScreenSize(720, 1280);
        std::string error;
        EXPECT_FALSE(script.Parse(c.text, "s.txt", error)) << c.text;
        EXPECT_NE(error.find(c.mustMention), std::string::npos) << error;
    }
}

// Only the host knows how large the stage is, so these lines pass Parse and the bad ones fail in
// Step, when the teleport is due.
TEST(Script, ATeleportOffTheStageIsABadLineWhenItComesDue) {
    class SmallStage : public RecordingHost {
    public:
        // The edge belongs to the stage: 50 is on it, 51 is off.
        bool IsOnStage(float x, float z) const override { return std::fabs(x) <= 50 && std::fabs(z) <= 50; }
    };
    struct Case {
        const char* text;
        bool fails;
    };
    const Case cases[] = {
        {"1 teleport 10 -25\n", false},
        {"1 teleport 50 50\n", false},
        {"1 teleport 51 0\n", true},
        {"1 teleport 0 -9000\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Script script;
        std::string error;
        ASSERT_TRUE(script.Parse(c.text, "s.txt", error)) << error;
        SmallStage host;
        EXPECT_EQ(script.Step(1.0f, host, error), !c.fails);
        // Step returns false for both kinds of failure; this flag tells a mistake in the script
        // from a command that cannot be done at the moment.
        EXPECT_EQ(script.IsFailureABadLine(), c.fails);
        if (c.fails) {
            EXPECT_NE(error.find("s.txt:1: teleport to"), std::string::npos) << error;
            EXPECT_NE(error.find("off the stage"), std::string::npos) << error;
            EXPECT_TRUE(host.calls.empty()) << "the boat stays where it is";
        }
    }
    // A command the game cannot carry out now is not a bad line.
    Script script;
    std::string error;
    ASSERT_TRUE(script.Parse("1 tap NoSuchButton\n", "s.txt", error));
    SmallStage host;
    EXPECT_FALSE(script.Step(1.0f, host, error));
    EXPECT_FALSE(script.IsFailureABadLine());
}

TEST(Script, TapPressesTheElementCentreAndAMissingElementFails) {
    Script script;
    std::string error;
    ASSERT_TRUE(script.Parse("0 tap MissionButton\n1 tap Nowhere\n", "s.txt", error));
    RecordingHost host;
    ASSERT_TRUE(script.Step(0.0f, host, error));
    // Step presses the finger, BeginFrame starts the input frame, and only then is the touch read.
    // The release below goes through the same order.
    engine::Input::BeginFrame();
    ASSERT_EQ(engine::Input::touchCount(), 1);
    EXPECT_EQ(engine::Input::GetTouch(0).position, engine::Vector2(100, 200));
    EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Began);
    ASSERT_TRUE(script.Step(0.5f, host, error));  // released after 0.1 s
    engine::Input::BeginFrame();
    EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Ended);
    EXPECT_FALSE(script.Step(1.0f, host, error));
    // The host's own message is just "no element Nowhere"; the file and line are added by the
    // script.
    EXPECT_NE(error.find("s.txt:2"), std::string::npos) << error;
}

// Common number readers accept "nan" and "inf", and a NaN makes every ordinary range comparison
// false, so such values need a check of their own. 1e30 is finite and fits a float, so it is
// refused for its size.
TEST(Script, NumbersThatAreNotFiniteOrTooLargeAreErrorsNamingTheLine) {
    struct Case {
        const char* text;
        const char* mustMention;
    } cases[] = {
        {"nan stick 0 1 1\n", "s.txt:1"},
        {"inf quit\n", "s.txt:1"},
        {"1 stick nan 0 1\n", "s.txt:1"},
        {"1 stick 0 -nan 1\n", "s.txt:1"},
        {"1 key W inf\n", "s.txt:1"},
        {"0 quit\n1 touch 10 10 1e30\n", "s.txt:2"},
        {"1 drag 0 0 nan 5 1\n", "s.txt:1"},
        {"1 teleport nan 0\n", "s.txt:1"},
        {"1 teleport 0 inf\n", "s.txt:1"},
        {"1 teleport 1e30 0\n", "s.txt:1"},
        {"1 teleport 20000 0\n", "teleport takes X Z"},
    };
    for (const Case& c : cases) {
        Script script;
        std::string error;
        EXPECT_FALSE(script.Parse(c.text, "s.txt", error)) << c.text;
        EXPECT_NE(error.find(c.mustMention), std::string::npos) << c.text << ": " << error;
    }
}

// On Linux a folder can be opened for reading and fails only at the read, so it could pass for an
// empty script unless Load looks for it.
TEST(Script, AFolderIsNoScriptAndIsNamed) {
    const std::string folder = ::testing::TempDir();
    Script script;
    std::string error;
    EXPECT_FALSE(script.Load(folder, error));
    EXPECT_NE(error.find(folder), std::string::npos) << error;
    EXPECT_NE(error.find("folder"), std::string::npos) << error;
}

// Here the value is present but has no characters, unlike a missing one at the end of the list.
TEST(CommandLine, EmptyFolderAndFileNamesAreRefused) {
    for (const char* option : {"--save-dir", "--assets", "--script", "--dump-state", "--screenshot"}) {
        CommandLine c;
        std::string error;
        EXPECT_FALSE(ParseCommandLine({option, ""}, c, error)) << option;
        EXPECT_NE(error.find(option), std::string::npos) << error;
        EXPECT_NE(error.find("empty"), std::string::npos) << error;
    }
}
