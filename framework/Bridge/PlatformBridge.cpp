/*
 * Keeps the one installed bridge in a function-local static, built on first use, so the pointer is
 * never null, even for callers that run during static initialisation.
 */
#include "framework/Bridge/PlatformBridge.h"

namespace {
std::shared_ptr<PlatformBridge>& installedBridge() {
    static std::shared_ptr<PlatformBridge> bridge = std::make_shared<PlatformBridge>();
    return bridge;
}
}  // namespace

// The reference owns nothing; hold current() instead where an install may happen meanwhile.
PlatformBridge& PlatformBridge::get() { return *installedBridge(); }

std::shared_ptr<PlatformBridge> PlatformBridge::current() { return installedBridge(); }

void PlatformBridge::install(std::shared_ptr<PlatformBridge> bridge) {
    installedBridge() = bridge ? std::move(bridge) : std::make_shared<PlatformBridge>();
}
