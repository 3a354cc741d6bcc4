// Placeholder until the object model lands.
#pragma once
#include <string>
namespace kx {
class GameObject {
public:
    const std::string& name() const { return m_name; }
private:
    std::string m_name;
};
}  // namespace kx
