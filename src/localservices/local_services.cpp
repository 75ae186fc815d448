#include "localservices/local_services.hpp"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/crypto.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <thread>

#include "base/encoding.hpp"
#include "localservices/service_list.hpp"

namespace localservices {
namespace {

constexpr std::size_t kBodyLimit = std::size_t{2} << 20;
constexpr std::size_t kMostParts = 32;
/// Each connection is taken up at once on a thread of its own, up to this many at a time, so that clients who
/// send a byte now and then cannot keep the game's own requests waiting. More wait their turn.
constexpr std::size_t kMostWorkers = 128;
/// Clients are on this machine, so a silent one is gone.
constexpr std::chrono::milliseconds kSilenceLimit(700);
/// The whole of a request, header and body, must have arrived by then, counted from the connection's accept,
/// so that a client that sends a byte now and then cannot keep a worker, nor one that waited its turn.
constexpr std::chrono::seconds kRequestDeadline(2);
/// From its first byte. The game may be busy with a frame for a while before it reads a large one.
constexpr std::chrono::seconds kAnswerDeadline(10);

/// What is read and dropped at the end of a connection.
constexpr std::size_t kMostDrained = std::size_t{256} << 10;

constexpr const char* kSecretHeader = "X-Brellivantor-Key";
constexpr std::size_t kSecretBytes = 32;

constexpr std::string_view kRubbish = "\xff\xfe{\"<[rubbish";

using Clock = std::chrono::steady_clock;

/// When the connection that the current worker serves was accepted.
thread_local Clock::time_point acceptedAt;

/// The workers, as many as there are connections to serve, up to `kMostWorkers`. The listener hands each
/// connection over as soon as it has accepted it, so the time of the handing is that of the accept.
class ConnectionWorkers final : public httplib::TaskQueue {
public:
    ~ConnectionWorkers() override { shutdown(); }

    void enqueue(std::function<void()> serve) override {
        const std::lock_guard lock(mutex_);
        waiting_.push_back({std::move(serve), Clock::now()});
        if (waiting_.size() > idle_ && workers_.size() < kMostWorkers)
            workers_.emplace_back([this] { Work(); });
        ready_.notify_one();
    }

    /// Serves what is waiting, then ends every worker.
    void shutdown() override {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        ready_.notify_all();
        for (std::thread& worker : workers_) {
            if (worker.joinable()) worker.join();
        }
    }

private:
    struct Connection {
        std::function<void()> serve;
        Clock::time_point acceptedAt;
    };

    void Work() {
        std::unique_lock lock(mutex_);
        while (true) {
            ++idle_;
            ready_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
            --idle_;
            if (waiting_.empty()) return;
            Connection connection = std::move(waiting_.front());
            waiting_.pop_front();
            lock.unlock();
            acceptedAt = connection.acceptedAt;
            connection.serve();
            lock.lock();
        }
    }

