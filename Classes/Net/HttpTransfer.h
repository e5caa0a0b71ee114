#pragma once

#include "Classes/Net/HttpConnection.h"

#include <cstddef>
#include <string>

// One HTTP exchange over libcurl's easy interface, configured by one of the three transfer profiles, the answer
// collected in memory: on a fresh handle, or on a kept HttpConnection (its connection reused). Runs on the calling
// thread; callers put it on a worker.
class HttpTransfer {
public:
    enum class Profile {
        CommandBatch,  // POST JSON, any supported encoding, connect 8 s, total 50 s
        Photo,         // GET, status >= 400 fails, connect 8 s, total 30 s
        Statistics,    // POST JSON, connect 8 s, total 15 s
    };

    // Largest answer bodies kept in memory; a longer answer fails the transfer with CURLE_WRITE_ERROR.
    static constexpr std::size_t MAX_BATCH_BODY = 16u * 1024u * 1024u;
    static constexpr std::size_t MAX_PHOTO_BODY = 4u * 1024u * 1024u;
    static constexpr std::size_t MAX_STATISTICS_BODY = 64u * 1024u;

    // libcurl's process-wide initialisation. Call once on the main thread at start-up, before any worker runs;
    // further calls do nothing.
    static void globalInit();

    HttpTransfer(Profile profile, std::string url);

    void setBody(std::string body) { requestBody = std::move(body); }
    // Overrides the profile's time-outs (seconds; 0 keeps the profile's value).
    void setTimeouts(long connectSeconds, long totalSeconds);

    // A CA bundle (PEM file) to verify "https://" servers with, for all transfers of the process; "" = the
    // system's store. Set at start-up, before workers run.
    static void setCaBundle(std::string path);

    // Performs the transfer and returns the libcurl result code (0 = CURLE_OK); on the connection's handle when one
    // is given (its open connection is reused; its options are kept when the last transfer on it had the same
    // settings, else set anew), else on a handle of its own.
    int perform(HttpConnection* connection = nullptr);

    int getResultCode() const { return resultCode; }
    long getStatus() const { return status; }
    // Connections the last transfer had to open (0 when it reused a kept one).
    long getNewConnections() const { return newConnections; }
    const std::string& getBody() const { return responseBody; }
    std::string takeBody() { return std::move(responseBody); }
    // False when the transfer ended because no easy handle could be created.
    bool getHadHandle() const { return hadHandle; }
    // libcurl's text for the result code.
    static const char* describe(int resultCode);

    // Code returned when no easy handle could be created.
    static constexpr int NO_HANDLE = 2;

private:
    static std::size_t writeSink(char* data, std::size_t size, std::size_t count, void* self);
    // Whether a kept handle already holds this transfer's settings.
    bool matches(const HttpConnection::Settings& settings) const;
    // Sets every option of the profile but the body and the sink on a handle, and the connection's header list.
    void configure(void* handle, HttpConnection& connection) const;

    Profile profile;
    std::string url;
    std::string requestBody;
    long connectTimeout = 0;
    long totalTimeout = 0;
    std::size_t maxBody = 0;
    int resultCode = 0;
    bool hadHandle = false;
    long status = 0;
    long newConnections = 0;
    std::string responseBody;
};
