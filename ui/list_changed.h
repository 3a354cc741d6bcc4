// What a list collection tells its listeners after it changed: the kind of change and the
// index and item concerned.
#pragma once

#include <any>

namespace Orvanta::UI {

enum class ListChangedKind : int { Add = 0, Insert = 1, Remove = 2, Clear = 3 };

struct ListChangedValue {
    int index = -1;
    std::any data;  // the item concerned; empty for Clear

    ListChangedValue() = default;
    ListChangedValue(int index, std::any data) : index(index), data(std::move(data)) {}
};

}  // namespace Orvanta::UI
