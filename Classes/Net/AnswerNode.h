#pragma once

#include <cstdint>
#include <string_view>

// One value of a parsed answer (see AnswerDocument). A container's members follow it directly in the document's
// array and its subtree ends at `end`, so the next sibling of any value is at its `end`.
struct AnswerNode {
    enum class Type : uint8_t { Null, Bool, Number, String, Array, Object };

    const char* keyData = nullptr;
    const char* textData = nullptr;
    union {
        int64_t intValue = 0;
        double number;
    };
    uint32_t keyLength = 0;
    union {
        uint32_t textLength = 0;  // strings and numbers
        uint32_t count;           // arrays and objects
    };
    uint32_t end = 0;
    Type type = Type::Null;
    bool boolean = false;
    bool integer = false;
    // An object whose members all have different names, so a lookup may start anywhere among them.
    bool distinctKeys = false;

    std::string_view key() const { return {keyData, keyLength}; }
    std::string_view text() const { return {textData, textLength}; }
    bool isContainer() const { return type == Type::Array || type == Type::Object; }
};
