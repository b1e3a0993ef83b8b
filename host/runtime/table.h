// The host's side of its function tables.
#pragma once

#include <array>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

#include "sdk/entry.h"

namespace host {

/// The slots of one table. They last for the process, so a plug-in's static objects can still free their memory.
struct TableSlots {
  const char* name = nullptr;
  uint32_t version = 0;
  std::span<HFTEntry> entries;
};

[[noreturn]] void RaiseUnfilled(const char* table, int number);

/// Makes a table findable by name until the host ends or it is withheld. True unless it was on offer already.
bool Offer(const TableSlots& table);

/// Makes the table `name` one that this host does not have.
void Withhold(std::string_view name);

/// The host's or a plug-in's table `name`, if it is of at least `version`.
HFT FindTable(std::string_view name, uint32_t version);

/// The table that `Description`, one of the `...Table` types of sdk/, describes.
template <typename Description>
class Table {
 public:
  /// Offers the table, and imports it into this module, so that the host's own code calls entries as plug-ins do.
  /// Several services may each fill a part of one table.
  static Table Serve() {
    if (Offer({Description::kName, Description::kVersion, slots_})) slots_ = kUnfilled;
    Description::Imported() = slots_.data();
    return {};
  }

  /// Fills, or replaces, the slot of `TheEntry`.
  template <const auto& TheEntry>
  void Bind(typename std::remove_cvref_t<decltype(TheEntry)>::Procedure procedure) const {
    static_assert(std::is_same_v<typename std::remove_cvref_t<decltype(TheEntry)>::Table, Description>);
    slots_[TheEntry.kNumber] = reinterpret_cast<HFTEntry>(procedure);
  }

  /// Fills the slots of entries that only tell a host with windows something, and return nothing.
  template <const auto&... Entries>
  void Ignore() const {
    (Bind<Entries>([](auto...) {}), ...);
  }

  static bool IsFilled(int number) { return slots_[number] != nullptr && slots_[number] != kUnfilled[number]; }

 private:
  static constexpr int kSlotCount = Description::kLastEntry + 1;

  template <int Number>
  static void Unfilled() {
    RaiseUnfilled(Description::kName, Number);
  }

  template <int... Numbers>
  static constexpr auto UnfilledSlots(std::integer_sequence<int, Numbers...> /*numbers*/) {
    return std::array<HFTEntry, kSlotCount>{&Unfilled<Numbers>...};
  }

  static constexpr auto kUnfilled = UnfilledSlots(std::make_integer_sequence<int, kSlotCount>());
  static inline std::array<HFTEntry, kSlotCount> slots_{};
};

}  // namespace host
