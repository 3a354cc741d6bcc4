// The Java bridge stand-in: a registry of Java classes by fully qualified name, static and
// instance calls with typed results, static fields, object handles released explicitly, and
// a journal of every call. One bridge is current at a time; programs and tests create it.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/java/java_value.h"

namespace kx::java {

// The engine player class whose static field "currentActivity" is the running activity.
inline constexpr const char* kPlayerClass = "com.kx.engine.KxPlayer";

// A Java class as registered: static methods, static fields, constructor.
struct JavaClassDef {
    std::string name;
    std::map<std::string, std::function<JavaValue(const JavaArgs&)>> staticMethods;
    std::map<std::string, JavaValue> staticFields;
    std::function<JavaRef(const JavaArgs&)> constructor;  // none: the class cannot be created
};

enum class JavaCallKind { New, CallStatic, GetStatic, SetStatic, Call, Get, Set, Callback, Release };

struct JavaCallRecord {
    JavaCallKind kind;
    std::string className;
    std::string member;
    std::vector<std::string> args;  // Describe() of each argument
    std::string error;              // the Java exception's message when the call threw
};

class JavaBridge {
public:
    JavaBridge();
    ~JavaBridge();
    JavaBridge(const JavaBridge&) = delete;
    JavaBridge& operator=(const JavaBridge&) = delete;

    // The current bridge; throws JavaException when none exists (no Java on this platform).
    static JavaBridge& Current();
    static bool HasCurrent();

    void RegisterClass(JavaClassDef def);
    bool HasClass(const std::string& name) const;

    JavaValue CallStatic(const std::string& cls, const std::string& method, const JavaArgs& args);
    JavaValue GetStatic(const std::string& cls, const std::string& field);
    void SetStatic(const std::string& cls, const std::string& field, JavaValue value);
    JavaRef New(const std::string& cls, const JavaArgs& args);
    JavaValue Call(const JavaRef& self, const std::string& method, const JavaArgs& args);
    // Records a call made from the Java side into a listener proxy (any thread).
    void RecordCallback(const std::string& iface, const std::string& method, const JavaArgs& args);

    std::vector<JavaCallRecord> Journal() const;
    size_t CountCalls(const std::string& cls, const std::string& member) const;
    void ClearJournal();

    // Handles taken and not yet released.
    int liveHandles() const;
    void HandleTaken();
    void HandleReleased(const std::string& cls);

private:
    void Record(JavaCallRecord record);
    template <class F>
    JavaValue Journaled(JavaCallKind kind, const std::string& cls, const std::string& member,
                        const JavaArgs& args, F&& f);

    mutable std::mutex m_mutex;
    std::map<std::string, JavaClassDef> m_classes;
    std::vector<JavaCallRecord> m_journal;
    int m_liveHandles = 0;
    JavaBridge* m_previous = nullptr;
};

// Builds a JavaArgs list from native values.
inline void AppendArgs(JavaArgs&) {}
template <class A, class... R>
void AppendArgs(JavaArgs& out, A&& a, R&&... rest) {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>) out.emplace_back(std::string(a));
    else if constexpr (std::is_same_v<D, int>) out.emplace_back(int32_t(a));
    else if constexpr (std::is_same_v<D, long> || std::is_same_v<D, long long>) out.emplace_back(int64_t(a));
    else if constexpr (std::is_convertible_v<D, std::shared_ptr<JavaInstance>> && !std::is_same_v<D, JavaRef>)
        out.emplace_back(JavaRef(std::forward<A>(a)));
    else out.emplace_back(std::forward<A>(a));
    AppendArgs(out, std::forward<R>(rest)...);
}
template <class... A>
JavaArgs MakeArgs(A&&... a) {
    JavaArgs out;
    AppendArgs(out, std::forward<A>(a)...);
    return out;
}

class JavaObject;

// A handle of a Java class.
class JavaClass {
public:
    // Throws JavaException("java.lang.ClassNotFoundException") when the class is unknown.
    explicit JavaClass(std::string name);
    const std::string& name() const { return m_name; }

    template <class T, class... A>
    T CallStatic(const std::string& method, A&&... args) const {
        return ValueAs<T>(JavaBridge::Current().CallStatic(m_name, method, MakeArgs(std::forward<A>(args)...)));
    }
    template <class T>
    T GetStatic(const std::string& field) const { return ValueAs<T>(JavaBridge::Current().GetStatic(m_name, field)); }
    void SetStatic(const std::string& field, JavaValue value) const {
        JavaBridge::Current().SetStatic(m_name, field, std::move(value));
    }

private:
    std::string m_name;
};

// A handle of a Java object. Release it explicitly with Dispose (the destructor does it too).
class JavaObject {
public:
    JavaObject() = default;
    explicit JavaObject(JavaRef ref);
    // Creates an object of the class through its constructor.
    template <class... A>
    static JavaObject Create(const std::string& cls, A&&... args) {
        return JavaObject(JavaBridge::Current().New(cls, MakeArgs(std::forward<A>(args)...)));
    }
    ~JavaObject() { Dispose(); }
    JavaObject(JavaObject&& other) noexcept : m_ref(std::move(other.m_ref)) { other.m_ref.reset(); }
    JavaObject& operator=(JavaObject&& other) noexcept;
    JavaObject(const JavaObject&) = delete;
    JavaObject& operator=(const JavaObject&) = delete;

    explicit operator bool() const { return m_ref != nullptr; }
    const JavaRef& ref() const { return m_ref; }
    std::string className() const { return m_ref ? m_ref->className() : std::string(); }
    void Dispose();

    template <class T, class... A>
    T Call(const std::string& method, A&&... args) const {
        return ValueAs<T>(JavaBridge::Current().Call(Checked(), method, MakeArgs(std::forward<A>(args)...)));
    }
    template <class T>
    T Get(const std::string& field) const { return ValueAs<T>(Checked()->GetField(field)); }

private:
    const JavaRef& Checked() const;
    JavaRef m_ref;
};

// Results that are objects come back as handles.
template <>
inline JavaObject ValueAs<JavaObject>(const JavaValue& value) { return JavaObject(ValueAs<JavaRef>(value)); }

// A native implementation of a Java listener interface. The Java side may call it on any
// thread; every call is journaled under the interface name.
class JavaProxy : public JavaInstance {
public:
    explicit JavaProxy(std::string interfaceName) : JavaInstance(std::move(interfaceName)) {}
    JavaValue Invoke(const std::string& method, const JavaArgs& args) final;

protected:
    virtual JavaValue OnInvoke(const std::string& method, const JavaArgs& args) = 0;
};

}  // namespace kx::java
