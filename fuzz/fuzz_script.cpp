// libFuzzer target for the script parser: any text parses or is refused with the line
// named, and a script that parses holds only finite times, durations and places within
// their bounds (a "nan" time would never come due and block every later line).

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Script script;
    std::string error;
    if (!script.Parse(text, "fuzz.txt", error)) {
        if (error.rfind("fuzz.txt:", 0) != 0) std::abort();  // the refusal names the line
        return 0;
    }
    float last = 0.0f;
    for (const ScriptCommand& c : script.Commands()) {
        for (float value : {c.time, c.a, c.b, c.c, c.d, c.duration})
            if (!std::isfinite(value) || std::fabs(value) > 1e7f) std::abort();
        if (c.time < 0.0f || c.duration < 0.0f || c.time < last) std::abort();
        last = c.time;
    }
    return 0;
}
