/*
 * Runs libmicrohttpd event threads that collect requests and two worker pools that run the
 * handler. onAccess is entered several times per request: begin creates the Exchange, receive
 * gathers the body, dispatch suspends the connection and queues the work, and once the worker
 * resumes it, send queues the answer. A Connection lives from accept to close, an Exchange until
 * onCompleted. The event threads and a watcher thread share the connection set under
 * connectionsMutex, and the watcher shuts down sockets whose request is late.
 */
#include "server/HttpServer.h"

#include "server/ServerLog.h"
#include "server/WorkerPool.h"

#include <malloc.h>
#include <microhttpd.h>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>
#include <set>
#include <thread>

namespace {
using Clock = std::chrono::steady_clock;

// One open connection: its socket, its requests so far and when its current request must be complete.
struct Connection {
    int fd = -1;
    unsigned requests = 0;
    // False while a handler runs or after the watcher has shut the socket down, so the watcher
    // skips the connection.
    bool hasDeadline = true;
    Clock::time_point deadline;
};

// One request from its headers until its answer is sent.
struct Exchange {
    // Receiving takes body pieces, Handling leaves request and response to a worker, and Answered
    // means the response is ready to send. A refusal goes from Receiving straight to Answered.
    enum class Phase { Receiving, Handling, Answered };
    // Atomic because a worker writes it and an event thread reads it; storing Answered after the
    // response is filled makes the response visible to the thread that loads it.
    std::atomic<Phase> phase{Phase::Receiving};
    HttpRequest request;
    HttpResponse response;
    bool tooLarge = false;
    // Borrowed from the connection's socket context and may be null, in which case no deadline or
    // request count applies.
    Connection* connection = nullptr;
};

std::string addressText(const sockaddr* address) {
    char text[INET6_ADDRSTRLEN] = {0};
    if (!address) return "";
    if (address->sa_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text, sizeof text);
    else if (address->sa_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr, text, sizeof text);
    return text;
}

MHD_Result collectHeader(void* cls, MHD_ValueKind, const char* key, const char* value) {
    static_cast<HttpRequest*>(cls)->headers.emplace_back(key ? key : "", value ? value : "");
    return MHD_YES;
}
}  // namespace

struct HttpServer::Impl {
    Impl(HttpServerSettings s, Handler h) : settings(s), handler(std::move(h)) {}

    HttpServerSettings settings;
    Handler handler;
    MHD_Daemon* daemon = nullptr;
    std::unique_ptr<WorkerPool> workers, largeWorkers;

    std::mutex connectionsMutex;  // guards the set and every Connection's fields
    std::set<Connection*> connections;
    std::condition_variable watchWake;
    bool watching = false;
    std::thread watcher;

    std::mutex logMutex;
    Clock::time_point lastLog{};
    unsigned suppressed = 0;

    // At most one line a second, so a flood of refused clients cannot flood the log.
    void note(const char* text) {
        std::lock_guard<std::mutex> lock(logMutex);
        const auto now = Clock::now();
        // Of six calls within a second the first is written and five are counted; the first call
        // after that second is written with the note that five were suppressed.
        if (now - lastLog < std::chrono::seconds(1)) {
            ++suppressed;
            return;
        }
        lastLog = now;
        if (suppressed) ServerLog::line("http: %s (%u more such lines suppressed)", text, suppressed);
        else ServerLog::line("http: %s", text);
        suppressed = 0;
    }

    // Zero seconds switches the deadline off. The lock is taken here, so callers must not hold
    // connectionsMutex.
    void setDeadline(Connection* c, int seconds) {
        if (!c) return;
        std::lock_guard<std::mutex> lock(connectionsMutex);
        c->hasDeadline = seconds > 0;
        c->deadline = Clock::now() + std::chrono::seconds(seconds);
    }

    // Shuts down connections whose request missed its deadline. Only the socket is shut down; the event thread
    // that owns it sees the end and closes it, and unregisters it (under the same lock) before the descriptor
    // can be reused.
    void watch() {
        std::unique_lock<std::mutex> lock(connectionsMutex);
        while (watching) {
            // wait_for releases the lock while it sleeps, so event threads can register and drop
            // connections. Deadlines are checked about every 200 ms, so a request due at 10.0 s
            // may be cut at 10.2 s.
            watchWake.wait_for(lock, std::chrono::milliseconds(200));
            const auto now = Clock::now();
            unsigned late = 0;
            for (Connection* c : connections) {
                if (!c->hasDeadline || now < c->deadline) continue;
                shutdown(c->fd, SHUT_RDWR);
                // Cleared so that the next rounds do not count the same connection again before
                // its event thread removes it.
                c->hasDeadline = false;
                ++late;
            }
            if (late) {
                // The loop over the set is done, so the lock can be dropped; event threads then
                // need not wait for the log write.
                lock.unlock();
                char text[96];
                std::snprintf(text, sizeof text, "%u connection(s) closed: request not complete in time", late);
                note(text);
                lock.lock();
            }
        }
    }

