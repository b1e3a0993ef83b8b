#include "foundation/values/mox_obj_shadow.h"

#include <memory>
#include <utility>

#include "foundation/callback.h"
#include "foundation/errors/guard.h"
#include "foundation/memory/containers.h"
#include "sdk/kest_support.h"
#include "sdk/kest_view.h"
#include "sdk/pd_model.h"

namespace {

using Records = miMultimap<MoxObj, std::unique_ptr<CMoxObjShadowData>, MoxObjLess>;

}  // namespace

/// What the shadows of one object share.
class CMoxObjShadowData : public CmiAlloc {
 public:
  void acquire() { ++references; }
  /// The last release destroys the record.
  void release() noexcept;

  MoxObj object() const { return entry->first; }

  Records::iterator entry;
  /// Whether the object is the record's own, in the temporary document.
  bool isCopy = false;
  int32_t references = 0;
};

namespace {

constexpr uint32_t kIdlePeriod = 60;
/// The file mode under which a document's objects are copied out of it.
constexpr KSFileMode kCopyingMode = 4096;

/// Keeps the records and the temporary document. It exists while there is a use for either.
class CMoxObjShadowDataFactory : public CmiAlloc {
 public:
  /// Lets `use` work with the factory, which is made for it if need be.
  template <typename Use>
  static auto With(Use use) {
    if (instance_ == nullptr) instance_ = new CMoxObjShadowDataFactory();
    struct EndIfUnused {
      ~EndIfUnused() {
        if (instance_->records_.empty() && instance_->tempDocUses_ == 0) delete std::exchange(instance_, nullptr);
      }
    } const atExit;
    instance_->Listen();
    return use(*instance_);
  }

  CMoxObjShadowDataFactory(const CMoxObjShadowDataFactory&) = delete;
  CMoxObjShadowDataFactory& operator=(const CMoxObjShadowDataFactory&) = delete;

  CMoxObjShadowData* fromMoxObj(MoxObj object) {
    if (const auto known = records_.find(object); known != records_.end()) return known->second.get();
    auto record = std::make_unique<CMoxObjShadowData>();
    CMoxObjShadowData& data = *record;
    data.entry = records_.emplace(object, std::move(record));
    // Even a part of another record's copy is copied, so that each record can destroy its own.
    if (MoxObjGetType(object) != MoxType::kNull && DocumentOf(object) == nullptr) {
      if (const KSErrorCode error = miTry([&] { SwitchToCopy(data); })) {
        records_.erase(data.entry);
        miRaise(error);
      }
    }
    return &data;
  }

  void dying(CMoxObjShadowData& data) {
    const MoxObj object = data.object();
    const bool isCopy = data.isCopy;
    records_.erase(data.entry);
    if (!isCopy) return;
    releaseMoxDoc();
    MoxObjDestroy(object);
  }

  MoxDoc acquireMoxDoc() {
    MoxDoc doc = TempDoc();
    ++tempDocUses_;
    return doc;
  }

  void releaseMoxDoc() {
    if (tempDocUses_ > 0) --tempDocUses_;
  }

 private:
  CMoxObjShadowDataFactory() = default;

  ~CMoxObjShadowDataFactory() {
    for (const auto& notification : {kDocWillClose, kDocWillSave}) {
      miIgnoreErrors(
          [&] { KVAppUnregisterNotification(notification.number, gExtensionID, miUntyped(rescue_.get()), this); });
    }
    miIgnoreErrors([&] { KVAppUnregisterIdleProc(idle_.get(), this); });
    OnIdle(this);
  }

  /// Apart from the constructor, so that the destructor undoes whatever part of it succeeded.
  void Listen() {
    if (std::exchange(listening_, true)) return;
    for (const auto& notification : {kDocWillClose, kDocWillSave}) {
      KVAppRegisterNotification(notification.number, gExtensionID, miUntyped(rescue_.get()), this);
    }
    KVAppRegisterIdleProc(idle_.get(), this, kIdlePeriod);
  }

