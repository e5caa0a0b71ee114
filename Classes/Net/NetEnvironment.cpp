/*
 * Fills every slot with a lambda that asks GameUtils or JniUtils at call time. Nothing is captured
 * when fromDevice() runs, so the session id and password are looked up again on each use instead
 * of being frozen at set-up.
 */
#include "Classes/Net/NetEnvironment.h"

#include "Classes/Utils/GameUtils.h"
#include "framework/Bridge/JniUtils.h"

NetEnvironment NetEnvironment::fromDevice() {
    NetEnvironment env;
    env.appVersion = [] { return GameUtils::getAppVersionStr(); };
    env.newGuid = [] { return GameUtils::getNewGUID(); };
    env.deviceId = [] { return GameUtils::getDeviceID(); };
    env.deviceType = [] { return GameUtils::getDeviceType(); };
    env.osVersion = [] { return GameUtils::getOSVersion(); };
    env.locale = [] { return GameUtils::getLocale(); };
    env.hasNetwork = [] { return JniUtils::hasNetwork(); };
    env.userId = [] { return GameUtils::getUserID(); };
    env.sessionId = [] { return GameUtils::getSessionID(); };
    env.password = [] { return GameUtils::getPassword(); };
    return env;
}
