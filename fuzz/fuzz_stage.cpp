// libFuzzer target for the stage data reader: any text is read as a stage template and
// either registered or refused with the file named. A template that is accepted is then
// built into a scene and freed again: its bounds must keep every accepted template small,
// so building one never asks for more than a stage can hold (the fuzzer's own memory and
// time limits catch a template that does).

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/runtime/Engine.h"
#include "engine/scene/Prefabs.h"
#include "game/sea/StageTemplates.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (!StageTemplates::Register("Stages/Fuzz", text, error)) {
        if (error.find("Stages/Fuzz") == std::string::npos) std::abort();  // a refusal names the file
        return 0;
    }
    engine::GameObject* stage = engine::Prefabs::Instantiate("Stages/Fuzz", nullptr);
    if (!stage) std::abort();
    engine->scene().DestroyImmediate(stage);
    return 0;
}
