#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "localservices/service.hpp"

namespace localservices {

/// Where the services find what they hand out and keep what they remember.
struct Folders {
    std::filesystem::path bundle;
    std::filesystem::path state;
};

/// How a test can make an endpoint misbehave.
enum class Fault {
    None,
    Fail,        ///< status 500
    Stall,       ///< no answer until the fault is lifted
    CloseEarly,  ///< the connection ends in the middle of the body
    Rubbish,     ///< status 200 with a body that means nothing
};

/// The servers that the game talks to, on one free port of 127.0.0.1 inside the process. Each has a fixed
/// name under `.localhost`, which the HTTP client maps to that port; the `Host` header picks the service.
///
/// Other users of the machine can reach that port too, so each run has a random key, which the game's HTTP
/// client sends in a header. A request without it gets 401, unless it is for a page that a desktop browser
/// opens (see `Service::IsOpenPage`). Each request must arrive whole within a few seconds, however slowly it
/// trickles in, and its answer leave within a few more.
///
/// If no port can be had it logs why and serves nothing. Destroying it ends every request at once.
class LocalServices {
public:
    /// They listen on `address`, which only a test changes.
    explicit LocalServices(const Folders& folders, std::string address = "127.0.0.1");
    ~LocalServices();

    /// 0 when the servers are off.
    int GetPort() const;
    std::vector<std::string> GetHostNames() const;
    /// The name and value of the header that lets a request in. Nothing may log or store it.
    std::pair<std::string, std::string> GetSecretHeader() const;

    /// From now on, requests to that host whose path starts with the prefix misbehave. Empty texts match all.
    /// The fault set last wins.
    void SetFault(Fault fault, std::string host = {}, std::string pathPrefix = {});
    void ClearFaults();

    /// Starts to keep every request, for `GetRequests`. They hold tokens, so this is only for tests.
    void RecordRequests();
    std::vector<Request> GetRequests(std::string_view host, std::string_view pathPrefix = {}) const;

private:
    class Server;
    std::unique_ptr<Server> server_;
};

}  // namespace localservices
