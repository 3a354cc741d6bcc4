// An ordered, growable list that tells its listeners about Add, Insert, Remove and Clear,
// after the change and only when someone listens. Assigning through Set, sorting and the
// other plain changes tell nobody; version() counts every change, told or not, so holders
// of derived indices know when to rebuild them. An owner may check every item before it is
// stored (and refuse it by throwing).
#pragma once

#include <algorithm>
#include <any>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/errors.h"
#include "platform/event.h"
#include "ui/list_changed.h"

namespace Orvanta::UI {

// How the collection finds an item (IndexOf, Remove); list items compare by id.
template <class T>
struct ListEntryEquals {
    bool operator()(const T& a, const T& b) const { return a == b; }
};

template <class T>
class ListCollection {
public:
    using ListChanged = kx::Event<ListChangedKind, const ListChangedValue&>;
    using const_iterator = typename std::vector<T>::const_iterator;

    // The OnListChanged event: listeners run in subscription order, unguarded.
    int AddListChangedListener(typename ListChanged::Listener listener) {
        return m_onListChanged.AddListener(std::move(listener));
    }
    void RemoveListChangedListener(int key) { m_onListChanged.RemoveListener(key); }

    // Called before an item is stored at index (replacing: through Set); may throw to refuse it.
    using StoreCheck = std::function<void(const T& item, int index, bool replacing)>;
    void SetStoreCheck(StoreCheck check) { m_storeCheck = std::move(check); }

    void Add(T item) {
        Check(item, Count(), false);
        m_items.push_back(std::move(item));
        Changed();
        Notify(ListChangedKind::Add, static_cast<int>(m_items.size()) - 1);
    }
    // Throws kx::IndexError for an index outside 0..Count, before any change.
    void Insert(int index, T item) {
        if (index < 0 || index > Count()) throw kx::IndexError(OutOfRange("Insert", index));
        Check(item, index, false);
        m_items.insert(m_items.begin() + index, std::move(item));
        Changed();
        Notify(ListChangedKind::Insert, index);
    }
    // Throws kx::IndexError for an index outside the list, before any change.
    void RemoveAt(int index) {
        if (index < 0 || index >= Count()) throw kx::IndexError(OutOfRange("RemoveAt", index));
        T removed = std::move(m_items[index]);
        m_items.erase(m_items.begin() + index);
        Changed();
        if (!m_onListChanged.empty()) m_onListChanged.Invoke(ListChangedKind::Remove, {index, std::any(removed)});
    }
    // Throws kx::IndexError for an item the list does not hold.
    void Remove(const T& item) { RemoveAt(IndexOf(item)); }
    void Clear() {
        m_items.clear();
        Changed();
        if (!m_onListChanged.empty()) m_onListChanged.Invoke(ListChangedKind::Clear, {});
    }

    // Plain changes: nobody is told.
    void Set(int index, T item) {
        T& slot = At(index);
        Check(item, index, true);
        slot = std::move(item);
        Changed();
    }
    template <class Less>
    void Sort(Less less) {
        std::stable_sort(m_items.begin(), m_items.end(), less);
        Changed();
    }
    void Reserve(size_t n) { m_items.reserve(n); }

    // Reading.
    int Count() const { return static_cast<int>(m_items.size()); }
    bool Empty() const { return m_items.empty(); }
    const T& operator[](int index) const { return const_cast<ListCollection*>(this)->At(index); }
    int IndexOf(const T& item) const {
        ListEntryEquals<T> eq;
        for (size_t i = 0; i < m_items.size(); ++i)
            if (eq(m_items[i], item)) return static_cast<int>(i);
        return -1;
    }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }
    const_iterator begin() const { return m_items.begin(); }
    const_iterator end() const { return m_items.end(); }
    const std::vector<T>& items() const { return m_items; }
    // Grows by one at every change, told or not.
    unsigned long long version() const { return m_version; }

private:
    T& At(int index) {
        if (index < 0 || index >= Count()) throw kx::IndexError(OutOfRange("index", index));
        return m_items[index];
    }
    std::string OutOfRange(const char* what, int index) const {
        return std::string(what) + ": index " + std::to_string(index) + " is outside a list of " +
               std::to_string(m_items.size());
    }
    void Changed() { ++m_version; }
    void Check(const T& item, int index, bool replacing) {
        if (m_storeCheck) m_storeCheck(item, index, replacing);
    }
    void Notify(ListChangedKind kind, int index) {
        if (!m_onListChanged.empty()) m_onListChanged.Invoke(kind, {index, std::any(m_items[index])});
    }

    std::vector<T> m_items;
    ListChanged m_onListChanged;
    StoreCheck m_storeCheck;
    unsigned long long m_version = 0;
};

}  // namespace Orvanta::UI
