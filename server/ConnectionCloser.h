#pragma once

#include <string>

// Ends a connection of this process's HTTP server without sending anything, found by its two ports: used by
// the scripted "closed without an answer" case. The HTTP library keeps its sockets to itself, so the socket is
// looked up among the open descriptors.
class ConnectionCloser {
public:
    // True when a matching server-side socket was found and shut down.
    static bool closeServerSide(int localPort, const std::string& remoteAddr, int remotePort);
};
