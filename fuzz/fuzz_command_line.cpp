// libFuzzer target for the command line: the input is split into arguments at NUL bytes.
// Parsing never crashes; a command line that parses names no empty folder or file, and
// its numbers are within their bounds.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\0')
            args.emplace_back();
        else
            args.back().push_back(static_cast<char>(data[i]));
    }
    CommandLine options;
    std::string error;
    if (!ParseCommandLine(args, options, error)) {
        if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if ((args[i] == "--save-dir" || args[i] == "--assets" || args[i] == "--script") &&
            args[i + 1].empty())
            std::abort();
    if (options.seconds && !(std::isfinite(*options.seconds) && *options.seconds > 0.0f)) std::abort();
    if (options.width < 64 || options.width > 8192 || options.height < 64 || options.height > 8192)
        std::abort();
    return 0;
}
