#pragma once
// The missions' members of the state dump: today's three missions with their counts and
// claims, and the calendar days whose rewards were claimed. Null before the saves load.

#include <nlohmann/json.hpp>

namespace MissionStateDump {

nlohmann::ordered_json DailyMissions();  // list of MissionType, Goal, count, claimed
nlohmann::ordered_json RewardDays();     // claimed day numbers, in claiming order

}  // namespace MissionStateDump
