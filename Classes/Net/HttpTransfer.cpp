#include "Classes/Net/HttpTransfer.h"

#include "Classes/Net/HttpConnection.h"

#include <curl/curl.h>

#include <mutex>

namespace {
std::string& caBundle() {
    static std::string path;
    return path;
}
}  // namespace

void HttpTransfer::setCaBundle(std::string path) { caBundle() = std::move(path); }

void HttpTransfer::globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpTransfer::HttpTransfer(Profile profile, std::string url) : profile(profile), url(std::move(url)) {
    switch (profile) {
    case Profile::CommandBatch:
        connectTimeout = 8;
        totalTimeout = 50;
        maxBody = MAX_BATCH_BODY;
        break;
    case Profile::Photo:
        // A stalled photo server must not hold its thread for libcurl's default limits.
        connectTimeout = 8;
        totalTimeout = 30;
        maxBody = MAX_PHOTO_BODY;
        break;
    case Profile::Statistics:
        connectTimeout = 8;
        totalTimeout = 15;
        maxBody = MAX_STATISTICS_BODY;
        break;
    }
}

void HttpTransfer::setTimeouts(long connectSeconds, long totalSeconds) {
    if (connectSeconds > 0) connectTimeout = connectSeconds;
    if (totalSeconds > 0) totalTimeout = totalSeconds;
}

std::size_t HttpTransfer::writeSink(char* data, std::size_t size, std::size_t count, void* self) {
    auto* transfer = static_cast<HttpTransfer*>(self);
    std::size_t n = size * count;
    // Returning less than n aborts the transfer: an oversized answer never grows the buffer without bound.
    if (transfer->responseBody.size() + n > transfer->maxBody) return 0;
    transfer->responseBody.append(data, n);
    return n;
}

bool HttpTransfer::matches(const HttpConnection::Settings& s) const {
    return s.profile == static_cast<int>(profile) && s.connectTimeout == connectTimeout &&
           s.totalTimeout == totalTimeout && s.maxBody == maxBody && s.url == url && s.caBundle == caBundle();
}

void HttpTransfer::configure(void* handle, HttpConnection& connection) const {
    CURL* curl = static_cast<CURL*>(handle);
    curl_slist* headers = nullptr;
    if (profile != Profile::Photo) headers = curl_slist_append(headers, "Content-Type: application/json");
    connection.setHeaders(headers);

    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // Scheme-less endpoints default to plain HTTP; nothing but HTTP(S) is ever spoken, and redirects are refused.
    curl_easy_setopt(curl, CURLOPT_DEFAULT_PROTOCOL, "http");
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caBundle().empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, caBundle().c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, connectTimeout);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, totalTimeout);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBody));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &HttpTransfer::writeSink);
    if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

    switch (profile) {
    case Profile::CommandBatch:
        // An empty string offers every encoding libcurl can decode; the answer arrives decoded.
        curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
        [[fallthrough]];
    case Profile::Statistics:
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        break;
    case Profile::Photo:
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
        break;
    }
    connection.setSettings(HttpConnection::Settings{static_cast<int>(profile), url, connectTimeout, totalTimeout,
                                                    maxBody, caBundle()});
}

int HttpTransfer::perform(HttpConnection* connection) {
    responseBody.clear();
    status = 0;
    newConnections = 0;
    // Without a kept connection the transfer has a handle of its own, closed when it ends.
    HttpConnection own;
    HttpConnection& conn = connection ? *connection : own;
    CURL* curl = static_cast<CURL*>(conn.getHandle());
    hadHandle = curl != nullptr;
    if (!curl) {
        resultCode = NO_HANDLE;
        return resultCode;
    }
    // A kept handle set up for other settings starts from libcurl's defaults again; its connection and caches stay.
    if (!matches(conn.getSettings())) {
        if (conn.getSettings().profile >= 0) curl_easy_reset(curl);
        conn.clearSettings();
        configure(curl, conn);
    }
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
    if (profile != Profile::Photo) {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, requestBody.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(requestBody.size()));
    }

    CURLcode res = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_getinfo(curl, CURLINFO_NUM_CONNECTS, &newConnections);
    // The kept handle must not point at this object or its body once they are gone.
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, nullptr);
    if (profile != Profile::Photo) curl_easy_setopt(curl, CURLOPT_POSTFIELDS, nullptr);
    resultCode = static_cast<int>(res);
    if (resultCode != 0) responseBody.clear();
    return resultCode;
}

const char* HttpTransfer::describe(int code) { return curl_easy_strerror(static_cast<CURLcode>(code)); }
