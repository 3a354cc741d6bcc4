/*
 * Implements the Java-side object and the conversions between JavaValue and C++ types. An instance
 * keeps its methods and fields in two maps behind one mutex, and calls and field reads look names
 * up there, throwing the matching Java error when a name is absent. Results then pass through
 * ValueAs, which accepts the exact type plus a few lossless widenings. Anything else ends in
 * Mismatch, which uses Describe to put the offending value in the message.
 */
#include "platform/java/java_value.h"

namespace kx::java {

namespace {

// The separator goes before each item except the first, so {1, 2} gives "long[]{1, 2}" and an
// empty array gives "long[]{}".
template <class T>
std::string List(const char* type, const std::vector<T>& items) {
    std::string out = std::string(type) + "{";
    for (size_t i = 0; i < items.size(); ++i) out += (i ? ", " : "") + std::to_string(items[i]);
    return out + "}";
}

}  // namespace

// Suffixes and quotes keep types apart in the journal: int 7 is "7", long 7 is "7L", the text 7 is
// "\"7\"". Text is not escaped, and a float has six decimals, so 0.5f reads "0.500000f".
std::string Describe(const JavaValue& value) {
    struct V {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int32_t i) const { return std::to_string(i); }
        std::string operator()(int64_t i) const { return std::to_string(i) + "L"; }
        std::string operator()(float f) const { return std::to_string(f) + "f"; }
        std::string operator()(double d) const { return std::to_string(d); }
        std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
        // An empty reference prints the same as a Java null; a live one shows its class, not its
        // contents.
        std::string operator()(const JavaRef& r) const { return r ? r->className() : "null"; }
        std::string operator()(const JavaLongArray& a) const { return List("long[]", a); }
        std::string operator()(const JavaIntArray& a) const { return List("int[]", a); }
    };
    return std::visit(V{}, value);
}

JavaValue JavaInstance::Invoke(const std::string& method, const JavaArgs& args) {
    JavaMethod m;
    {
        std::lock_guard lock(m_mutex);
        auto it = m_methods.find(method);
        if (it == m_methods.end())
            throw JavaException("java.lang.NoSuchMethodError", m_className + "." + method);
        // Copied out so the call below runs without the lock. The method may then use SetField or
        // Invoke on the same object, which would deadlock on this non-recursive mutex, and
        // replacing it meanwhile does not destroy the running copy.
        m = it->second;
    }
    return m(*this, args);
}

void JavaInstance::SetMethod(const std::string& name, JavaMethod method) {
    std::lock_guard lock(m_mutex);
    m_methods[name] = std::move(method);
}

JavaValue JavaInstance::GetField(const std::string& name) const {
    std::lock_guard lock(m_mutex);
    auto it = m_fields.find(name);
    if (it == m_fields.end()) throw JavaException("java.lang.NoSuchFieldError", m_className + "." + name);
    // The copy is made before the lock is released, so a later SetField cannot change what the
    // caller holds.
    return it->second;
}

void JavaInstance::SetField(const std::string& name, JavaValue value) {
    std::lock_guard lock(m_mutex);
    m_fields[name] = std::move(value);
}

namespace {
// Being noreturn lets the ValueAs functions end in this call without a return statement.
[[noreturn]] void Mismatch(const JavaValue& value, const char* wanted) {
    throw JavaException("java.lang.ClassCastException", Describe(value) + " is not " + wanted);
}
}  // namespace

template <>
void ValueAs<void>(const JavaValue&) {}

template <>
JavaValue ValueAs<JavaValue>(const JavaValue& value) { return value; }

template <>
bool ValueAs<bool>(const JavaValue& value) {
    if (auto* b = std::get_if<bool>(&value)) return *b;
    Mismatch(value, "boolean");
}

template <>
int32_t ValueAs<int32_t>(const JavaValue& value) {
    if (auto* i = std::get_if<int32_t>(&value)) return *i;
    Mismatch(value, "int");
}

template <>
int64_t ValueAs<int64_t>(const JavaValue& value) {
    if (auto* l = std::get_if<int64_t>(&value)) return *l;
    // An int widens to long, but not the reverse: asking for an int from 5L throws "5L is not
    // int".
    if (auto* i = std::get_if<int32_t>(&value)) return *i;
    Mismatch(value, "long");
}

template <>
float ValueAs<float>(const JavaValue& value) {
    if (auto* f = std::get_if<float>(&value)) return *f;
    Mismatch(value, "float");
}

template <>
double ValueAs<double>(const JavaValue& value) {
    if (auto* d = std::get_if<double>(&value)) return *d;
    // Float to double is exact, so it is allowed; integers are refused.
    if (auto* f = std::get_if<float>(&value)) return *f;
    Mismatch(value, "double");
}

// A Java null string reads as the empty text.
template <>
std::string ValueAs<std::string>(const JavaValue& value) {
    if (auto* s = std::get_if<std::string>(&value)) return *s;
    if (std::holds_alternative<std::monostate>(value)) return {};
    Mismatch(value, "java.lang.String");
}

template <>
JavaRef ValueAs<JavaRef>(const JavaValue& value) {
    if (auto* r = std::get_if<JavaRef>(&value)) return *r;
    // Null may arrive as monostate instead of an empty JavaRef; both come out as nullptr.
    if (std::holds_alternative<std::monostate>(value)) return nullptr;
    Mismatch(value, "an object");
}

template <>
JavaLongArray ValueAs<JavaLongArray>(const JavaValue& value) {
    if (auto* a = std::get_if<JavaLongArray>(&value)) return *a;
    // Unlike text and references, arrays have no null form here, so a Java null throws.
    Mismatch(value, "long[]");
}

template <>
JavaIntArray ValueAs<JavaIntArray>(const JavaValue& value) {
    if (auto* a = std::get_if<JavaIntArray>(&value)) return *a;
    Mismatch(value, "int[]");
}

}  // namespace kx::java