    std::mutex mutex_;  // guards all below but the threads, which only `enqueue` adds to
    std::condition_variable ready_;
    std::deque<Connection> waiting_;
    std::size_t idle_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

/// The key stays out of what the services see and what a test records.
Request ReadHead(const httplib::Request& from) {
    static const std::string kSecretName = ToLower(kSecretHeader);
    Request request{.method = from.method, .path = from.path};
    for (const auto& [name, value] : from.params) request.fields[name] = value;
    for (const auto& [name, value] : from.headers) {
        if (std::string lower = ToLower(name); lower != kSecretName)
            request.headers[std::move(lower)] = value;
    }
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

/// A connection that must bring its whole request by one deadline, and take its answer by another, instead of
/// the library's limit on each read alone.
class DeadlineStream final : public httplib::Stream {
public:
    explicit DeadlineStream(int socket) : socket_(socket), readDeadline_(acceptedAt + kRequestDeadline) {}

    bool is_readable() const override { return unread_ > 0 || Wait(POLLIN, readDeadline_); }
    bool is_writable() const override { return Wait(POLLOUT, GetWriteDeadline()); }

    ssize_t read(char* bytes, std::size_t size) override {
        if (unread_ == 0) {
            ssize_t received = -1;
            // Without waiting, so that only the deadline decides how long it takes.
            while (received < 0 && Wait(POLLIN, readDeadline_)) {
                received = ::recv(socket_, buffer_.data(), buffer_.size(), MSG_DONTWAIT);
                if (received < 0 && !IsWorthRetrying()) return -1;
            }
            if (received <= 0) return received;
            start_ = 0;
            unread_ = static_cast<std::size_t>(received);
        }
        const std::size_t count = std::min(size, unread_);
        std::memcpy(bytes, buffer_.data() + start_, count);
        start_ += count;
        unread_ -= count;
        return static_cast<ssize_t>(count);
    }

    ssize_t write(const char* bytes, std::size_t size) override {
        while (Wait(POLLOUT, GetWriteDeadline())) {
            const ssize_t sent = ::send(socket_, bytes, size, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (sent >= 0 || !IsWorthRetrying()) return sent;
        }
        return -1;
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ReadAddress(&::getpeername, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        ReadAddress(&::getsockname, ip, port);
    }
    int socket() const override { return socket_; }

private:
    Clock::time_point GetWriteDeadline() const {
        if (!writeDeadline_) writeDeadline_ = Clock::now() + kAnswerDeadline;
        return *writeDeadline_;
    }

    static bool IsWorthRetrying() { return errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK; }

    /// Whether the socket is ready before the deadline and within the silence limit.
    bool Wait(short events, Clock::time_point deadline) const {
        for (;;) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) return false;
            pollfd watched{.fd = socket_, .events = events, .revents = 0};
            const int ready = ::poll(&watched, 1, static_cast<int>(std::min(left, kSilenceLimit).count()));
            if (ready > 0) return true;
            if (ready == 0 || errno != EINTR) return false;
        }
    }

    void ReadAddress(int (*read)(int, sockaddr*, socklen_t*), std::string& ip, int& port) const {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        ip.clear();
        port = 0;
        if (read(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) return;
        std::array<char, INET6_ADDRSTRLEN> text{};
        if (address.ss_family == AF_INET) {
            const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
            if (inet_ntop(AF_INET, &v4.sin_addr, text.data(), text.size())) ip = text.data();
            port = ntohs(v4.sin_port);
        } else if (address.ss_family == AF_INET6) {
            const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
            if (inet_ntop(AF_INET6, &v6.sin6_addr, text.data(), text.size())) ip = text.data();
            port = ntohs(v6.sin6_port);
        }
    }

    int socket_;
    Clock::time_point readDeadline_;
    mutable std::optional<Clock::time_point> writeDeadline_;
    std::array<char, 4096> buffer_{};
    std::size_t start_ = 0;
    std::size_t unread_ = 0;
};

/// Serves one request on each connection through a `DeadlineStream`, and can end every connection at once.
class GuardedServer final : public httplib::Server {
public:
    /// Every open connection ends now, and each that a worker takes up later at once.
    void CloseAll() {
        const std::lock_guard lock(mutex_);
        closing_ = true;
        for (const int socket : open_) ::shutdown(socket, SHUT_RDWR);
    }

private:
    bool process_and_close_socket(int socket) override {
        {
            const std::lock_guard lock(mutex_);
            open_.insert(socket);
            if (closing_) ::shutdown(socket, SHUT_RDWR);
        }
        DeadlineStream stream(socket);
        bool closed = false;
        const bool served = process_request(stream, true, closed, nullptr);
        {
            // Only now may the number be given to another connection.
            const std::lock_guard lock(mutex_);
            open_.erase(socket);
        }
        // What the client sent and nobody read, such as the body of a refused request, would otherwise make
        // the closing a reset, which can overtake the answer.
        ::shutdown(socket, SHUT_WR);
        std::array<char, 4096> unread{};
        for (std::size_t drained = 0; drained < kMostDrained;) {
            const ssize_t count = ::recv(socket, unread.data(), unread.size(), MSG_DONTWAIT);
            if (count <= 0) break;
            drained += static_cast<std::size_t>(count);
        }
        ::close(socket);
        return served;
    }

    std::mutex mutex_;
    std::set<int> open_;
    bool closing_ = false;
};

}  // namespace

class LocalServices::Server {
public:
    struct FaultRule {
        Fault fault;
        std::string host;
        std::string pathPrefix;
    };

    Server(const Folders& folders, const std::string& address)
        : services(CreateServices(folders)), secret(CreateRandomToken(kSecretBytes)) {
        Route();
        int listening = -1;
        http_.set_socket_options([&listening](int socket) {
            httplib::default_socket_options(socket);
            listening = socket;
        });
        port = std::max(http_.bind_to_any_port(address), 0);
        // The library's queue of connections not yet accepted holds five, and a sixth client's connect would
        // wait a second for its retry.
        if (port != 0 && ::listen(listening, SOMAXCONN) != 0)
            LogWarning("The local servers keep a short queue of connections: {}", std::strerror(errno));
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
        http_.CloseAll();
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
    const std::string secret;
    int port = 0;

    std::mutex mutex;  // guards the services and all below
    std::vector<FaultRule> faults;
    std::optional<std::vector<Request>> recorded;

private:
    void Route() {
        http_.new_task_queue = [] { return new ConnectionWorkers; };
        http_.set_payload_max_length(kBodyLimit);
        http_.set_keep_alive_max_count(1);
        http_.set_keep_alive_timeout(1);
        http_.set_read_timeout(kSilenceLimit);
        http_.set_write_timeout(kSilenceLimit);
        http_.set_tcp_nodelay(true);

        // Before the routes, whose regular expressions recurse once for each character of the path, and
        // before the body is read.
        http_.set_pre_routing_handler([this](const httplib::Request& from, httplib::Response& to) {
            if (!IsAdmitted(from)) {
                Send(Response::Refuse(Status::Unauthorized, "this server answers only the game"), to);
                return httplib::Server::HandlerResponse::Handled;
            }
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

    bool IsAdmitted(const httplib::Request& from) const {
        const auto given = from.headers.find(kSecretHeader);  // the library's headers ignore case
        if (given != from.headers.end() && given->second.size() == secret.size() &&
            CRYPTO_memcmp(given->second.data(), secret.data(), secret.size()) == 0) {
            return true;
        }
        const Request request = ReadHead(from);
        const auto service = services.find(request.host);
        return service != services.end() && service->second->IsOpenPage(request);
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

    GuardedServer http_;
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

std::pair<std::string, std::string> LocalServices::GetSecretHeader() const {
    return {kSecretHeader, server_->secret};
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
