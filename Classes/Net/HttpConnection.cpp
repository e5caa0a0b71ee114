/*
 * Creates the curl handle on demand and owns it with its header list; close() brings all three
 * fields back to their initial state, so getHandle() can start afresh.
 */
#include "Classes/Net/HttpConnection.h"

#include <curl/curl.h>

HttpConnection::~HttpConnection() { close(); }

void* HttpConnection::getHandle() {
    if (!handle) handle = curl_easy_init();
    return handle;
}

void HttpConnection::setHeaders(void* list) {
    // Passing the list already held must not free it, since the same pointer is stored again.
    if (headers && headers != list) curl_slist_free_all(static_cast<curl_slist*>(headers));
    headers = list;
}

void HttpConnection::close() {
    if (handle) curl_easy_cleanup(static_cast<CURL*>(handle));
    handle = nullptr;
    // The list outlives the handle that pointed at it.
    setHeaders(nullptr);
    clearSettings();
}
