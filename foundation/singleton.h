// Process-wide instances created on first use. Singleton<T> is a plain object; T needs a
// public parameterless constructor and lives until the process ends.
#pragma once

#include <memory>

namespace KXCommon {

template <class T>
class Singleton {
public:
    static T& Instance() {
        if (!instance()) instance() = std::make_unique<T>();
        return *instance();
    }

protected:
    Singleton() = default;

private:
    static std::unique_ptr<T>& instance() {
        static std::unique_ptr<T> value;
        return value;
    }
};

}  // namespace KXCommon
