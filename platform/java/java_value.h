// Values that cross the Java bridge: null, primitives, text and object references.
// JavaInstance is a live object on the Java side; fakes and listener proxies derive from it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace kx::java {

// A Java exception surfaced to native code (class not found, no such method, thrown by Java).
struct JavaException : std::runtime_error {
    JavaException(std::string javaClass, const std::string& message)
        : std::runtime_error(message), javaClassName(std::move(javaClass)) {}
    std::string javaClassName;
};

class JavaInstance;
using JavaRef = std::shared_ptr<JavaInstance>;
// Arrays cross as long[] and int[] (vibration timings and amplitudes).
using JavaLongArray = std::vector<int64_t>;
using JavaIntArray = std::vector<int32_t>;
using JavaValue = std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string, JavaRef, JavaLongArray,
                               JavaIntArray>;
using JavaArgs = std::vector<JavaValue>;
using JavaMethod = std::function<JavaValue(JavaInstance& self, const JavaArgs& args)>;

// Short text form of a value, for the journal.
std::string Describe(const JavaValue& value);

// A live Java object. Calls on it are safe from any thread.
class JavaInstance {
public:
    explicit JavaInstance(std::string className) : m_className(std::move(className)) {}
    virtual ~JavaInstance() = default;
    JavaInstance(const JavaInstance&) = delete;
    JavaInstance& operator=(const JavaInstance&) = delete;

    const std::string& className() const { return m_className; }
    // Dispatches a method call; throws JavaException("java.lang.NoSuchMethodError") when absent.
    virtual JavaValue Invoke(const std::string& method, const JavaArgs& args);

    void SetMethod(const std::string& name, JavaMethod method);
    JavaValue GetField(const std::string& name) const;
    void SetField(const std::string& name, JavaValue value);

private:
    std::string m_className;
    mutable std::mutex m_mutex;
    std::map<std::string, JavaMethod> m_methods;
    std::map<std::string, JavaValue> m_fields;
};

// Typed extraction of a call's result; a mismatch throws JavaException.
template <class T>
T ValueAs(const JavaValue& value);
template <> void ValueAs<void>(const JavaValue&);
template <> JavaValue ValueAs<JavaValue>(const JavaValue&);
template <> bool ValueAs<bool>(const JavaValue&);
template <> int32_t ValueAs<int32_t>(const JavaValue&);
template <> int64_t ValueAs<int64_t>(const JavaValue&);
template <> float ValueAs<float>(const JavaValue&);
template <> double ValueAs<double>(const JavaValue&);
template <> std::string ValueAs<std::string>(const JavaValue&);
template <> JavaRef ValueAs<JavaRef>(const JavaValue&);
template <> JavaLongArray ValueAs<JavaLongArray>(const JavaValue&);
template <> JavaIntArray ValueAs<JavaIntArray>(const JavaValue&);

}  // namespace kx::java
