#pragma once
// A small map that iterates its entries in the order their keys were first
// added, like the dictionaries the game was designed around: the rebuild shop
// levels are written back to the save in that order (a save read and written
// again keeps its bytes), and event payloads keyed by name reach their
// listeners in the order they were filled. Lookups are linear, which is what
// a handful of entries wants.
#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

template <class K, class V>
class InsertionOrderedMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    InsertionOrderedMap() = default;
    InsertionOrderedMap(std::initializer_list<value_type> entries) {
        for (const value_type& e : entries) try_emplace(e.first, e.second);
    }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }

    iterator find(const K& key) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->first == key) return it;
        return entries_.end();
    }
    const_iterator find(const K& key) const {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->first == key) return it;
        return entries_.end();
    }
    bool contains(const K& key) const { return find(key) != end(); }
    std::size_t count(const K& key) const { return contains(key) ? 1 : 0; }

    // Adds the key at the end when it is new; an existing entry keeps its
    // value and its place.
    template <class... Args>
    std::pair<iterator, bool> try_emplace(const K& key, Args&&... args) {
        if (auto it = find(key); it != end()) return {it, false};
        entries_.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                              std::forward_as_tuple(std::forward<Args>(args)...));
        return {entries_.end() - 1, true};
    }
    V& operator[](const K& key) { return try_emplace(key).first->second; }
    V& at(const K& key) {
        if (auto it = find(key); it != end()) return it->second;
        throw std::out_of_range("InsertionOrderedMap::at: no such key");
    }
    const V& at(const K& key) const {
        if (auto it = find(key); it != end()) return it->second;
        throw std::out_of_range("InsertionOrderedMap::at: no such key");
    }
    // Removes the entry; the others keep their order.
    std::size_t erase(const K& key) {
        auto it = find(key);
        if (it == end()) return 0;
        entries_.erase(it);
        return 1;
    }

    bool operator==(const InsertionOrderedMap& other) const { return entries_ == other.entries_; }

private:
    std::vector<value_type> entries_;
};
