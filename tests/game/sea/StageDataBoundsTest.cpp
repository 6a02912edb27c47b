// Every number of a stage template has a range: a value outside it is refused naming the
// file and the field, before anything of the stage is made.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/runtime/Engine.h"
#include "game/sea/StageTemplates.h"

namespace {

// Wraps the given zones in a template that is otherwise complete, so a refusal comes from the part
// a case varies. The extra text goes in front of the zone list and must therefore end with its own
// comma.
std::string Template(const std::string& zone, const std::string& extra = "") {
    return R"({"rewardTwoStar":{"type":"Money","amount":1},"rewardThreeStar":{"type":"Gem","amount":1},)" +
           extra + R"("zones":[)" + zone + "]}";
}

// Takes numbers as text so that a case can write values no int could carry, such as 4294967297,
// exactly as they would stand in a file.
std::string Zone(const std::string& count, const std::string& x = "0", const std::string& range = "3") {
    return R"({"fishType":"Fish_01","count":)" + count + R"(,"x":)" + x + R"(,"z":0,"range":)" + range + "}";
}

// Makes a closed line of four corners in which only the third can be chosen, which is why the
// error speaks of corners[2]. The result ends with a comma, ready to be passed to Template as its
// extra text.
std::string Fence(const std::string& corner, const std::string& spacing = "5") {
    return R"("bouyLines":[{"close":true,"spacing":)" + spacing + R"(,"corners":[[-30,-30],[-30,30],[)" +
           corner + R"(],[30,-30]]}],)";
}

}  // namespace

TEST(StageDataBounds, NumbersOutsideTheirRangeAreRefusedNamingTheFileAndTheField) {
    engine::Engine engine;
    std::string manyZones;
    // 65 zones are one more than allowed, and each is valid alone, so only their number can be
    // refused. The comma goes before every zone but the first.
    for (int i = 0; i < 65; ++i) manyZones += (i ? "," : "") + Zone("1");
    struct Case {
        std::string json;
        std::string mentions;
    };
    // The count 4294967297 is 2^32 + 1 and would turn into a harmless 1 if it were cut to 32 bits
    // before the range check. The fence to 400,400 has a corner and a spacing that are each
    // accepted, but its sides add up to about 1254, which at a spacing of 0.5 makes some 2500
    // steps and passes the limit of 2000.
    const Case cases[] = {
        {Template(Zone("100000")), "zone 0: \"count\" 100000 is outside its range 0 to 500"},
        {Template(Zone("4294967297")), "\"count\" 4294967297 is outside its range"},
        {Template(Zone("-1")), "\"count\" -1 is outside its range"},
        {Template(Zone("3", "0", "1e30")), "\"range\" 1e+30 is outside its range 0.1 to 100"},
        {Template(Zone("3", "0", "0")), "\"range\" 0 is outside its range"},
        {Template(Zone("3", "100000")), "\"x\" 100000 is outside its range -500 to 500"},
        {Template(manyZones), "65 zones, more than 64"},
        {Template(Zone("3"), Fence("100000,100000")), "corners[2].x"},
        {Template(Zone("3"), Fence("30,30", "0.01")), "spacing"},
        {Template(Zone("3"), Fence("400,400", "0.5")), "more than 2000"},
        {Template(Zone("3"), R"("instanceRVRatio":1e30,)"), "\"instanceRVRatio\""},
        {Template(Zone("3"), R"("fishingTime":0,)"), "\"fishingTime\""},
        {Template(Zone("3"), R"("goldFishPrice":-5,)"), "\"goldFishPrice\""},
        {Template(Zone("3"), R"("dock":{"x":1e9,"z":0},)"), "dock: \"x\""},
        {R"({"rewardTwoStar":{"type":"Money","amount":1},"rewardThreeStar":{"type":"Gem","amount":1}})",
         "missing \"zones\""},
        {R"({"rewardTwoStar":{"type":"Money","amount":1},"rewardThreeStar":{"type":"Gem","amount":1},"zones":{}})",
         "\"zones\" is not a list"},
        {R"({"rewardTwoStar":{"type":"Money","amount":1},"rewardThreeStar":{"type":"Gem","amount":1},"zones":[]})",
         "\"zones\" must list at least one fish zone"},
        {R"({"rewardTwoStar":{"type":"Money","amount":-1},"rewardThreeStar":{"type":"Gem","amount":1},"zones":[)" +
             Zone("1") + "]}",
         "rewardTwoStar: \"amount\" -1"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(StageTemplates::Register("Stages/Bad", c.json, error)) << c.json;
        EXPECT_NE(error.find("Stages/Bad"), std::string::npos) << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
    // The largest values inside the ranges still make a stage.
    std::string error;
    // A count of 500, an x of 500 and a range of 100 are the upper ends themselves, so the limits
    // are inclusive. This fence is about 973 long, and a spacing of 6 keeps it near 162 steps, far
    // below 2000.
    EXPECT_TRUE(StageTemplates::Register("Stages/Big",
                                         Template(Zone("500", "500", "100"), Fence("300,300", "6")), error))
        << error;
}

TEST(StageDataBounds, AStageListPastAnyContentOrAGoldenStageAfterNoStageIsRefusedNamingTheList) {
    engine::Engine engine;
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folder, and
    // clearing it first removes what an earlier process with the same id may have left.
    const fs::path root = fs::temp_directory_path() / ("reel_stagelist_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "Stages");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // on disk before LoadAll reads it.
    std::ofstream(root / "Stages" / "A.json") << Template(Zone("3"));
    engine::Assets::SetRoot(root);
    std::string thousandAndOne;
    // The list names the same stage 1001 times, so one stage file serves for a list that is one
    // entry too long.
    for (int i = 0; i < 1001; ++i) thousandAndOne += (i ? ",\"A\"" : "\"A\"");
    struct Case {
        std::string list;
        std::string mentions;
    };
    // Stage numbers count from 0, so a list of two allows 0 and 1. The value 2 is the first one
    // past the end, and -5 tests the other side.
    const Case cases[] = {
        {R"({"stages":[)" + thousandAndOne + "]}", "\"stages\" lists 1001 stages, more than 1000"},
        {R"({"stages":["A","A"],"golden":[{"afterStageNo":-5,"stage":"A"}]})",
         "\"afterStageNo\" -5 is not a stage of the list (0 to 1)"},
        {R"({"stages":["A","A"],"golden":[{"afterStageNo":2,"stage":"A"}]})",
         "\"afterStageNo\" 2 is not a stage of the list (0 to 1)"},
        {R"({"stages":["A"],"golden":{"afterStageNo":0,"stage":"A"}})", "\"golden\" is not a list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mentions);
        std::ofstream(root / "Stages" / "StageList.json", std::ios::trunc) << c.list;
        // The list and the error are new in each pass, so a message left from an earlier case
        // cannot satisfy the checks.
        StageTemplates::StageList list;
        std::string error;
        EXPECT_FALSE(StageTemplates::LoadAll(list, error));
        EXPECT_NE(error.find("Stages/StageList.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
    // The last stage of the list, number 1 of two, is still a valid place for a golden stage.
    std::ofstream(root / "Stages" / "StageList.json", std::ios::trunc)
        << R"({"stages":["A","A"],"golden":[{"afterStageNo":1,"stage":"A"}]})";
    StageTemplates::StageList list;
    std::string error;
    EXPECT_TRUE(StageTemplates::LoadAll(list, error)) << error;
    // The checks in this test are expectations, not assertions, so a failed one does not return
    // early and the folder is still removed.
    fs::remove_all(root);
}
