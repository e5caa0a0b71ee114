#pragma once

#include <cstddef>
#include <string>

// A libcurl easy handle kept across transfers, so its connection to the server stays open (keep-alive) and the next
// transfer to the same host skips the connect. The handle also keeps the options and the header list of its last
// transfer: a transfer with the same settings sets only its body and sink again, one with other settings resets the
// handle first. Used by one thread at a time.
class HttpConnection {
public:
    // The options a transfer leaves on the handle: the next transfer that asks for the same ones keeps them.
    struct Settings {
        int profile = -1;
        std::string url;
        long connectTimeout = 0;
        long totalTimeout = 0;
        std::size_t maxBody = 0;
        std::string caBundle;

        bool operator==(const Settings& o) const {
            return profile == o.profile && connectTimeout == o.connectTimeout && totalTimeout == o.totalTimeout &&
                   maxBody == o.maxBody && url == o.url && caBundle == o.caBundle;
        }
    };

    HttpConnection() = default;
    ~HttpConnection();
    HttpConnection(const HttpConnection&) = delete;
    HttpConnection& operator=(const HttpConnection&) = delete;

    // The handle, created on first use; null when libcurl could not make one.
    void* getHandle();
    // Closes the connection and frees the handle (the next transfer connects anew).
    void close();

    // The settings the handle holds (profile -1: none, the handle is as libcurl made it or was reset).
    const Settings& getSettings() const { return settings; }
    void setSettings(Settings s) { settings = std::move(s); }
    // Forgets the settings, e.g. after a reset, so the next transfer sets every option.
    void clearSettings() { settings = Settings(); }
    // The request header list kept for the handle's settings (a curl_slist, owned here); null when none.
    void* getHeaders() const { return headers; }
    // Takes ownership of a header list, freeing the previous one.
    void setHeaders(void* list);

private:
    void* handle = nullptr;
    void* headers = nullptr;
    Settings settings;
};
