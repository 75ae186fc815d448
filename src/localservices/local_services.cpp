#include "localservices/local_services.hpp"

#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "base/encoding.hpp"
#include "localservices/service_list.hpp"

namespace localservices {
namespace {

constexpr std::size_t kBodyLimit = std::size_t{2} << 20;
constexpr std::size_t kMostParts = 32;
constexpr std::size_t kWorkerCount = 4;
/// Clients are on this machine, so a silent one is gone. It also bounds how long shutting down can take.
constexpr std::chrono::milliseconds kSilenceLimit(700);

constexpr std::string_view kRubbish = "\xff\xfe{\"<[rubbish";

Request ReadHead(const httplib::Request& from) {
    Request request{.method = from.method, .path = from.path};
    for (const auto& [name, value] : from.params) request.fields[name] = value;
    for (const auto& [name, value] : from.headers) request.headers[ToLower(name)] = value;
    const std::string host = ToLower(request.GetHeader("host"));
    request.host = host.substr(0, host.find(':'));
    return request;
}

void ReadFormFields(Request& request) {
    const auto decode = [](std::string_view text) { return UrlDecode(ReplaceAll(text, "+", " ")); };
    for (const std::string_view pair : Split(request.body, "&")) {
        const std::size_t equals = pair.find('=');
        if (equals != std::string_view::npos)
            request.fields[decode(pair.substr(0, equals))] = decode(pair.substr(equals + 1));
    }
}

/// The library's own form reader refuses more than 8 KB, which a save exceeds.
bool ReadBody(const httplib::Request& from, const httplib::ContentReader& reader, Request& request) {
    std::size_t received = 0;
    std::string* target = &request.body;
    const auto receive = [&](const char* bytes, std::size_t count) {
        target->append(bytes, count);
        return (received += count) <= kBodyLimit;
    };
    if (from.is_multipart_form_data()) {
        const auto beginPart = [&](const httplib::MultipartFormData& part) {
            target = &request.fields[part.name];
            target->clear();
            return request.fields.size() <= kMostParts;
        };
        return reader(beginPart, receive);
    }
    if (!reader(receive)) return false;
    if (request.GetHeader("content-type").starts_with("application/x-www-form-urlencoded"))
        ReadFormFields(request);
    return true;
}

void Send(const Response& response, httplib::Response& to) {
    to.status = static_cast<int>(response.status);
    for (const auto& [name, value] : response.headers) to.set_header(name, value);
    if (!response.body.empty()) to.set_content(response.body, response.contentType);
}

void SendHalfABody(httplib::Response& to) {
    to.set_content_provider(2 * kRubbish.size(), "application/json",
                            [](std::size_t, std::size_t, httplib::DataSink& sink) {
                                sink.write(kRubbish.data(), kRubbish.size());
                                return false;
                            });
}

}  // namespace

class LocalServices::Server {
public:
    struct FaultRule {
        Fault fault;
        std::string host;
        std::string pathPrefix;
    };

    Server(const Folders& folders, const std::string& address) : services(CreateServices(folders)) {
        Route();
        port = std::max(http_.bind_to_any_port(address), 0);
        if (port == 0) {
            LogError("The local servers are off: no port of {} is free", address);
            return;
        }
        listener_ = std::thread([this] {
            http_.listen_after_bind();
            listenerEnded_ = true;
        });
    }

    ~Server() {
        if (!listener_.joinable()) return;
        Change([this] { stopping_ = true; });
        // A server that has not begun to listen ignores being stopped.
        while (!http_.is_running() && !listenerEnded_) std::this_thread::yield();
        http_.stop();
        listener_.join();
    }

    /// Runs `change` under the lock and wakes the stalled requests.
    template <typename Call>
    void Change(Call change) {
        const std::lock_guard lock(mutex);
        change();
        changed_.notify_all();
    }

    const SortedStringMap<std::shared_ptr<Service>> services;
    int port = 0;

