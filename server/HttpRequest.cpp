/*
 * Looks headers up in stored order, so the first of repeated names wins.
 */
#include "server/HttpRequest.h"

#include <strings.h>

std::string HttpRequest::header(const std::string& name) const {
    for (const auto& [key, value] : headers) {
        if (strcasecmp(key.c_str(), name.c_str()) == 0) return value;
    }
    return "";
}
