/*
 * Defines the names that poster and observer share for the platform's login outcomes.
 */
#include "Classes/Platform/FacebookEventDef.h"

const char* const FacebookEventDef::FACEBOOK_ONLOGIN_SUCCESS = "facebook_onlogin_success";
const char* const FacebookEventDef::FACEBOOK_ONLOGIN_FAILED = "facebook_onlogin_failed";
const char* const FacebookEventDef::FACEBOOK_ONSESSION_CLOSED = "facebook_onsession_closed";
