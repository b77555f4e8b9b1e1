// A map and a set that are walked in insertion order. They have the interface of their standard unordered
// counterparts and constant-time lookup, insertion and removal. References and iterators stay valid until
// their own element is erased. String keys can be searched for by std::string_view.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace jigsaw::inline engine {

namespace ordered_detail {

/// What the index holds of a key: for a string, a view of the one in the list.
template <class Key>
using KeyView = std::conditional_t<std::is_same_v<Key, std::string>, std::string_view, Key>;

template <class Key, class Item>
class Table {
    using Items = std::list<Item>;

public:
    using key_type = Key;
    using value_type = Item;
    using size_type = std::size_t;
    using const_iterator = Items::const_iterator;
    using iterator = std::conditional_t<std::is_same_v<Key, Item>, const_iterator, typename Items::iterator>;
    using Lookup = const KeyView<Key>&;

    Table() = default;
    Table(std::initializer_list<Item> items) { insert(items.begin(), items.end()); }
    template <std::input_iterator It>
    Table(It first, It last) {
        insert(first, last);
    }
    Table(const Table& other) : Table(other.begin(), other.end()) {}
    Table(Table&&) noexcept = default;

    // Both go through a temporary, since `other` may live inside one of our own items.
    Table& operator=(const Table& other) { return *this = Table(other); }
    Table& operator=(Table&& other) noexcept {
        Table taken(std::move(other));
        _items.swap(taken._items);
        _index.swap(taken._index);
        return *this;
    }

    iterator begin() { return _items.begin(); }
    iterator end() { return _items.end(); }
    const_iterator begin() const { return _items.begin(); }
    const_iterator end() const { return _items.end(); }
    auto rbegin() const { return _items.rbegin(); }
    auto rend() const { return _items.rend(); }
    const Item& front() const { return _items.front(); }
    const Item& back() const { return _items.back(); }

    bool empty() const { return _items.empty(); }
    size_type size() const { return _items.size(); }
    bool contains(Lookup key) const { return _index.contains(key); }

    iterator find(Lookup key) {
        const auto found = _index.find(key);
        return found == _index.end() ? _items.end() : found->second;
    }

    const_iterator find(Lookup key) const { return const_cast<Table*>(this)->find(key); }

    /// A key that is already there keeps its place and its value.
    std::pair<iterator, bool> insert(Item item) { return Append(KeyOf(item), std::move(item)); }

    template <std::input_iterator It>
    void insert(It first, It last) {
        for (; first != last; ++first) insert(Item(*first));
    }

    template <class... Args>
    std::pair<iterator, bool> emplace(Args&&... args) {
        return insert(Item(std::forward<Args>(args)...));
    }

    iterator erase(const_iterator position) {
        _index.erase(KeyOf(*position));
        // The item dies after it has left, in case its destructor looks at the table.
        const auto next = std::next(_items.erase(position, position));
        Items removed;
        removed.splice(removed.end(), _items, position);
        return next;
    }

    size_type erase(Lookup key) {
        const auto found = find(key);
        if (found == end()) return 0;
        erase(found);
        return 1;
    }

    template <class Predicate>
    friend size_type erase_if(Table& table, Predicate predicate) {
        const size_type before = table.size();
        for (auto it = table.begin(); it != table.end();)
            it = predicate(*it) ? table.erase(it) : std::next(it);
        return before - table.size();
    }

    void clear() { *this = Table(); }

    /// Order does not count.
    bool operator==(const Table& other) const {
        return size() == other.size() && std::all_of(begin(), end(), [&](const Item& item) {
                   const auto found = other.find(KeyOf(item));
                   return found != other.end() && *found == item;
               });
    }

protected:
    template <class... Args>
    std::pair<iterator, bool> Append(Lookup key, Args&&... args) {
        if (const auto found = find(key); found != end()) return {found, false};
        const auto added = _items.emplace(_items.end(), std::forward<Args>(args)...);
        _index.emplace(KeyOf(*added), added);
        return {added, true};
    }

private:
    static const Key& KeyOf(const Item& item) {
        if constexpr (std::is_same_v<Key, Item>) {
            return item;
        } else {
            return item.first;
        }
    }

    Items _items;
    std::unordered_map<KeyView<Key>, typename Items::iterator> _index;
};

}  // namespace ordered_detail

template <class Key>
class OrderedSet : public ordered_detail::Table<Key, Key> {
public:
    using ordered_detail::Table<Key, Key>::Table;
};

template <class Key, class Value>
class OrderedMap : public ordered_detail::Table<Key, std::pair<const Key, Value>> {
    using Base = ordered_detail::Table<Key, std::pair<const Key, Value>>;

public:
    using mapped_type = Value;
    using Base::Base;
    using typename Base::iterator;
    using typename Base::Lookup;

    template <class... Args>
    std::pair<iterator, bool> try_emplace(Lookup key, Args&&... args) {
        return this->Append(key, std::piecewise_construct, std::forward_as_tuple(key),
                            std::forward_as_tuple(std::forward<Args>(args)...));
    }

    /// A key that is already there keeps its place.
    std::pair<iterator, bool> insert_or_assign(Lookup key, Value value) {
        const auto found = this->find(key);
        if (found == this->end()) return try_emplace(key, std::move(value));
        found->second = std::move(value);
        return {found, false};
    }

    Value& operator[](Lookup key) { return try_emplace(key).first->second; }

    /// Throws std::out_of_range for a missing key.
    Value& at(Lookup key) {
        if (Value* value = TryGet(key)) return *value;
        if constexpr (std::is_same_v<Key, std::string>) {
            throw std::out_of_range("The key '" + std::string(key) + "' is not in the map");
        }
        throw std::out_of_range("The key is not in the map");
    }

    const Value& at(Lookup key) const { return const_cast<OrderedMap*>(this)->at(key); }

    /// Null for a missing key.
    Value* TryGet(Lookup key) {
        const auto found = this->find(key);
        return found == this->end() ? nullptr : &found->second;
    }

    const Value* TryGet(Lookup key) const { return const_cast<OrderedMap*>(this)->TryGet(key); }

    Value GetOr(Lookup key, Value fallback) const {
        const Value* value = TryGet(key);
        return value ? *value : std::move(fallback);
    }
};

}  // namespace jigsaw::inline engine
