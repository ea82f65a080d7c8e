#include "tests/support/HeadlessFixture.h"

#include <unistd.h>

#include <cstdlib>

#include <string>

#include "engine/core/Random.h"
#include "engine/net/NetworkReachability.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/scene/ServicesScene.h"

using namespace engine;

namespace testing_support {

void HeadlessFixture::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
        if (c == '/') c = '_';
    folder = std::filesystem::temp_directory_path() / ("korvane-test-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    PlayerPrefs::Close();
    Application::SetPersistentDataPath(folder);
    Random::InitState(7);
    // A game scene built by a test reaches no outside host: the device has no network, the time comes
    // from the device clock and there is no remote configuration. A test brings its own loopback peers.
    NetworkReachability::SetForTests(false);
    servicesEndpointsOverride = LoopbackServicesEndpoints();
    // Nor does a reminder falling due in a test show on this desktop: there is no session bus.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/korvane-test-bus", 1);
}

void HeadlessFixture::TearDown() {
    StopEngine();
    PlayerPrefs::Close();
    Application::SetPersistentDataPath("");
    servicesEndpointsOverride.reset();
    NetworkReachability::ResetForTests();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

void HeadlessFixture::StartEngine(int screenWidth, int screenHeight) {
    StopEngine();
    engine = std::make_unique<Engine>();
    physics = std::make_unique<PhysicsWorld>();
    engine->AddSystem(physics.get());
    RenderSystem::Settings s;
    s.backend = RenderSystem::Backend::Null;
    s.width = screenWidth;
    s.height = screenHeight;
    render = std::make_unique<RenderSystem>(s);
    engine->AddSystem(render.get());
}

void HeadlessFixture::StopEngine() {
    if (engine) engine->scene().Clear();  // components go while their systems still exist
    render.reset();
    physics.reset();
    engine.reset();
    PlayerPrefs::Close();
}

void HeadlessFixture::Frame(double seconds) {
    engine->Frame(seconds);
    // The frame's saves are on the writer thread: a test looks at the files once they are written.
    engine::Files::FinishWrites();
}
void HeadlessFixture::Frames(int n, double seconds) {
    for (int i = 0; i < n; ++i) Frame(seconds);
}

void HeadlessFixture::Press(Vector2 p) { engine->PushEvent(PlatformEvent::Down(p)); }
void HeadlessFixture::Release(Vector2 p) { engine->PushEvent(PlatformEvent::Up(p)); }
void HeadlessFixture::Tap(Vector2 p) {
    Press(p);
    Frame();
    Release(p);
}
void HeadlessFixture::LoseFocus() {
    engine->PushEvent(PlatformEvent::Focus(false));
    engine->PushEvent(PlatformEvent::Pause(true));
}
void HeadlessFixture::GainFocus() {
    engine->PushEvent(PlatformEvent::Pause(false));
    engine->PushEvent(PlatformEvent::Focus(true));
}
void HeadlessFixture::BackKey() { engine->PushEvent(PlatformEvent::KeyDown(Key::Back)); }
void HeadlessFixture::Quit() { engine->PushEvent(PlatformEvent::Quit()); }

}  // namespace testing_support
