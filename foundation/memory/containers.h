// The standard containers over the host's memory. They own their storage, never what their elements point to.
#pragma once

#include <functional>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "foundation/memory/cmi_alloc.h"

template <typename Char = char, typename Traits = std::char_traits<Char>, typename Allocator = CmiAllocator<Char>>
using miBasicString = std::basic_string<Char, Traits, Allocator>;

/// Bytes, with no encoding attached.
using miString = miBasicString<char>;

template <typename T, typename Allocator = CmiAllocator<T>>
using miVector = std::vector<T, Allocator>;

template <typename T>
using miList = std::list<T, CmiAllocator<T>>;

template <typename Key, typename Value, typename Less = std::less<Key>>
using miMap = std::map<Key, Value, Less, CmiAllocator<std::pair<const Key, Value>>>;

template <typename Key, typename Value, typename Less = std::less<Key>>
using miMultimap = std::multimap<Key, Value, Less, CmiAllocator<std::pair<const Key, Value>>>;
