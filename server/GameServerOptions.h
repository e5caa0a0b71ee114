#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "server/DevStoreKey.h"
#include "server/HttpServerSettings.h"

// Settings of one game server instance.
struct GameServerOptions {
    // The client's built-in analytics key; every event's "checksum" ends with it.
    static constexpr const char* DEFAULT_CHECKSUM_KEY = "3f9a2c7e81d04b6a95e2c1d8f7a6b5c4";

    std::string host = "127.0.0.1";
    int port = 0;                      // batch and photo port; 0 = any free port
    int statsPort = 0;                 // analytics port; 0 = any free port; negative = no analytics endpoint
    std::string dbPath;                // SQLite file ("" or ":memory:" = private in-memory store), or a
                                       // "postgresql://" connection string
    int storePoolSize = 8;             // PostgreSQL connections per server process
    std::string checksumKey = DEFAULT_CHECKSUM_KEY;
    // "verify": a receipt counts only with a valid signature by storePublicKey ("test" is the same); "reject":
    // refuse all.
    std::string purchaseCheck = "verify";
    std::string storePublicKey = DEV_STORE_PUBLIC_KEY;  // PEM; default: the development test store's key
    std::int64_t sessionIdleSeconds = 30 * 86400;      // a session unused for longer has expired
    bool devIdentityProvider = true;   // serve the development Facebook login ("/dev/facebook/...")
    bool recordRequests = true;        // keep every raw request for recordedRequests() / recordedEvents()
    bool controlEndpoints = false;     // serve "/_test/..." (the program's --scripted)
    bool demo = false;                 // seed the demo accounts and welcome new accounts into them (--demo)
    std::size_t maxBodyBytes = 1 << 20;
    std::size_t maxCommands = 64;
    HttpServerSettings http;           // connection limits and deadlines of both ports (the request size
                                       // limit is four times maxBodyBytes)
};
