#pragma once

#include <cstddef>

// Limits of the HTTP layer. The defaults suit a server on the open internet; tests shorten the times.
struct HttpServerSettings {
    int eventThreads = 2;                   // epoll threads that read and write every connection
    int workerThreads = 8;                  // threads that run the handlers (database work, scripted delays)
    // Bodies of at least largeRequestBytes go to threads of their own, so ordinary requests never queue behind
    // the parsing of large ones, and only that many large bodies are parsed at a time.
    int largeWorkerThreads = 2;
    std::size_t largeRequestBytes = 64 << 10;
    unsigned maxConnections = 4096;         // open connections in all; more are refused at accept
    unsigned maxConnectionsPerAddress = 64;  // open connections from one client address
    unsigned idleSeconds = 5;               // a connection with nothing in flight is closed after this
    int headerSeconds = 10;                 // request line and headers must be complete within this
    int bodySeconds = 30;                   // the body must be complete within this after the headers
    unsigned maxRequestsPerConnection = 100;  // then the answer says "Connection: close"
    std::size_t maxRequestBytes = 4 << 20;  // a longer body is answered 413 and its connection closed
    std::size_t maxQueuedRequests = 1024;   // requests waiting for a worker beyond this are answered 503
};
