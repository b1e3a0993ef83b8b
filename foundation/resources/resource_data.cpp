#include "foundation/resources/resource_data.h"

#include <glib.h>

#include <cstring>
#include <memory>

#include "foundation/holders.h"
#include "foundation/memory/containers.h"
#include "foundation/memory/host_memory.h"
#include "foundation/platform/platform.h"
#include "foundation/text/mi_string.h"
#include "sdk/balcorn.h"

namespace {

bool HasExtension(std::string_view name, std::string_view extension) {
  return name.size() >= extension.size() &&
         miStricmp(name.substr(name.size() - extension.size()).data(), extension.data()) == 0;
}

BlcResource FindByName(const char* name) {
  if (name == nullptr) return nullptr;
  const char* type = HasExtension(name, ".png")      ? kResourceTypePNG
                     : HasExtension(name, ".bundle") ? kResourceTypeBundle
                                                     : nullptr;
  if (type == nullptr) return nullptr;
  const GString key{.str = const_cast<char*>(name), .len = std::strlen(name)};
  return BlcFindResource(mdGetLocaleDependentResourceHandle(), g_string_hash(&key), type, nullptr);
}

/// What is behind a stream of icon data.
class IconSource : public CmiAlloc {
 public:
  explicit IconSource(const char* name) : name_(name) {}

  static int32_t Read(char* buffer, int32_t count, void* source) {
    KSStm stream = static_cast<IconSource*>(source)->Loaded();
    return stream != nullptr ? KSStmRead(buffer, 1, count, stream) : 0;
  }

  static void Destroy(void* source) { delete static_cast<IconSource*>(source); }

 private:
  KSStm Loaded() {
    if (stream_ != nullptr) return stream_.get();
    uint32_t size = 0;
    data_.reset(static_cast<char*>(mdGetDataFromName(name_.c_str(), &size)));
    if (data_ != nullptr) stream_.reset(KSMemStmRdOpen(data_.get(), size));
    return stream_.get();
  }

  miString name_;
  HostBlock<char> data_;
  ScopedStm stream_;
};

constexpr KSStmHandlerRec kIconHandler{.read = &IconSource::Read, .destroy = &IconSource::Destroy};

}  // namespace

void* mdGetDataFromName(const char* name, uint32_t* size) {
  KSModule module = mdGetLocaleDependentResourceHandle();
  BlcResource resource = FindByName(name);
  const void* bytes = resource != nullptr ? BlcLoadResource(module, resource) : nullptr;
  if (bytes == nullptr) return nullptr;
  *size = BlcSizeofResource(module, resource);
  return miCopyMem(bytes, *size);
}

KSStm mdGetIconDataFromName(const char* name) {
  if (FindByName(name) == nullptr) return nullptr;
  auto source = std::make_unique<IconSource>(name);
  KSStm stream = KSHandlerStmRdOpen(&kIconHandler, source.get());
  if (stream != nullptr) static_cast<void>(source.release());
  return stream;
}

KSStm mdGetIconDataFromID(int32_t /*id*/) { return nullptr; }
