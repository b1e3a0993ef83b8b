// How a plug-in reaches the host: numbered entries in named tables.
#pragma once

#include <cstdint>

/// Marks a name that a plug-in offers to other modules. Everything else stays hidden.
#define KX_EXPORT __attribute__((visibility("default")))

/// One slot of a table. Its true type is the signature of the `Entry` with that number.
using HFTEntry = void (*)();
/// A host function table. Its provider owns it.
using HFT = HFTEntry*;

/// The one declaration of a host entry, shared by the plug-ins that call it and the host that fills it.
///
/// `Table` describes the table: its `kName`, the `kVersion` that its header covers, its `kLastEntry`, and
/// `Imported()`, the calling module's own pointer to it.
template <typename Table, int Number, typename Signature>
struct Entry;

template <typename TableType, int Number, typename Result, typename... Args>
struct Entry<TableType, Number, Result(Args...)> {
  static_assert(Number >= 0 && Number <= TableType::kLastEntry);

  using Table = TableType;
  using Procedure = Result (*)(Args...);
  static constexpr int kNumber = Number;

  /// The procedure that `table` holds in this entry's slot.
  static Procedure In(HFT table) { return reinterpret_cast<Procedure>(table[Number]); }

  Result operator()(Args... args) const { return In(Table::Imported())(args...); }
};

/// Declares the table `name`: its description `name##Table`, and the variables `g##name##HFT` and `g##name##Version`,
/// which every module has for itself and which are zero until it imports the table.
#define KX_DECLARE_TABLE(name, registeredName, version, lastEntry) \
  inline HFT g##name##HFT = nullptr;                               \
  inline uint32_t g##name##Version = 0;                            \
  struct name##Table {                                             \
    static constexpr const char* kName = registeredName;           \
    static constexpr uint32_t kVersion = version;                  \
    static constexpr int kLastEntry = lastEntry;                   \
    static HFT& Imported() { return g##name##HFT; }                \
  }
