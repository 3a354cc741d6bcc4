#include "platform/java/java_bridge.h"

#include <atomic>

namespace kx::java {

namespace {
std::atomic<JavaBridge*> g_current{nullptr};

std::vector<std::string> DescribeAll(const JavaArgs& args) {
    std::vector<std::string> out;
    out.reserve(args.size());
    for (const auto& a : args) out.push_back(Describe(a));
    return out;
}
}  // namespace

JavaBridge::JavaBridge() : m_previous(g_current.exchange(this)) {}

JavaBridge::~JavaBridge() { g_current.store(m_previous); }

JavaBridge& JavaBridge::Current() {
    auto* b = g_current.load();
    if (!b) throw JavaException("java.lang.UnsatisfiedLinkError", "no Java bridge on this platform");
    return *b;
}

bool JavaBridge::HasCurrent() { return g_current.load() != nullptr; }

void JavaBridge::RegisterClass(JavaClassDef def) {
    std::lock_guard lock(m_mutex);
    auto name = def.name;
    m_classes[name] = std::move(def);
}

bool JavaBridge::HasClass(const std::string& name) const {
    std::lock_guard lock(m_mutex);
    return m_classes.count(name) != 0;
}

void JavaBridge::Record(JavaCallRecord record) {
    std::lock_guard lock(m_mutex);
    m_journal.push_back(std::move(record));
}

template <class F>
JavaValue JavaBridge::Journaled(JavaCallKind kind, const std::string& cls, const std::string& member,
                                const JavaArgs& args, F&& f) {
    JavaCallRecord rec{kind, cls, member, DescribeAll(args), {}};
    try {
        JavaValue v = f();
        Record(std::move(rec));
        return v;
    } catch (const std::exception& e) {
        rec.error = e.what();
        Record(std::move(rec));
        throw;
    }
}

JavaValue JavaBridge::CallStatic(const std::string& cls, const std::string& method, const JavaArgs& args) {
    return Journaled(JavaCallKind::CallStatic, cls, method, args, [&]() -> JavaValue {
        std::function<JavaValue(const JavaArgs&)> fn;
        {
            std::lock_guard lock(m_mutex);
            auto c = m_classes.find(cls);
            if (c == m_classes.end()) throw JavaException("java.lang.ClassNotFoundException", cls);
            auto m = c->second.staticMethods.find(method);
            if (m == c->second.staticMethods.end())
                throw JavaException("java.lang.NoSuchMethodError", cls + "." + method);
            fn = m->second;
        }
        return fn(args);
    });
}

JavaValue JavaBridge::GetStatic(const std::string& cls, const std::string& field) {
    return Journaled(JavaCallKind::GetStatic, cls, field, {}, [&]() -> JavaValue {
        std::lock_guard lock(m_mutex);
        auto c = m_classes.find(cls);
        if (c == m_classes.end()) throw JavaException("java.lang.ClassNotFoundException", cls);
        auto f = c->second.staticFields.find(field);
        if (f == c->second.staticFields.end()) throw JavaException("java.lang.NoSuchFieldError", cls + "." + field);
        return f->second;
    });
}

void JavaBridge::SetStatic(const std::string& cls, const std::string& field, JavaValue value) {
    Journaled(JavaCallKind::SetStatic, cls, field, {value}, [&]() -> JavaValue {
        std::lock_guard lock(m_mutex);
        auto c = m_classes.find(cls);
        if (c == m_classes.end()) throw JavaException("java.lang.ClassNotFoundException", cls);
        c->second.staticFields[field] = value;
        return {};
    });
}

JavaRef JavaBridge::New(const std::string& cls, const JavaArgs& args) {
    auto v = Journaled(JavaCallKind::New, cls, "<init>", args, [&]() -> JavaValue {
        std::function<JavaRef(const JavaArgs&)> ctor;
        {
            std::lock_guard lock(m_mutex);
            auto c = m_classes.find(cls);
            if (c == m_classes.end()) throw JavaException("java.lang.ClassNotFoundException", cls);
            if (!c->second.constructor) throw JavaException("java.lang.InstantiationException", cls);
            ctor = c->second.constructor;
        }
        return ctor(args);
    });
    return std::get<JavaRef>(v);
}

JavaValue JavaBridge::Call(const JavaRef& self, const std::string& method, const JavaArgs& args) {
    return Journaled(JavaCallKind::Call, self->className(), method, args,
                     [&]() -> JavaValue { return self->Invoke(method, args); });
}

void JavaBridge::RecordCallback(const std::string& iface, const std::string& method, const JavaArgs& args) {
    Record({JavaCallKind::Callback, iface, method, DescribeAll(args), {}});
}

std::vector<JavaCallRecord> JavaBridge::Journal() const {
    std::lock_guard lock(m_mutex);
    return m_journal;
}

size_t JavaBridge::CountCalls(const std::string& cls, const std::string& member) const {
    std::lock_guard lock(m_mutex);
    size_t n = 0;
    for (const auto& r : m_journal)
        if (r.className == cls && r.member == member) ++n;
    return n;
}

void JavaBridge::ClearJournal() {
    std::lock_guard lock(m_mutex);
    m_journal.clear();
}

int JavaBridge::liveHandles() const {
    std::lock_guard lock(m_mutex);
    return m_liveHandles;
}

void JavaBridge::HandleTaken() {
    std::lock_guard lock(m_mutex);
    ++m_liveHandles;
}

void JavaBridge::HandleReleased(const std::string& cls) {
    Record({JavaCallKind::Release, cls, "<release>", {}, {}});
    std::lock_guard lock(m_mutex);
    --m_liveHandles;
}

JavaClass::JavaClass(std::string name) : m_name(std::move(name)) {
    if (!JavaBridge::Current().HasClass(m_name)) throw JavaException("java.lang.ClassNotFoundException", m_name);
}

JavaObject::JavaObject(JavaRef ref) : m_ref(std::move(ref)) {
    if (m_ref && JavaBridge::HasCurrent()) JavaBridge::Current().HandleTaken();
    else if (m_ref) m_ref.reset();
}

JavaObject& JavaObject::operator=(JavaObject&& other) noexcept {
    if (this != &other) {
        Dispose();
        m_ref = std::move(other.m_ref);
        other.m_ref.reset();
    }
    return *this;
}

void JavaObject::Dispose() {
    if (!m_ref) return;
    auto cls = m_ref->className();
    m_ref.reset();
    if (JavaBridge::HasCurrent()) JavaBridge::Current().HandleReleased(cls);
}

const JavaRef& JavaObject::Checked() const {
    if (!m_ref) throw JavaException("java.lang.NullPointerException", "call on a released or null object");
    return m_ref;
}

JavaValue JavaProxy::Invoke(const std::string& method, const JavaArgs& args) {
    if (JavaBridge::HasCurrent()) JavaBridge::Current().RecordCallback(className(), method, args);
    return OnInvoke(method, args);
}

}  // namespace kx::java
