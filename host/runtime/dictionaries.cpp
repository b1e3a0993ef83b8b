// Hash dictionaries of keys and values of fixed sizes.
#include <cstring>
#include <forward_list>
#include <string>
#include <vector>

#include "host/runtime/errors.h"
#include "host/runtime/live_handles.h"
#include "host/runtime/services.h"
#include "host/runtime/table.h"
#include "sdk/core_tool.h"

namespace host {
HandleCount gLiveDictionaries("dictionary");
}

struct _t_KSDictionary {
  /// Strings serve as storage that is aligned for any handle, and needs no allocation when it is small.
  struct Item {
    std::string key;
    std::string value;
  };
  using Bucket = std::forward_list<Item>;

  // The remainder keeps the index in range whatever the hash gives; Create refuses zero buckets,
  // which would divide by zero.
  Bucket& BucketOf(const void* key) { return buckets[hash(key, buckets.size()) % buckets.size()]; }

  // Their number is fixed at creation, so an item stays in the bucket it was put in.
  std::vector<Bucket> buckets;
  uint32_t keySize = 0;
  uint32_t valueSize = 0;
  KSDictionaryHashProc hash = nullptr;
  KSDictionaryCompareProc compare = nullptr;
  host::Counted<host::gLiveDictionaries> counted;
};

namespace host {
namespace {

KSDictionary Create(uint32_t bucketCount, uint32_t keySize, uint32_t valueSize, KSDictionaryHashProc hash,
                    KSDictionaryCompareProc compare) {
  if (bucketCount == 0 || hash == nullptr || compare == nullptr) Raise(kErrBadParameter);
  // The values follow the order of the members.
  return new _t_KSDictionary{std::vector<_t_KSDictionary::Bucket>(bucketCount), keySize, valueSize, hash, compare};
}

void* Find(KSDictionary dictionary, const void* key) {
  if (dictionary == nullptr) return nullptr;
  for (_t_KSDictionary::Item& item : dictionary->BucketOf(key)) {
    // Points into the item itself. List nodes do not move and nothing removes them, so it stays
    // good until the dictionary is destroyed.
    if (dictionary->compare(item.key.data(), key) == 0) return item.value.data();
  }
  return nullptr;
}

void Add(KSDictionary dictionary, const void* key, const void* value) {
  if (dictionary == nullptr) Raise(kErrBadParameter);
  if (void* stored = Find(dictionary, key)) {
    // Written in place, so a pointer from an earlier Find sees the new value. memmove allows
    // `value` to be that very storage.
    std::memmove(stored, value, dictionary->valueSize);
    return;
  }
  // Exactly keySize and valueSize bytes are copied: a key that is a pointer is kept as a pointer,
  // without what it points to.
  dictionary->BucketOf(key).push_front(
      {{static_cast<const char*>(key), dictionary->keySize}, {static_cast<const char*>(value), dictionary->valueSize}});
}

}  // namespace

void ServeDictionaries() {
  const auto table = Table<CoreToolTable>::Serve();
  table.Bind<KSDictionaryCreate>(&Create);
  table.Bind<KSDictionaryDestroy>([](KSDictionary dictionary) { delete dictionary; });
  table.Bind<KSDictionaryAdd>(&Add);
  table.Bind<KSDictionaryFind>(&Find);
}

}  // namespace host
