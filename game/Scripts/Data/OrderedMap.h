// A map that walks its entries in the order they were first inserted and answers lookups by key.
// The catalogues need both: the shop lists weapons in file order, the levels are found by number.
#pragma once
#include <cstddef>
#include <map>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace game {

template <class Key, class Value>
class OrderedMap {
public:
    using Entry = std::pair<Key, Value>;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    // [Reading]
    std::size_t Count() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    bool Contains(const Key& key) const { return index_.count(key) != 0; }
    const Value* Find(const Key& key) const {  // null when absent
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    // Throws std::out_of_range naming the key when it is absent, as a lookup of a missing level
    // must fail in its caller rather than make up an entry.
    const Value& At(const Key& key) const {
        if (const Value* v = Find(key)) return *v;
        throw std::out_of_range(MissingKeyMessage(key));
    }
    const Value& operator[](const Key& key) const { return At(key); }

    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    // [Writing] A key that is already present keeps its place and takes the new value.
    void InsertOrAssign(Key key, Value value) {
        auto it = index_.find(key);
        if (it != index_.end()) {
            entries_[it->second].second = std::move(value);
            return;
        }
        index_.emplace(key, entries_.size());
        entries_.emplace_back(std::move(key), std::move(value));
    }
    void Clear() {
        entries_.clear();
        index_.clear();
    }

private:
    static std::string MissingKeyMessage(const Key& key) {
        if constexpr (std::is_convertible_v<const Key&, std::string>)
            return "no entry for key \"" + std::string(key) + "\"";
        else
            return "no entry for the key";
    }

    std::vector<Entry> entries_;
    std::map<Key, std::size_t> index_;
};

}  // namespace game
