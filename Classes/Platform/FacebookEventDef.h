#pragma once

// The engine notifications (posted without object) that carry the platform's Facebook outcomes.
class FacebookEventDef {
public:
    static const char* const FACEBOOK_ONLOGIN_SUCCESS;
    static const char* const FACEBOOK_ONLOGIN_FAILED;
    static const char* const FACEBOOK_ONSESSION_CLOSED;
};
