// The entries of popups and list boxes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sdk/wdg.h"

struct _Opaque_WDGEntry {};
struct _Opaque_WDGListEntry {};
struct _Opaque_WDGList {};
struct _Opaque_WDGHierarchyList {};

namespace host {

struct Item;
struct ListEntry;

/// A plain list, or one level of a hierarchy.
struct List : _Opaque_WDGList, _Opaque_WDGHierarchyList {
  enum class Kind { kPopup, kBox, kHierarchy };

  List(Kind kind, Item& item, ListEntry* parent = nullptr) : kind(kind), item(item), parent(parent) {}

  /// Appends for an index outside the list.
  ListEntry& Insert(int32_t index);
  void Remove(int32_t index);
  /// Null for an index outside the list.
  ListEntry* At(int32_t index) const;
  ListEntry* Active() const;
  /// From the top down, with those of the lists below.
  std::vector<ListEntry*> Selected() const;

  Kind kind;
  Item& item;
  ListEntry* parent;
  std::vector<std::unique_ptr<ListEntry>> entries;
};

struct ListEntry : _Opaque_WDGEntry, _Opaque_WDGListEntry {
  explicit ListEntry(List& list) : list(list) {}

  int32_t Index() const;
  /// In a popup these two are the same.
  void Select(bool on);
  void Activate(bool on);
  /// The list below an entry of a hierarchy, made on first use.
  List& Sublist();

  List& list;
  std::u16string text;
  bool enabled = true;
  bool selected = false;
  bool active = false;
  bool separator = false;
  int32_t pictureID = 0;
  std::string pictureName;
  std::unique_ptr<List> sublist;
};

}  // namespace host
