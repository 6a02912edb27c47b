// libFuzzer target for the stage data reader: any text is read as a stage template and
// either registered or refused with the file named. The reader's bounds keep every
// accepted template small: reading one must never ask for more than a stage can hold
// (the fuzzer's own memory and time limits catch a template that does).

#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/sea/StageTemplates.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (!StageTemplates::Register("Stages/Fuzz", text, error) &&
        error.find("Stages/Fuzz") == std::string::npos)
        std::abort();
    return 0;
}
