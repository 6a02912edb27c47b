#pragma once
// The platform's URL opener: hands a web address to the device (a browser, or the store
// app for a store page).

#include <string>

namespace engine::sdk {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // The installed opener (the stand-in unless replaced through Sdk).
    static UrlOpener& Get();

    virtual void OpenURL(const std::string& url) = 0;
};

}  // namespace engine::sdk
