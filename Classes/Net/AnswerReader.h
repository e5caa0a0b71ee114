#pragma once

#include "Classes/Net/AnswerValue.h"

#include <string>
#include <string_view>

// Typed reads of a server result object, with the conversions of JsonHelper: a missing member or one of an
// unusable type gives the default; numbers convert between integer and floating kinds; a string that is a
// complete decimal number reads as that number; booleans read as 0/1 for numbers; objects and arrays are never
// read as text.
class AnswerReader {
public:
    static int optInt(const AnswerValue& node, std::string_view key, int fallback = 0);
    static bool optBool(const AnswerValue& node, std::string_view key, bool fallback = false);
    static std::string optString(const AnswerValue& node, std::string_view key);
    // The member when it is an array, else an empty (null) value.
    static AnswerValue optArray(const AnswerValue& node, std::string_view key);
    // The member when it is an object or array, else an empty (null) value.
    static AnswerValue optNode(const AnswerValue& node, std::string_view key);
    static bool optExist(const AnswerValue& node, std::string_view key);
    // A Base64 text of UTF-8, decoded.
    static std::string optBase64String(const AnswerValue& node, std::string_view key);
    // "errno": missing or null gives 0; a value that is not a number is malformed and gives -1.
    static int optErrno(const AnswerValue& node);
    // A value as an int, if it has one.
    static bool toInt(const AnswerValue& v, int& out);

private:
    // The text optString gives: a string's, a number's spelling, "true" or "false".
    static std::string_view textOf(const AnswerValue& v);
};
