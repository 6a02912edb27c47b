#pragma once
// Reaching what another feature owns. A caller calls the owning service directly, through
// its singleton; an owner that is not in the game (not built yet, or not in this scene)
// is reported once per call and the call does nothing else, so nothing fails silently.

#include <string>
#include <string_view>

namespace Feature {

// Warns once "<owner> is not in the game: <call>(<detail>) does nothing" for each owner and
// call since the engine was made, and counts every such call.
void Absent(std::string_view owner, std::string_view call, std::string_view detail = {});
// How many calls of that kind found their owner absent since the engine was made.
int AbsentCalls(std::string_view owner, std::string_view call);

// The owner's registered instance, or null after reporting the call absent. Never creates
// the service: a call from one feature never conjures up another.
template <class Service>
Service* Owner(std::string_view call, std::string_view detail = {}) {
    if (Service::IsInstance()) return Service::instance();
    Absent(Service::TypeName, call, detail);
    return nullptr;
}

}  // namespace Feature
