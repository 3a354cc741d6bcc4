// JSON of plain records over nlohmann::ordered_json. A record registers its fields once
// (KX_JSON_RECORD); writing keeps declaration order, reading keeps defaults for missing or
// null keys and ignores unknown ones. Every reading failure is a JsonError naming the field;
// the lenient form (ReadLenient, KX_JSON_LENIENT_RECORD) keeps and logs each bad field instead.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/errors.h"
#include "platform/json_number.h"
#include "platform/log.h"

namespace kx::Json {

using Value = nlohmann::ordered_json;

namespace detail {

// A reading failure below the top level; the path grows as it travels outwards.
struct FieldError : JsonError {
    FieldError(std::string path_, std::string reason_)
        : JsonError(path_.empty() ? reason_ : "field '" + path_ + "': " + reason_),
          path(std::move(path_)),
          reason(std::move(reason_)) {}
    std::string path;
    std::string reason;
};

[[noreturn]] inline void Mismatch(const char* want, const Value& j) {
    throw FieldError("", std::string("expected ") + want + ", got " + j.type_name());
}

inline std::string Join(std::string_view outer, const std::string& inner) {
    if (inner.empty()) return std::string(outer);
    if (inner.front() == '[') return std::string(outer) + inner;
    return std::string(outer) + "." + inner;
}

inline void ExpectObject(const Value& j) {
    if (!j.is_object()) Mismatch("an object", j);
}

void ReadValue(const Value& j, bool& v);
void ReadValue(const Value& j, std::string& v);
void ReadValue(const Value& j, Value& v);
template <class T> requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) void ReadValue(const Value& j, T& v);
template <class T> requires std::is_floating_point_v<T> void ReadValue(const Value& j, T& v);
template <class T> void ReadValue(const Value& j, std::vector<T>& v);
template <class T> void ReadValue(const Value& j, std::map<std::string, T>& v);
template <class T> void ReadValue(const Value& j, T& v);

void WriteValue(Value& j, bool v);
void WriteValue(Value& j, const std::string& v);
void WriteValue(Value& j, const Value& v);
template <class T> requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) void WriteValue(Value& j, const T& v);
template <class T> requires std::is_floating_point_v<T> void WriteValue(Value& j, const T& v);
template <class T> void WriteValue(Value& j, const std::vector<T>& v);
template <class T> void WriteValue(Value& j, const std::map<std::string, T>& v);
template <class T> void WriteValue(Value& j, const T& v);

inline void ReadValue(const Value& j, bool& v) {
    if (!j.is_boolean()) Mismatch("a boolean", j);
    v = j.get<bool>();
}

inline void ReadValue(const Value& j, std::string& v) {
    if (!j.is_string()) Mismatch("a string", j);
    v = j.get_ref<const std::string&>();
}

inline void ReadValue(const Value& j, Value& v) { v = j; }

template <class T> requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
void ReadValue(const Value& j, T& v) {
    if (!j.is_number()) Mismatch("an integer", j);
    auto n = JsonNumberAs<T>(j);
    if (!n && j.is_number_float()) throw FieldError("", "expected an integer, got " + j.dump());
    if (!n) throw FieldError("", "integer " + j.dump() + " out of range");
    v = *n;
}

template <class T> requires std::is_floating_point_v<T>
void ReadValue(const Value& j, T& v) {
    if (!j.is_number()) Mismatch("a number", j);
    auto n = JsonNumberAs<T>(j);
    if (!n) throw FieldError("", "number " + j.dump() + " out of range");
    v = *n;
}

template <class T>
void ReadValue(const Value& j, std::vector<T>& v) {
    if (!j.is_array()) Mismatch("an array", j);
    std::vector<T> out(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        if (j[i].is_null()) continue;
        try {
            ReadValue(j[i], out[i]);
        } catch (const FieldError& e) {
            throw FieldError(Join("[" + std::to_string(i) + "]", e.path), e.reason);
        }
    }
    v = std::move(out);
}

template <class T>
void ReadValue(const Value& j, std::map<std::string, T>& v) {
    if (!j.is_object()) Mismatch("an object", j);
    std::map<std::string, T> out;
    for (auto it = j.begin(); it != j.end(); ++it) {
        T item{};
        if (!it.value().is_null()) {
            try {
                ReadValue(it.value(), item);
            } catch (const FieldError& e) {
                throw FieldError(Join(it.key(), e.path), e.reason);
            }
        }
        out.emplace(it.key(), std::move(item));
    }
    v = std::move(out);
}

// Records: found by argument-dependent lookup of the functions KX_JSON_RECORD defines.
template <class T>
void ReadValue(const Value& j, T& v) {
    KxJsonRead(j, v);
}

template <class T>
void ReadField(const Value& j, const char* name, T& field) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    try {
        ReadValue(*it, field);
    } catch (const FieldError& e) {
        throw FieldError(Join(name, e.path), e.reason);
    }
}

// Absent or null keeps the field; so does a value that cannot be read, logged as
// "<owner> field '<name>': <reason>; kept its value".
template <class T>
void ReadFieldOrKeep(const Value& j, const char* name, T& field, std::string_view owner) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    try {
        T value{};
        ReadValue(*it, value);
        field = std::move(value);
    } catch (const JsonError& e) {
        Log::Warning(std::string(owner) + " field '" + name + "': " + e.what() + "; kept its value");
    }
}

inline void WriteValue(Value& j, bool v) { j = v; }
inline void WriteValue(Value& j, const std::string& v) { j = v; }
inline void WriteValue(Value& j, const Value& v) { j = v; }

