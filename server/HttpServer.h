#pragma once

#include "server/HttpRequest.h"
#include "server/HttpResponse.h"
#include "server/HttpServerSettings.h"

#include <functional>
#include <memory>
#include <string>

// The game server's HTTP layer: a few event threads (libmicrohttpd over epoll) hold every connection, however
// slow, and hand each complete request to a small pool of workers, so an idle or trickling client costs a
// socket, not a thread. Enforces the limits of HttpServerSettings.
class HttpServer {
public:
    using Handler = std::function<void(const HttpRequest&, HttpResponse&)>;

    HttpServer(HttpServerSettings settings, Handler handler);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Listens on host:port (0 = a free port) and returns the bound port, or -1 with `error` set (a port in use
    // is an error: the socket is never shared with another process).
    int listen(const std::string& host, int port, std::string& error);
    // Stops accepting, lets requests already with a worker finish, then closes every connection.
    void stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
