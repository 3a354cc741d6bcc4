// Growable array with a public backing store and count, so hot code can walk `buffer[0..size)`
// without an enumerator. The CSV reader hands its records out in one.
#pragma once

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/errors.h"

namespace KXCommon {

template <class T>
class BetterList {
public:
    // Greater than 0 when left belongs after right.
    using CompareFunc = std::function<int(const T& left, const T& right)>;

    // The backing store; its length is the capacity. Empty until the first Add, and again after
    // Release or ToArray of an empty list. Slots from `size` on hold stale or default values.
    std::vector<T> buffer;
    int size = 0;

    // Slot access, checked against the capacity only (a stale slot beyond `size` is readable).
    T& operator[](int i) { return buffer[CheckedSlot(i)]; }
    const T& operator[](int i) const { return buffer[CheckedSlot(i)]; }

    // Walks slot 0, 1, ... re-reading `size` and `buffer` at every step.
    class Iterator {
    public:
        Iterator(const BetterList* list, int index) : m_list(list), m_index(index) {}
        const T& operator*() const { return m_list->buffer[static_cast<size_t>(m_index)]; }
        Iterator& operator++() { ++m_index; return *this; }
        bool operator==(std::default_sentinel_t) const {
            return m_index >= m_list->size || static_cast<size_t>(m_index) >= m_list->buffer.size();
        }
    private:
        const BetterList* m_list;
        int m_index;
    };
    Iterator begin() const { return Iterator(this, 0); }
    std::default_sentinel_t end() const { return {}; }

    void Clear() { size = 0; }

    void Release() {
        buffer = {};
        size = 0;
    }

    void Add(T item) {
        if (buffer.empty() || static_cast<size_t>(size) == buffer.size()) AllocateMore();
        buffer[static_cast<size_t>(size++)] = std::move(item);
    }

    // Inserts at index when 0 <= index < size, else appends.
    void Insert(int index, T item) {
        if (buffer.empty() || static_cast<size_t>(size) == buffer.size()) AllocateMore();
        if (index >= 0 && index < size) {
            for (int i = size; i > index; --i) buffer[static_cast<size_t>(i)] = std::move(buffer[static_cast<size_t>(i - 1)]);
            buffer[static_cast<size_t>(index)] = std::move(item);
            ++size;
        } else {
            Add(std::move(item));
        }
    }

    bool Contains(const T& item) const { return IndexOf(item) >= 0; }

    int IndexOf(const T& item) const {
        for (int i = 0; i < size; ++i)
            if (buffer[static_cast<size_t>(i)] == item) return i;
        return -1;
    }

    bool Remove(const T& item) {
        int index = IndexOf(item);
        if (index < 0) return false;
        RemoveAt(index);
        return true;
    }

    void RemoveAt(int index) {
        if (buffer.empty() || index < 0 || index >= size) return;
        --size;
        for (int i = index; i < size; ++i) buffer[static_cast<size_t>(i)] = std::move(buffer[static_cast<size_t>(i + 1)]);
        buffer[static_cast<size_t>(size)] = T{};
    }

    // Removes and gives the last element; the default value for an empty list.
    T Pop() {
        if (buffer.empty() || size <= 0) return T{};
        --size;
        T item = std::move(buffer[static_cast<size_t>(size)]);
        buffer[static_cast<size_t>(size)] = T{};
        return item;
    }

    // Trims the store to exactly `size` slots and gives a copy of the elements; the list keeps
    // its own store, so later writes to the list never show in the returned array.
    std::vector<T> ToArray() {
        Trim();
        return buffer;
    }

    // Stable bubble sort whose passes restart just before the first change of the last pass.
    void Sort(const CompareFunc& comparer) {
        int start = 0;
        const int n = size;
        bool changed = true;
        while (changed) {
            changed = false;
            for (int i = start; i < n - 1; ++i) {
                auto& left = buffer[static_cast<size_t>(i)];
                auto& right = buffer[static_cast<size_t>(i + 1)];
                if (comparer(left, right) > 0) {
                    std::swap(left, right);
                    changed = true;
                } else if (!changed) {
                    start = i == 0 ? 0 : i - 1;
                }
            }
        }
    }

private:
    size_t CheckedSlot(int i) const {
        if (i < 0 || static_cast<size_t>(i) >= buffer.size())
            throw kx::IndexError("BetterList index " + std::to_string(i) + " is outside the capacity " +
                                 std::to_string(buffer.size()));
        return static_cast<size_t>(i);
    }

    void AllocateMore() {
        size_t capacity = buffer.empty() ? 32 : std::max<size_t>(buffer.size() * 2, 32);
        std::vector<T> grown(capacity);
        for (int i = 0; i < size; ++i) grown[static_cast<size_t>(i)] = std::move(buffer[static_cast<size_t>(i)]);
        buffer = std::move(grown);
    }

    void Trim() {
        if (size <= 0) {
            buffer = {};
        } else if (static_cast<size_t>(size) < buffer.size()) {
            std::vector<T> trimmed(static_cast<size_t>(size));
            for (int i = 0; i < size; ++i) trimmed[static_cast<size_t>(i)] = std::move(buffer[static_cast<size_t>(i)]);
            buffer = std::move(trimmed);
        }
    }
};

}  // namespace KXCommon