    static void onLog(void* cls, const char* format, va_list args) {
        char text[512];
        std::vsnprintf(text, sizeof text, format, args);
        text[std::strcspn(text, "\r\n")] = 0;
        static_cast<Impl*>(cls)->note(text);
    }

    static void onConnection(void* cls, MHD_Connection* connection, void** context, MHD_ConnectionNotificationCode code) {
        auto* self = static_cast<Impl*>(cls);
        std::lock_guard<std::mutex> lock(self->connectionsMutex);
        if (code == MHD_CONNECTION_NOTIFY_STARTED) {
            auto* c = new Connection;
            const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
            c->fd = info ? info->connect_fd : -1;
            c->hasDeadline = self->settings.headerSeconds > 0;
            c->deadline = Clock::now() + std::chrono::seconds(self->settings.headerSeconds);
            // The record is also stored as the socket context, where connectionOf finds it for
            // later requests on this connection.
            self->connections.insert(c);
            *context = c;
        } else if (auto* c = static_cast<Connection*>(*context)) {
            // Erasing and deleting under the lock keeps the watcher from meeting a freed record.
            self->connections.erase(c);
            delete c;
            *context = nullptr;
        }
    }

    static void onCompleted(void* cls, MHD_Connection* connection, void** context, MHD_RequestTerminationCode) {
        auto* self = static_cast<Impl*>(cls);
        delete static_cast<Exchange*>(*context);
        *context = nullptr;
        // The next request's headers are due within the header time (an idle connection closes sooner).
        self->setDeadline(connectionOf(connection), self->settings.headerSeconds);
    }

    static Connection* connectionOf(MHD_Connection* connection) {
        const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
        return info ? static_cast<Connection*>(info->socket_context) : nullptr;
    }

    static MHD_Result onAccess(void* cls, MHD_Connection* connection, const char* url, const char* method,
                               const char*, const char* upload, std::size_t* uploadSize, void** context) {
        auto* self = static_cast<Impl*>(cls);
        auto* ex = static_cast<Exchange*>(*context);
        // libmicrohttpd passes a null context on the first call for a request, before any body
        // data.
        if (!ex) return self->begin(connection, url, method, context);
        switch (ex->phase.load()) {
        case Exchange::Phase::Receiving:
            // Setting the size to 0 reports the piece as consumed. A later call that arrives with
            // size 0 marks the end of the body.
            if (*uploadSize != 0) {
                self->receive(*ex, upload, *uploadSize);
                *uploadSize = 0;
                return MHD_YES;
            }
            if (ex->tooLarge) return self->refuse(connection, *ex, 413, "request too large");
            self->dispatch(connection, *ex);
            return MHD_YES;
        case Exchange::Phase::Handling:
            return MHD_YES;
        case Exchange::Phase::Answered:
            break;
        }
        return self->send(connection, *ex);
    }

