#pragma once

#include <string>
#include <utility>
#include <variant>

namespace engine {

class Ref;

// The object posted with a notification: nothing, a string (compared by content), an int, or an object pointer
// (not owned).
class NotificationObject {
public:
    NotificationObject() = default;
    NotificationObject(const char* s) : value(std::string(s ? s : "")) {}
    NotificationObject(std::string s) : value(std::move(s)) {}
    NotificationObject(int i) : value(i) {}
    NotificationObject(Ref* r) : value(r) {}

    bool isEmpty() const { return std::holds_alternative<std::monostate>(value); }
    bool isString() const { return std::holds_alternative<std::string>(value); }
    bool isInt() const { return std::holds_alternative<int>(value); }
    bool isRef() const { return std::holds_alternative<Ref*>(value); }
    // The string, or "" when it is not one.
    const std::string& asString() const;
    // The int, or 0 when it is not one.
    int asInt() const { return isInt() ? std::get<int>(value) : 0; }
    Ref* asRef() const { return isRef() ? std::get<Ref*>(value) : nullptr; }
    // True when it is a string equal to s.
    bool equals(const char* s) const { return isString() && s && std::get<std::string>(value) == s; }
    bool equals(const std::string& s) const { return isString() && std::get<std::string>(value) == s; }
    bool operator==(const NotificationObject& o) const { return value == o.value; }

private:
    std::variant<std::monostate, std::string, int, Ref*> value;
};

}  // namespace engine
