#pragma once

#include <string>

// The Java classes the library calls. Fixed by the application; replaceable so that the missing-class paths can be
// exercised.
struct JavaClassNames {
    std::string activity = "com/lumo/bubble/GameActivity";
    std::string preferences = "com/ember/framework/PreferencesHelper";
    std::string purchase = "com/ember/framework/billing/PurchaseHelper";
    std::string offerWall = "com/lumo/bubble/TapjoyHelper";
    std::string facebook = "com/lumo/facebook/FacebookJNIHelper";

    static JavaClassNames& current();
};
