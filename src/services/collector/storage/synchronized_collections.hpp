// The storage library's set and list that the thread recording changes and the thread saving them share: the
// engine's locked collections, whose every call runs under the collection's own lock, which the thread
// holding it may take again.
#pragma once

#include "engine/core/locked_collections.hpp"

namespace jigsaw::inline services::collector {

/// A hash set by the items' own equality; its copies list the items in the order of their first adding.
using engine::SynchronizedHashSet;

/// An index out of range throws std::out_of_range, and the list stays as it was.
template <class T>
using SynchronizedList = ConcurrentList<T>;

}  // namespace jigsaw::inline services::collector