template <class T> requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
void WriteValue(Value& j, const T& v) {
    j = v;
}

template <class T> requires std::is_floating_point_v<T>
void WriteValue(Value& j, const T& v) {
    if constexpr (std::is_same_v<T, float>) {
        // Widen through the shortest decimal form so 0.1f is written as 0.1.
        char buf[64];
        auto res = std::to_chars(buf, buf + sizeof buf, v);
        j = std::isfinite(v) ? std::strtod(std::string(buf, res.ptr).c_str(), nullptr) : static_cast<double>(v);
    } else {
        j = static_cast<double>(v);
    }
}

template <class T>
void WriteValue(Value& j, const std::vector<T>& v) {
    j = Value::array();
    for (const auto& item : v) {
        Value e;
        WriteValue(e, item);
        j.push_back(std::move(e));
    }
}

template <class T>
void WriteValue(Value& j, const std::map<std::string, T>& v) {
    j = Value::object();
    for (const auto& [key, item] : v) WriteValue(j[key], item);
}

template <class T>
void WriteValue(Value& j, const T& v) {
    KxJsonWrite(j, v);
}

template <class T>
void WriteField(Value& j, const char* name, const T& field) {
    WriteValue(j[name], field);
}

inline std::string Reason(const nlohmann::json::exception& e) {
    std::string what = e.what();
    auto close = what.find("] ");
    return close == std::string::npos ? what : what.substr(close + 2);
}

}  // namespace detail

// Parses JSON text; throws JsonError with the reader's message on a syntax error.
inline Value Parse(std::string_view text) {
    try {
        return Value::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw JsonError("JSON parse error: " + detail::Reason(e));
    }
}

template <class T>
T FromValue(const Value& j) {
    T v{};
    detail::ReadValue(j, v);
    return v;
}

// Reads the fields of a stored or received record that must survive one bad field: each field
// is read on its own (see detail::ReadFieldOrKeep); owner names the record in the log. Throws
// JsonError unless j is an object.
template <class T>
void ReadLenient(const Value& j, T& v, std::string_view owner) {
    detail::ExpectObject(j);
    KxJsonReadLenient(j, v, owner);
}

// Reads a record (or a plain value) from JSON text. Throws JsonError.
template <class T>
T FromJson(std::string_view text) {
    return FromValue<T>(Parse(text));
}

template <class T>
Value ToValue(const T& v) {
    Value j;
    detail::WriteValue(j, v);
    return j;
}

// Writes compact JSON. Throws JsonError on text that is not valid UTF-8.
template <class T>
std::string ToJson(const T& v) {
    try {
        return ToValue(v).dump();
    } catch (const nlohmann::json::exception& e) {
        throw JsonError("JSON write error: " + detail::Reason(e));
    }
}

}  // namespace kx::Json

#define KX_JSON_WRITE_FIELD_(f) ::kx::Json::detail::WriteField(j, #f, v.f);
#define KX_JSON_READ_FIELD_(f) ::kx::Json::detail::ReadField(j, #f, v.f);
#define KX_JSON_READ_FIELD_OR_KEEP_(f) ::kx::Json::detail::ReadFieldOrKeep(j, #f, v.f, owner);

// At namespace scope, in the record's namespace: KX_JSON_RECORD(Type, field1, field2, ...)
#define KX_JSON_RECORD(Type, ...)                                                          \
    KX_JSON_WRITE_AND_LENIENT_READ_([[maybe_unused]] inline, Type, __VA_ARGS__)           \
    [[maybe_unused]] inline void KxJsonRead(const ::kx::Json::Value& j, Type& v) {         \
        ::kx::Json::detail::ExpectObject(j);                                               \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(KX_JSON_READ_FIELD_, __VA_ARGS__))        \
    }

// A record that is always read leniently (Json::ReadLenient with owner, a string expression):
// KX_JSON_LENIENT_RECORD(Type, "[Owner]", field1, field2, ...)
#define KX_JSON_LENIENT_RECORD(Type, owner_, ...)                                          \
    KX_JSON_WRITE_AND_LENIENT_READ_([[maybe_unused]] inline, Type, __VA_ARGS__)           \
    [[maybe_unused]] inline void KxJsonRead(const ::kx::Json::Value& j, Type& v) {         \
        ::kx::Json::ReadLenient(j, v, owner_);                                             \
    }

// Inside a class (also a class template): KX_JSON_FRIEND_RECORD(Type, field1, ...)
#define KX_JSON_FRIEND_RECORD(Type, ...)                                                   \
    KX_JSON_WRITE_AND_LENIENT_READ_(friend, Type, __VA_ARGS__)                            \
    friend void KxJsonRead(const ::kx::Json::Value& j, Type& v) {                          \
        ::kx::Json::detail::ExpectObject(j);                                               \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(KX_JSON_READ_FIELD_, __VA_ARGS__))        \
    }

#define KX_JSON_WRITE_AND_LENIENT_READ_(kind, Type, ...)                                   \
    kind void KxJsonWrite(::kx::Json::Value& j, const Type& v) {                           \
        j = ::kx::Json::Value::object();                                                   \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(KX_JSON_WRITE_FIELD_, __VA_ARGS__))       \
    }                                                                                      \
    kind void KxJsonReadLenient(const ::kx::Json::Value& j, Type& v, std::string_view owner) { \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(KX_JSON_READ_FIELD_OR_KEEP_, __VA_ARGS__))  \
    }
