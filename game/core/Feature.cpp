/*
 * Reports calls whose owner is absent, as one warning per owner and call, and reads their number
 * back from the engine's log.
 */
#include "game/core/Feature.h"

#include "engine/core/Log.h"

namespace Feature {
namespace {
// The warning and its count share this key; `detail` is left out, so calls differing only there
// count together.
std::string Key(std::string_view owner, std::string_view call) {
    return "absent " + std::string(owner) + "." + std::string(call);
}
}  // namespace

void Absent(std::string_view owner, std::string_view call, std::string_view detail) {
    engine::Log::WriteOnce(engine::LogLevel::Warning, Key(owner, call),
                           std::string(owner) + " is not in the game: " + std::string(call) + "(" +
                               std::string(detail) + ") does nothing (said once)");
}

int AbsentCalls(std::string_view owner, std::string_view call) {
    return engine::Log::OnceCount(Key(owner, call));
}

}  // namespace Feature
