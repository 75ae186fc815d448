/*
 * Runs the host against local servers and lets a test drive it with taps, keys and waits.
 * RestartHost builds the servers first and then a host whose HTTP client is mapped to their port;
 * input is sent to the platform and followed by a Step that updates the game. Tapping by text
 * waits for the text on the top modal and then uses the tap by position.
 */
#include "support/host/host_fixture.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

#include "base/calendar.hpp"
#include "base/data_folder.hpp"
#include "base/main_thread.hpp"
#include "framework/files/bundle.hpp"
#include "framework/game/overlay_stack.hpp"
#include "framework/graphics/graphics_device.hpp"
#include "host/net/http_client.hpp"
#include "host/views/modal_query.hpp"

namespace support {

using namespace framework;

HostFixture::HostFixture() {
    RestartHost();
    game.Start();
}

HostFixture::~HostFixture() {
    // The host goes before the servers it talks to, and the main-thread queue is reset once both
    // are gone.
    host.reset();
    servers.reset();
    MainThread::Reset();
}

void HostFixture::RestartHost() {
    // The old host must be gone before emplace destroys the servers it is mapped to.
    host.reset();
    servers.emplace(localservices::Folders{Bundle::GetRoot(), DataFolder::Get() / "servers"});
    servers->RecordRequests();
    host.emplace(Vector2(1280, 720));
    host->GetHttp().MapLocalHosts(servers->GetHostNames(), servers->GetPort(), servers->GetSecretHeader());
}

void HostFixture::Step(int updates) {
    for (; updates > 0; --updates) game.StepUpdate();
}

bool HostFixture::WaitUntil(const std::function<bool()>& condition) {
    // The condition is tested before the first step, so one that holds already costs no update.
    for (const Stopwatch waited; !condition(); Step()) {
        if (waited.GetElapsed() > TimeSpan::FromSeconds(10)) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

int HostFixture::FindClosedPort() {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    // Port 0 lets the system pick a free port, which getsockname reads back in network byte order.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(socket, reinterpret_cast<sockaddr*>(&address), length);
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(socket);
    return ntohs(address.sin_port);
}

void HostFixture::Tap(Vector2 point) {
    // Press and release get an update each, so the game sees both states.
    for (const bool down : {true, false}) {
        platform.GetInput().SendMouseButton(down, point);
        Step();
    }
}

void HostFixture::Tap(std::string_view text) {
    ASSERT_TRUE(WaitUntil([text] { return host::FindOnTopModal(text).has_value(); }))
        << text << " is not in:\n"
        << host::ReadTopModal();
    Tap(*host::FindOnTopModal(text));
}

void HostFixture::Hit(Keys key) {
    for (const bool down : {true, false}) {
        platform.GetInput().SendKey(key, down);
        Step();
    }
}

void HostFixture::Hit(Buttons button) {
    platform.GetInput().SendGamePadConnected(true);
    for (const bool down : {true, false}) {
        platform.GetInput().SendButton(button, down);
        Step();
    }
}

Image HostFixture::Look(std::string_view name) {
    constexpr int kUpdatesToFadeIn = 10;
    Step(kUpdatesToFadeIn);
    GraphicsDevice& device = platform.GetGraphicsDevice();
    device.BeginFrame();
    // This colour takes the place of the game's picture, as only the overlays are drawn.
    device.Clear(Color(91, 140, 190));
    platform.GetOverlays().Draw(device);
    Image frame = platform.Capture();
    if (const char* folder = std::getenv("SCREENSHOT_DIR"))
        SavePng(frame, std::filesystem::path(folder) / (std::string(name) + ".png"));
    return frame;
}

}  // namespace support
