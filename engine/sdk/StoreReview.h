#pragma once
// The platform's store-review flow.

namespace engine::sdk {

class StoreReview {
public:
    virtual ~StoreReview() = default;
    // The installed store-review flow (the stand-in unless replaced through Sdk).
    static StoreReview& Get();

    // Asks the platform to show its review dialog; the platform decides whether it does.
    virtual void RequestReview() = 0;
};

}  // namespace engine::sdk
