#pragma once

#include "server/HttpRequest.h"

// A request kept by the scripted mode exactly as it arrived.
using RecordedRequest = HttpRequest;
