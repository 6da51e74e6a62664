#pragma once
// The small collection shapes of the environment's object model. Positions
// are 0-based (C++), unlike the IDE's 1-based collections; lookups by name
// follow the IDE and ignore ASCII letter case, since VB names are identifiers.
//
// at() and Item() are written once here, so every implementation refuses a
// bad position or a missing name with the same number and the same words:
// "component index 5 is out of range in project 'App' (3 items)",
// "component 'Form9' not found in project 'App'".
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

#include "environment/Errors.h"

namespace QJ_Language_AddIn {

// Forward iteration over any collection with Count() and at(i), so that
// `for (VBComponent& c : project.VBComponents())` walks in collection order.
template <typename Coll, typename T>
class IndexIterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = T*;
    using reference = T&;

    IndexIterator() = default;
    IndexIterator(Coll* coll, std::size_t index) : coll_(coll), index_(index) {}
    T& operator*() const { return coll_->at(index_); }
    T* operator->() const { return &coll_->at(index_); }
    IndexIterator& operator++() {
        ++index_;
        return *this;
    }
    IndexIterator operator++(int) {
        auto old = *this;
        ++index_;
        return old;
    }
    bool operator==(const IndexIterator& other) const { return index_ == other.index_; }

private:
    Coll* coll_ = nullptr;
    std::size_t index_ = 0;
};

// An ordered collection. at() raises QJ_Language::Error (9) past Count().
template <typename T>
class Collection {
public:
    using iterator = IndexIterator<Collection, T>;

    virtual ~Collection() = default;
    [[nodiscard]] virtual std::size_t Count() const = 0;
    T& at(std::size_t index) {
        if (T* found = item(index)) return *found;
        raise_IndexPastEnd(item_Noun(), static_cast<long long>(index), Count(), owner_Name());
    }

    // The end is taken when the loop starts; a collection that grows while it
    // is walked (VBComponents.Add) is walked up to its old end.
    iterator begin() { return iterator(this, 0); }
    iterator end() { return iterator(this, Count()); }

    // What an item is ("component") and whose collection this is ("project
    // 'App'", empty for a top-level one), for the error texts.
    [[nodiscard]] virtual std::string_view item_Noun() const = 0;
    [[nodiscard]] virtual std::string owner_Name() const { return {}; }

protected:
    // The item at that position; nullptr from Count() on (one virtual call
    // per item when a loop walks the collection).
    virtual T* item(std::size_t index) = 0;
};

// An ordered collection whose items are also reached by name.
template <typename T>
class NamedCollection : public Collection<T> {
public:
    // The item of that name; raises QJ_Language::Error (9) naming what is
    // missing when there is none.
    T& Item(std::string_view name) {
        if (T* found = Find(name)) return *found;
        raise_NotFound(this->item_Noun(), name, this->owner_Name());
    }
    // The same lookup without raising: nullptr when there is none.
    virtual T* Find(std::string_view name) = 0;
};

}  // namespace QJ_Language_AddIn