    MHD_Result begin(MHD_Connection* connection, const char* url, const char* method, void** context) {
        auto* ex = new Exchange;
        *context = ex;
        ex->connection = connectionOf(connection);
        ex->request.method = method ? method : "";
        ex->request.path = url ? url : "";
        MHD_get_connection_values(connection, MHD_HEADER_KIND, &collectHeader, &ex->request);
        const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
        ex->request.remoteAddress = addressText(info ? info->client_addr : nullptr);
        if (ex->connection) {
            std::lock_guard<std::mutex> lock(connectionsMutex);
            ++ex->connection->requests;
            // The body time replaces the header time; it counts from now and is not extended by
            // later pieces.
            ex->connection->hasDeadline = settings.bodySeconds > 0;
            ex->connection->deadline = Clock::now() + std::chrono::seconds(settings.bodySeconds);
        }
        // A declared length over the limit is refused before a byte of the body is read.
        const char* length = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_LENGTH);
        // With the default limit of 4 << 20, a declared 4194304 passes and 4194305 is refused. A
        // body without a declared length is caught in receive instead.
        if (length && std::strtoull(length, nullptr, 10) > settings.maxRequestBytes) {
            ex->tooLarge = true;
            return refuse(connection, *ex, 413, "request too large");
        }
        return MHD_YES;
    }

    void receive(Exchange& ex, const char* data, std::size_t size) {
        if (ex.tooLarge) return;
        if (ex.request.body.size() + size > settings.maxRequestBytes) {
            ex.tooLarge = true;
            // swap releases the memory at once, where clear would keep the capacity. Later pieces
            // are dropped and onAccess answers 413 at the end of the body.
            std::string().swap(ex.request.body);
            return;
        }
        ex.request.body.append(data, size);
    }

    // The event thread moves on to other connections while a worker runs the handler.
    void dispatch(MHD_Connection* connection, Exchange& ex) {
        // Handler time does not count against the client; onCompleted sets the next deadline.
        setDeadline(ex.connection, 0);
        // The phase and the suspension must come before submit: a fast worker could otherwise
        // resume the connection before it is suspended, or have its Answered overwritten by
        // Handling.
        ex.phase = Exchange::Phase::Handling;
        MHD_suspend_connection(connection);
        Exchange* job = &ex;
        // With the default 64 << 10, a body of 65536 bytes goes to the large pool and one of 65535
        // to the ordinary one.
        const bool large = ex.request.body.size() >= settings.largeRequestBytes;
        const bool queued = (large ? largeWorkers : workers)->submit([this, connection, job, large] {
            try {
                handler(job->request, job->response);
            } catch (const std::exception& e) {
                ServerLog::line("http: handler failed: %s", e.what());
                job->response = HttpResponse{};
                job->response.status = 500;
                job->response.setContent("internal error", "text/plain");
            }
            job->phase = Exchange::Phase::Answered;
            // After the resume an event thread may send the answer and delete the Exchange, so job
            // must not be used past this line; large is a copy.
            MHD_resume_connection(connection);
            // Hand the memory of a large parse back to the system rather than keep it in this thread's arena.
            if (large) malloc_trim(0);
        });
        // No worker will take the job, so this thread fills in the answer and must undo the
        // suspension itself.
        if (!queued) {
            ex.response = HttpResponse{};
            ex.response.status = 503;
            ex.response.setContent("server busy", "text/plain");
            ex.response.headers.emplace_back(MHD_HTTP_HEADER_CONNECTION, "close");
            ex.phase = Exchange::Phase::Answered;
            MHD_resume_connection(connection);
        }
    }

    MHD_Result refuse(MHD_Connection* connection, Exchange& ex, int status, const char* text) {
        ex.response = HttpResponse{};
        ex.response.status = status;
        ex.response.setContent(text, "text/plain");
        // The rest of the body may still be unread, so the connection cannot carry another
        // request.
        ex.response.headers.emplace_back(MHD_HTTP_HEADER_CONNECTION, "close");
        ex.phase = Exchange::Phase::Answered;
        return send(connection, ex);
    }

    MHD_Result send(MHD_Connection* connection, Exchange& ex) {
        const HttpResponse& r = ex.response;
        if (r.dropConnection) return MHD_NO;
        MHD_Response* response = MHD_create_response_from_buffer(r.body.size(), const_cast<char*>(r.body.data()),
                                                                 MHD_RESPMEM_MUST_COPY);
        if (!response) return MHD_NO;
        MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, r.contentType.c_str());
        for (const auto& [key, value] : r.headers) MHD_add_response_header(response, key.c_str(), value.c_str());
        bool last = false;
        if (ex.connection) {
            std::lock_guard<std::mutex> lock(connectionsMutex);
            // begin has already counted this request, so with a limit of 100 the hundredth answer
            // is the one that says close.
            last = ex.connection->requests >= settings.maxRequestsPerConnection;
        }
        if (last) MHD_add_response_header(response, MHD_HTTP_HEADER_CONNECTION, "close");
        const MHD_Result queued = MHD_queue_response(connection, unsigned(r.status), response);
        // The queued answer holds its own reference, so ours is dropped whether or not queuing
        // worked.
        MHD_destroy_response(response);
        return queued;
    }

    int openSocket(const std::string& host, int port, std::string& error) {
        const std::string where = host + ":" + std::to_string(port);
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
        addrinfo* found = nullptr;
        // A null host together with AI_PASSIVE means the wildcard address; AI_NUMERICSERV keeps
        // the port from being looked up as a service name.
        const int resolved = getaddrinfo(host.empty() ? nullptr : host.c_str(), std::to_string(port).c_str(), &hints, &found);
        if (resolved != 0 || !found) {
            error = "cannot listen on " + where + ": " + gai_strerror(resolved);
            return -1;
        }
        const int fd = socket(found->ai_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        // SO_REUSEADDR only lets a restarted server bind past connections in TIME_WAIT; a port another process
        // listens on stays taken (no SO_REUSEPORT, so two servers never split the requests between them).
        const int one = 1;
        const bool ok = fd >= 0 && setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one) == 0 &&
                        bind(fd, found->ai_addr, found->ai_addrlen) == 0 && ::listen(fd, 1024) == 0;
        // Saved first, since freeaddrinfo and the string work may change errno. The && chain stops
        // at the failing call, so this is that call's error.
        const int why = errno;
        freeaddrinfo(found);
        if (!ok) {
            error = "cannot listen on " + where + ": " + std::strerror(why);
            if (why == EADDRINUSE) error += " (another server holds this port; stop it or choose another port)";
            if (fd >= 0) close(fd);
            return -1;
        }
        return fd;
    }

    // Asks the socket itself, because with port 0 the system picks the port; gives -1 on failure
    // or for another address family.
    static int boundPort(int fd) {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) return -1;
        if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<sockaddr_in&>(address).sin_port);
        if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<sockaddr_in6&>(address).sin6_port);
        return -1;
    }
};

