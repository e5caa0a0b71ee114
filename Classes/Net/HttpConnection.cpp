#include "Classes/Net/HttpConnection.h"

#include <curl/curl.h>

HttpConnection::~HttpConnection() { close(); }

void* HttpConnection::getHandle() {
    if (!handle) handle = curl_easy_init();
    return handle;
}

void HttpConnection::close() {
    if (handle) curl_easy_cleanup(static_cast<CURL*>(handle));
    handle = nullptr;
}