    std::mutex mutex;  // guards the services and all below
    std::vector<FaultRule> faults;
    std::optional<std::vector<Request>> recorded;

private:
    void Route() {
        http_.new_task_queue = [] { return new httplib::ThreadPool(kWorkerCount); };
        http_.set_payload_max_length(kBodyLimit);
        http_.set_keep_alive_max_count(1);
        http_.set_keep_alive_timeout(1);
        http_.set_read_timeout(kSilenceLimit);
        http_.set_write_timeout(kSilenceLimit);
        http_.set_tcp_nodelay(true);

        // Before the routes, whose regular expressions recurse once for each character of the path.
        http_.set_pre_routing_handler([this](const httplib::Request& from, httplib::Response& to) {
            constexpr std::size_t kLongestPostPath = 512;
            if (from.method == "POST" && from.path.size() <= kLongestPostPath)
                return httplib::Server::HandlerResponse::Unhandled;
            Answer(ReadHead(from), to);
            return httplib::Server::HandlerResponse::Handled;
        });
        http_.Post(".*", [this](const httplib::Request& from, httplib::Response& to,
                                const httplib::ContentReader& reader) {
            Request request = ReadHead(from);
            if (ReadBody(from, reader, request)) {
                Answer(request, to);
            } else {
                Send(Response::Refuse(Status::TooLarge, "the body is too large or incomplete"), to);
            }
        });
    }

    Fault FindFault(const Request& request) const {
        const auto last = std::find_if(faults.rbegin(), faults.rend(), [&](const FaultRule& rule) {
            return (rule.host.empty() || rule.host == request.host) &&
                   request.path.starts_with(rule.pathPrefix);
        });
        return last == faults.rend() ? Fault::None : last->fault;
    }

    void Answer(const Request& request, httplib::Response& to) {
        std::unique_lock lock(mutex);
        if (recorded) recorded->push_back(request);
        changed_.wait(lock, [&] { return stopping_ || FindFault(request) != Fault::Stall; });
        switch (FindFault(request)) {
            case Fault::None: Send(Dispatch(request), to); break;
            case Fault::Fail:
            case Fault::Stall:
                Send(Response::Refuse(Status::ServerError, "the service is out of order"), to);
                break;
            case Fault::CloseEarly: SendHalfABody(to); break;
            case Fault::Rubbish: Send({Status::Ok, "application/json", std::string(kRubbish)}, to); break;
        }
    }

    Response Dispatch(const Request& request) const {
        const auto service = services.find(request.host);
        if (service == services.end()) return Response::NotFound();
        try {
            return service->second->Handle(request);
        } catch (const std::exception& error) {
            LogError("The local service {} failed: {}", service->first, error.what());
            return Response::Refuse(Status::ServerError, "the service failed");
        }
    }

    httplib::Server http_;
    std::condition_variable changed_;
    bool stopping_ = false;
    std::atomic<bool> listenerEnded_ = false;
    std::thread listener_;
};

LocalServices::LocalServices(const Folders& folders, std::string address)
    : server_(std::make_unique<Server>(folders, address)) {}

LocalServices::~LocalServices() = default;

int LocalServices::GetPort() const {
    return server_->port;
}

std::vector<std::string> LocalServices::GetHostNames() const {
    std::vector<std::string> names;
    for (const auto& [name, service] : server_->services) names.push_back(name);
    return names;
}

void LocalServices::SetFault(Fault fault, std::string host, std::string pathPrefix) {
    server_->Change([&] { server_->faults.push_back({fault, std::move(host), std::move(pathPrefix)}); });
}

void LocalServices::ClearFaults() {
    server_->Change([this] { server_->faults.clear(); });
}

void LocalServices::RecordRequests() {
    server_->Change([this] { server_->recorded.emplace(); });
}

std::vector<Request> LocalServices::GetRequests(std::string_view host, std::string_view pathPrefix) const {
    const std::lock_guard lock(server_->mutex);
    std::vector<Request> matching = server_->recorded.value();
    std::erase_if(matching, [&](const Request& request) {
        return request.host != host || !request.path.starts_with(pathPrefix);
    });
    return matching;
}

}  // namespace localservices
