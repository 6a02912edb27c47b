// The floor under the features: a signal reaches its live listeners at once and in order,
// says once when nobody hears it, and forgets a listener whose component is gone; the
// registry hands the popups over in type order only when every type has exactly one.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "game/core/Feature.h"
#include "game/play/BuildContext.h"
#include "game/play/Signal.h"

namespace {

// A component to connect a signal to, so its lifetime can be tested. It only borrows the vector,
// which belongs to the test and must outlive any raise that reaches the listener.
class Listener : public engine::Component {
public:
    std::vector<std::string>* heard = nullptr;
    std::string name;
};

class PlayFloorTest : public ::testing::Test {
protected:
    // Old log lines are dropped first, since a line from an earlier test could satisfy a Contains
    // check.
    void SetUp() override { engine::Log::ClearLines(); }
    Listener* MakeListener(const std::string& name, std::vector<std::string>& heard) {
        auto* listener = engine.scene().CreateGameObject(name)->AddComponent<Listener>();
        listener->heard = &heard;
        listener->name = name;
        return listener;
    }
    // The test framework builds a new fixture for each test, so each one starts with its own
    // scene.
    engine::Engine engine;
};

}  // namespace

TEST_F(PlayFloorTest, ASignalCallsItsListenersAtOnceInTheOrderTheyConnected) {
    std::vector<std::string> heard;
    Signal<int> counted{"Counter", "Count"};
    Listener* first = MakeListener("first", heard);
    Listener* second = MakeListener("second", heard);
    counted.Connect(*first, [](Listener& l, int n) { l.heard->push_back(l.name + " " + std::to_string(n)); });
    counted.Connect(*second,
                    [](Listener& l, int n) { l.heard->push_back(l.name + " " + std::to_string(n)); });
    // The result is checked straight after the raise with no engine step between, which is what
    // shows that the call is immediate.
    counted.Raise(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"first 3", "second 3"}));
    EXPECT_EQ(Feature::AbsentCalls("Counter", "Count"), 0);
}

TEST_F(PlayFloorTest, ASignalNobodyHearsIsReportedOnceWithItsValues) {
    // The third argument turns the raised values into the text between the brackets of the log
    // line.
    Signal<int, int> counted{"Missions", "AddMissionCount", [](const int& a, const int& b) {
                                 return std::to_string(a) + ", " + std::to_string(b);
                             }};
    // Both raises are counted, but the log line looked for below carries the values of the first,
    // 7 and 1.
    counted.Raise(7, 1);
    counted.Raise(8, 1);
    EXPECT_EQ(Feature::AbsentCalls("Missions", "AddMissionCount"), 2);
    EXPECT_TRUE(engine::Log::Contains("Missions is not in the game: AddMissionCount(7, 1)"));
}

TEST_F(PlayFloorTest, AListenerWhoseComponentIsGoneNoLongerHearsAndTheSignalSaysSo) {
    std::vector<std::string> heard;
    Signal<> refreshed{"Missions", "RefreshMission"};
    Listener* listener = MakeListener("missions", heard);
    refreshed.Connect(*listener, [](Listener& l) { l.heard->push_back(l.name); });
    // The connection is never removed by hand. The signal itself has to notice that the component
    // is gone, and it then counts the raise as unheard.
    engine.scene().DestroyImmediate(&listener->gameObject());
    refreshed.Raise();
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(Feature::AbsentCalls("Missions", "RefreshMission"), 1);
}

TEST_F(PlayFloorTest, AListenerThatCannotTakeTheRaiseLeavesItUnheard) {
    Signal<int> placed{"Castaway", "InitializeCastaway"};
    // A listener may return a bool, and false means it did not take the raise. Kind 1 is taken and
    // leaves the count at 0; kind 2 is refused and makes it 1.
    placed.Connect([](int kind) { return kind == 1; });  // only kind 1 is its to set up
    placed.Raise(1);
    EXPECT_EQ(Feature::AbsentCalls("Castaway", "InitializeCastaway"), 0);
    placed.Raise(2);
    EXPECT_EQ(Feature::AbsentCalls("Castaway", "InitializeCastaway"), 1);
}

TEST_F(PlayFloorTest, AListenerConnectedDuringARaiseHearsOnlyTheNextOne) {
    Signal<> ticked{"Clock", "Tick"};
    int late = 0;
    bool connected = false;
    ticked.Connect([&] {
        // The flag lets the inner listener be connected only once. Without it the second raise
        // would add another, and the test would no longer follow a single late listener.
        if (!connected) ticked.Connect([&] { ++late; });
        connected = true;
    });
    ticked.Raise();
    EXPECT_EQ(late, 0);
    ticked.Raise();
    EXPECT_EQ(late, 1);
}

TEST_F(PlayFloorTest, ThePopupsComeInTypeOrderOnlyWhenEveryTypeHasExactlyOneRow) {
    // Each call fills a fresh registry, so the rows of one check cannot spill into the next.
    auto rowsFor = [](std::vector<PopupType> types) {
        FeatureRegistry registry;
        for (PopupType type : types) registry.AddPopup({type, "Popup", {}});
        std::string error;
        std::vector<PopupRow> rows = registry.PopupsInTypeOrder(&error);
        return std::make_pair(rows, error);
    };
    std::vector<PopupType> every;
    for (int i = 0; i < PopupTypeCount; ++i) every.push_back(static_cast<PopupType>(i));
    // Rows are added in reverse, so a registry that merely kept the order of adding would fail.
    std::vector<PopupType> backwards(every.rbegin(), every.rend());
    const auto [ordered, none] = rowsFor(backwards);
    ASSERT_EQ(ordered.size(), every.size()) << none;
    for (size_t i = 0; i < ordered.size(); ++i) EXPECT_EQ(ordered[i].type, every[i]);

    // Without the first type there are no rows at all, not a shortened list, and the error names
    // the type that has none.
    std::vector<PopupType> missing(every.begin() + 1, every.end());
    const auto [noRows, missingError] = rowsFor(missing);
    EXPECT_TRUE(noRows.empty());
    EXPECT_NE(missingError.find("PopupType " + EnumName(every[0]) + " has 0 popup rows"), std::string::npos);

    std::vector<PopupType> twice = every;
    // A duplicate is refused in the same way as a gap; neither of the two rows is preferred.
    twice.push_back(every.back());
    const auto [noRowsEither, twiceError] = rowsFor(twice);
    EXPECT_TRUE(noRowsEither.empty());
    EXPECT_NE(twiceError.find("has 2 popup rows"), std::string::npos);
}
