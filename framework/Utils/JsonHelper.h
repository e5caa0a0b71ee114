#pragma once

#include <nlohmann/json.hpp>
#include <string>

// Typed lookups in parsed JSON answers. Never throws: a missing member, a node that is not an object or a member of
// an unusable type gives the default. Numbers convert between integer and floating kinds; a string that is a complete
// decimal number (as some servers send "errno":"406") reads as that number; booleans read as 0/1 for numbers.
class JsonHelper {
public:
    static int optInt(const nlohmann::json& node, const std::string& key, int defaultValue = 0);
    static bool optBool(const nlohmann::json& node, const std::string& key, bool defaultValue = false);
    static float optFloat(const nlohmann::json& node, const std::string& key, float defaultValue = 0.0f);
    static long optLong(const nlohmann::json& node, const std::string& key, long defaultValue = 0);
    // The member as text: strings as they are, numbers and booleans in their JSON spelling; "" when absent or null.
    static std::string optString(const nlohmann::json& node, const std::string& key);
    // The member node; an empty node (null) when absent.
    static const nlohmann::json& optNode(const nlohmann::json& node, const std::string& key);
    // The member when it is an array; an empty array otherwise.
    static const nlohmann::json& optArray(const nlohmann::json& node, const std::string& key);
    static bool optExist(const nlohmann::json& node, const std::string& key);
    // The first child of an object or array; an empty node when there is none.
    static const nlohmann::json& optFirstJSONNode(const nlohmann::json& node);
};
