#pragma once

// A libcurl easy handle kept across transfers, so its connection to the server stays open (keep-alive) and the next
// transfer to the same host skips the connect. Used by one thread at a time; HttpTransfer::perform sets every
// option afresh on it.
class HttpConnection {
public:
    HttpConnection() = default;
    ~HttpConnection();
    HttpConnection(const HttpConnection&) = delete;
    HttpConnection& operator=(const HttpConnection&) = delete;

    // The handle, created on first use; null when libcurl could not make one.
    void* getHandle();
    // Closes the connection and frees the handle (the next transfer connects anew).
    void close();

private:
    void* handle = nullptr;
};