  static PDDoc DocumentOf(MoxObj object) {
    PDDoc doc = nullptr;
    miTry([&] {
      if (MoxDoc owner = MoxObjGetDoc(object)) doc = PDDocFromMoxDoc(owner);
    });
    return doc;
  }

  MoxDoc TempDoc() {
    if (tempDoc_ == nullptr) tempDoc_ = MoxDocCreate(0);
    return tempDoc_;
  }

  void SwitchToCopy(CMoxObjShadowData& data) {
    const MoxObj copy = MoxObjCopy(data.object(), TempDoc(), true);
    acquireMoxDoc();
    auto node = records_.extract(data.entry);
    node.key() = copy;
    data.entry = records_.insert(std::move(node));
    data.isCopy = true;
  }

  void RescueObjectsOf(PDDoc doc) {
    for (auto next = records_.begin(); next != records_.end();) {
      CMoxObjShadowData& data = *(next++)->second;
      if (!data.isCopy && DocumentOf(data.object()) == doc) miTry([&] { SwitchToCopy(data); });
    }
  }

  static void OnDocumentAtRisk(PDDoc doc, void* factory) {
    miIgnoreErrors([&] {
      KSFile file = PDDocGetFile(doc);
      const KSFileMode mode = file != nullptr ? KSFileSetMode(file, kCopyingMode, kCopyingMode) : 0;
      static_cast<CMoxObjShadowDataFactory*>(factory)->RescueObjectsOf(doc);
      if (file != nullptr) KSFileSetMode(file, mode, kCopyingMode);
    });
  }

  static void OnIdle(void* factory) {
    auto& self = *static_cast<CMoxObjShadowDataFactory*>(factory);
    if (self.tempDoc_ == nullptr || self.tempDocUses_ > 0) return;
    miIgnoreErrors([&] { MoxDocClose(std::exchange(self.tempDoc_, nullptr)); });
  }

  static inline CMoxObjShadowDataFactory* instance_ = nullptr;

  Records records_;
  MoxDoc tempDoc_ = nullptr;
  /// The copies in the temporary document, and those who have acquired it.
  int32_t tempDocUses_ = 0;
  bool listening_ = false;
  CallBackProc<decltype(kDocWillClose)::Procedure> rescue_{&OnDocumentAtRisk};
  CallBackProc<KVIdleProc> idle_{&OnIdle};
};

using Factory = CMoxObjShadowDataFactory;

}  // namespace

void CMoxObjShadowData::release() noexcept {
  if (--references == 0) miIgnoreErrors([this] { Factory::With([this](Factory& factory) { factory.dying(*this); }); });
}

CMoxObjShadow::CMoxObjShadow(MoxObj object)
    : data_(Factory::With([&](Factory& factory) { return factory.fromMoxObj(object); })) {
  data_->acquire();
}

CMoxObjShadow::CMoxObjShadow(const CMoxObjShadow& other) : data_(other.data_) {
  if (data_ != nullptr) data_->acquire();
}

CMoxObjShadow::CMoxObjShadow(CMoxObjShadow&& other) noexcept : data_(std::exchange(other.data_, nullptr)) {}

CMoxObjShadow::~CMoxObjShadow() {
  if (data_ != nullptr) data_->release();
}

CMoxObjShadow& CMoxObjShadow::operator=(CMoxObjShadow other) noexcept {
  std::swap(data_, other.data_);
  return *this;
}

MoxObj CMoxObjShadow::getMoxObj() const { return data_ != nullptr ? data_->object() : MoxNewNull(); }

bool CMoxObjShadow::isCopy() const { return data_ != nullptr && data_->isCopy; }

MoxDoc CMoxObjShadow::acquireTempMoxDoc() {
  return Factory::With([](Factory& factory) { return factory.acquireMoxDoc(); });
}

void CMoxObjShadow::releaseTempMoxDoc() {
  Factory::With([](Factory& factory) { factory.releaseMoxDoc(); });
}
