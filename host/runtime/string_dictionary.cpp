#include "host/runtime/string_dictionary.h"

#include <vector>

#include "host/runtime/record_reader.h"
#include "sdk/balcorn.h"

namespace {

constexpr std::string_view kSignature("KString Binary Format\2\5\0\0", 25);

using host::RecordReader;

RecordReader ReaderOf(std::string_view bytes) { return {bytes, "A string dictionary is damaged."}; }

/// Where each key, or each text, lies in its area.
struct Extents {
  Extents(RecordReader& reader, size_t count)
      : offsets(reader.ReadMany<uint32_t>(count)), lengths(reader.ReadMany<uint16_t>(count)) {}

  std::string_view Of(size_t index, std::string_view area) const {
    RecordReader reader = ReaderOf(area);
    reader.Require(index < offsets.size());
    reader.Bytes(offsets[index]);
    return reader.Bytes(lengths[index]);
  }

  std::vector<uint32_t> offsets;
  std::vector<uint16_t> lengths;
};

std::u16string FromLittleEndian(std::string_view bytes) {
  const std::vector<char16_t> units = ReaderOf(bytes).ReadMany<char16_t>(bytes.size() / 2);
  return {units.begin(), units.end()};
}

/// FNV-1a, folded to 16 bits. The resource compiler computes the same.
uint16_t KeyHash(std::string_view key) {
  uint32_t hash = 0x811C9DC5;
  for (const unsigned char byte : key) hash = (hash ^ byte) * 0x01000193;
  return static_cast<uint16_t>(hash >> 16 ^ hash);
}

void SkipPreamble(RecordReader& reader) {
  reader.Require(reader.Bytes(kSignature.size()) == kSignature);
  reader.Field();           // The locale.
  reader.Read<uint32_t>();  // The number of entries in the dictionaries before this one.
  reader.Require(reader.Bytes(1) == "Y");
}

}  // namespace

void _t_KStringDictionary::Add(std::string_view resource) {
  RecordReader reader = ReaderOf(resource);
  SkipPreamble(reader);
  const auto count = reader.Read<uint32_t>();
  reader.Require(reader.Read<uint32_t>() == count);
  const auto bucketCount = reader.Read<uint32_t>();
  const auto keyAreaSize = reader.Read<uint32_t>();
  const auto textAreaSize = reader.Read<uint32_t>();
  const Extents keys(reader, count);
  const Extents texts(reader, count);
  const std::string_view keyArea = reader.Bytes(keyAreaSize);
  const std::string_view textArea = reader.Bytes(textAreaSize);

  const auto hashes = reader.ReadMany<uint16_t>(bucketCount);
  const auto bucketSizes = reader.ReadMany<uint32_t>(bucketCount);
  for (size_t bucket = 0; bucket < bucketCount; ++bucket) {
    for (const uint32_t index : reader.ReadMany<uint32_t>(bucketSizes[bucket])) {
      items_.emplace(hashes[bucket],
                     Item{std::string(keys.Of(index, keyArea)), FromLittleEndian(texts.Of(index, textArea))});
    }
  }
  reader.Require(reader.Read<uint32_t>() == 0);
}

const std::u16string* _t_KStringDictionary::Find(std::string_view key) const {
  for (auto [item, end] = items_.equal_range(KeyHash(key)); item != end; ++item) {
    if (item->second.key == key) return &item->second.text;
  }
  return nullptr;
}

namespace host {

std::string_view ResourceBytes(KSModule module, uint32_t id, const char* type) {
  BlcResource resource = BlcFindResource(module, id, type, nullptr);
  const void* bytes = BlcLoadResource(module, resource);
  return bytes != nullptr ? std::string_view(static_cast<const char*>(bytes), BlcSizeofResource(module, resource)) : "";
}

_t_KStringDictionary ReadDictionaries(KSModule module) {
  std::vector<uint32_t> ids;
  const auto collect = [](KSModule /*module*/, const char* /*type*/, uint32_t id, void* data) -> int32_t {
    static_cast<std::vector<uint32_t>*>(data)->push_back(id);
    return 1;
  };
  BlcEnumResources(module, kResourceTypeDictionary, collect, &ids);
  _t_KStringDictionary dictionary;
  for (const uint32_t id : ids) dictionary.Add(ResourceBytes(module, id, kResourceTypeDictionary));
  return dictionary;
}

}  // namespace host
