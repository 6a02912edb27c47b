/*
 * Checks how a service comes to be the registered instance: created on demand, registered by its
 * creation hook, or found in the scene by instance(). It also covers the ways out, namely a second
 * copy, destruction and application quit. The fixture empties the static registry and the log, so
 * earlier tests leave no trace.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "game/core/ServiceSingleton.h"

namespace {

class SampleService : public ServiceSingleton<SampleService> {
public:
    static constexpr std::string_view TypeName = "SampleService";
    // Counts runs of Init, so a test can tell an extra run from none.
    int initCalls = 0;

protected:
    bool Init() override {
        ++initCalls;
        return ServiceSingleton::Init();
    }
};

class ServiceSingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        ServiceSingletonRegistry::ResetAll();
        engine::Log::ClearLines();
    }
    engine::Engine engine;
};

}  // namespace

TEST_F(ServiceSingletonTest, CreatesAMissingServiceNamedAfterItsType) {
    EXPECT_FALSE(SampleService::IsInstance());
    SampleService* service = SampleService::instance();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->gameObject().name(), "SampleService");
    EXPECT_EQ(service->InstanceID, service->GetInstanceID());
    EXPECT_TRUE(SampleService::IsInstance());
    EXPECT_EQ(SampleService::instance(), service);  // found once, kept
}

TEST_F(ServiceSingletonTest, AServiceInTheSceneIsRegisteredAtItsFirstUse) {
    // Placed in an inactive object, its creation hook has not run yet.
    engine::GameObject* holder = engine.scene().CreateGameObject("holder");
    holder->SetActive(false);
    auto* placed = holder->AddComponent<SampleService>();
    EXPECT_FALSE(SampleService::IsInstance());
    holder->SetActive(true);  // creation hook: registers
    EXPECT_EQ(SampleService::instance(), placed);
    EXPECT_NE(placed->InstanceID, 0);
}

TEST_F(ServiceSingletonTest, FindsAnUnregisteredCopyInTheSceneAndInitsItAtOnce) {
    auto* placed = engine.scene().CreateGameObject("manual")->AddComponent<SampleService>();
    ServiceSingletonRegistry::ResetAll();  // as if its creation hook had not registered it yet
    // Adding the component may already have run Init, so the test compares with the count at this
    // point, not with zero.
    int before = placed->initCalls;
    EXPECT_EQ(SampleService::instance(), placed);
    EXPECT_EQ(placed->initCalls, before + 1);
    EXPECT_EQ(placed->InstanceID, placed->GetInstanceID());
}

TEST_F(ServiceSingletonTest, ASecondCopyDestroysItselfAndTheFirstStaysRegistered) {
    SampleService* first = engine.scene().CreateGameObject("first")->AddComponent<SampleService>();
    engine::GameObject* secondObject = engine.scene().CreateGameObject("second");
    secondObject->AddComponent<SampleService>();
    // Removal shows in two steps: the handle is no longer alive right after the component is
    // added, and yields no object once a frame has run.
    engine::Handle<engine::GameObject> second(secondObject);
    EXPECT_FALSE(second.IsAlive());  // already gone for the game
    engine.RunFrame();
    EXPECT_FALSE(second.Get());
    EXPECT_EQ(SampleService::instance(), first);
}

TEST_F(ServiceSingletonTest, AfterQuitNothingIsCreatedAndTheErrorIsLogged) {
    SampleService* service = SampleService::instance();
    // Quit comes before the removal. With the object gone too, instance() has no copy to find and
    // may not create one, so it returns null and logs.
    engine.scene().ApplicationQuit();
    EXPECT_FALSE(SampleService::IsInstance());
    engine.scene().Destroy(&service->gameObject());
    engine.RunFrame();
    EXPECT_EQ(SampleService::instance(), nullptr);
    EXPECT_TRUE(engine::Log::Contains("ServiceSingleton Instance Init ERROR - SampleService"));
}

TEST_F(ServiceSingletonTest, DestroyingTheServiceUnregistersIt) {
    SampleService* service = SampleService::instance();
    engine.scene().Destroy(&service->gameObject());
    // Destroy is carried out by the frame, so IsInstance is checked after it.
    engine.RunFrame();
    EXPECT_FALSE(SampleService::IsInstance());
    SampleService* again = SampleService::instance();  // created anew while creating is allowed
    ASSERT_NE(again, nullptr);
}
