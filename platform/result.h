// A value or the reason it could not be made: what operations return whose failure the caller
// expects and reports. The reason text is carried unchanged to the caller's error or log line.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace kx {

// The failing side of any Result: `return Fail("why");`.
struct Failure {
    std::string reason;
};
inline Failure Fail(std::string reason) { return {std::move(reason)}; }

template <class T>
class Result {
public:
    Result(T value) : m_value(std::move(value)) {}
    Result(Failure failure) : m_reason(std::move(failure.reason)) {}

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }
    // The reason of a failure; empty when there is a value.
    const std::string& error() const { return m_reason; }

    T& operator*() & { return *m_value; }
    const T& operator*() const& { return *m_value; }
    T&& operator*() && { return *std::move(m_value); }
    T* operator->() { return &*m_value; }
    const T* operator->() const { return &*m_value; }
    // The value; a failure throws std::runtime_error with its reason.
    T& value() & { return Check(), *m_value; }
    const T& value() const& { return Check(), *m_value; }
    T&& value() && { return Check(), *std::move(m_value); }
    template <class U>
    T value_or(U&& fallback) const& { return m_value.value_or(std::forward<U>(fallback)); }
    template <class U>
    T value_or(U&& fallback) && { return std::move(m_value).value_or(std::forward<U>(fallback)); }

    // Holding that value.
    friend bool operator==(const Result& r, const T& value) { return r.ok() && *r == value; }
    // Both holding equal values, or both failed for the same reason.
    friend bool operator==(const Result& a, const Result& b) {
        return a.ok() == b.ok() && (a.ok() ? *a == *b : a.m_reason == b.m_reason);
    }

private:
    void Check() const {
        if (!ok()) throw std::runtime_error(m_reason);
    }

    std::optional<T> m_value;
    std::string m_reason;
};

// Success without a value, or the reason of the failure: `return {};` or `return Fail("why");`.
template <>
class Result<void> {
public:
    Result() = default;
    Result(Failure failure) : m_reason(std::move(failure.reason)), m_failed(true) {}

    bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return m_reason; }

private:
    std::string m_reason;
    bool m_failed = false;
};

}  // namespace kx