HttpServer::HttpServer(HttpServerSettings settings, Handler handler)
    : impl_(std::make_unique<Impl>(settings, std::move(handler))) {}

HttpServer::~HttpServer() { stop(); }

int HttpServer::listen(const std::string& host, int port, std::string& error) {
    Impl& m = *impl_;
    if (m.daemon) {
        error = "already listening";
        return -1;
    }
    const int fd = m.openSocket(host, port, error);
    if (fd < 0) return -1;
    const int bound = Impl::boundPort(fd);
    // The pools must exist before the daemon starts, as a request can reach dispatch at once.
    m.workers = std::make_unique<WorkerPool>(m.settings.workerThreads, m.settings.maxQueuedRequests);
    m.largeWorkers = std::make_unique<WorkerPool>(m.settings.largeWorkerThreads, m.settings.maxQueuedRequests);
    const unsigned eventThreads = unsigned(m.settings.eventThreads > 0 ? m.settings.eventThreads : 1);
    // The socket is already bound and listening, so the port argument is 0.
    // MHD_ALLOW_SUSPEND_RESUME is needed by dispatch, and MHD_USE_ITC by MHD_quiesce_daemon in
    // stop.
    m.daemon = MHD_start_daemon(
        MHD_USE_EPOLL_INTERNAL_THREAD | MHD_ALLOW_SUSPEND_RESUME | MHD_USE_ITC | MHD_USE_ERROR_LOG, 0, nullptr,
        nullptr, &Impl::onAccess, &m, MHD_OPTION_EXTERNAL_LOGGER, &Impl::onLog, &m, MHD_OPTION_LISTEN_SOCKET, fd,
        MHD_OPTION_THREAD_POOL_SIZE, eventThreads,
        MHD_OPTION_CONNECTION_LIMIT, m.settings.maxConnections, MHD_OPTION_PER_IP_CONNECTION_LIMIT,
        m.settings.maxConnectionsPerAddress, MHD_OPTION_CONNECTION_TIMEOUT, m.settings.idleSeconds,
        MHD_OPTION_NOTIFY_COMPLETED, &Impl::onCompleted, &m, MHD_OPTION_NOTIFY_CONNECTION, &Impl::onConnection, &m,
        MHD_OPTION_END);
    if (!m.daemon || bound <= 0) {
        error = "cannot start the HTTP server on " + host + ":" + std::to_string(port);
        if (m.daemon) MHD_stop_daemon(m.daemon);
        else close(fd);
        m.daemon = nullptr;
        m.workers.reset();
        m.largeWorkers.reset();
        return -1;
    }
    m.watching = true;
    m.watcher = std::thread([&m] { m.watch(); });
    return bound;
}

void HttpServer::stop() {
    Impl& m = *impl_;
    if (!m.daemon) return;
    // Ends accepting and hands the listening socket back, so it is closed here once the daemon has
    // stopped.
    const MHD_socket listening = MHD_quiesce_daemon(m.daemon);
    // Suspended requests must be resumed before the daemon stops: the workers finish every queued one first.
    m.workers->stop();
    m.largeWorkers->stop();
    MHD_stop_daemon(m.daemon);
    m.daemon = nullptr;
    if (listening != MHD_INVALID_SOCKET) close(listening);
    {
        std::lock_guard<std::mutex> lock(m.connectionsMutex);
        m.watching = false;
    }
    m.watchWake.notify_all();
    if (m.watcher.joinable()) m.watcher.join();
    m.workers.reset();
    m.largeWorkers.reset();
}
