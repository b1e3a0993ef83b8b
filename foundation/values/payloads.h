// The holders that let a dynamic value copy and release each of its kinds like a plain value.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "sdk/pd_model.h"

/// A `T` on the heap that is copied with its holder.
template <typename T>
struct Boxed : std::unique_ptr<T> {
  explicit Boxed(T value = {}) : std::unique_ptr<T>(new T(std::move(value))) {}
  Boxed(const Boxed& other) : Boxed(*other) {}
  Boxed(Boxed&&) noexcept = default;
  Boxed& operator=(const Boxed& other) { return *this = Boxed(other); }
  Boxed& operator=(Boxed&&) noexcept = default;
  ~Boxed() = default;
};

/// One reference to a page, or none.
struct PageReference {
  /// Takes over a reference.
  explicit PageReference(PDPage acquired = nullptr) : page(acquired) {}
  PageReference(const PageReference& other) : PageReference(To(other.page)) {}
  PageReference(PageReference&& other) noexcept : page(std::exchange(other.page, nullptr)) {}
  PageReference& operator=(PageReference other) noexcept;
  ~PageReference();

  /// Adds a reference.
  static PageReference To(PDPage page);

  PDPage page;
};

/// A stream, which may be null. A copy never owns it, so it is closed at most once.
struct CKSStmThing {
  explicit CKSStmThing(KSStm held = nullptr, bool owned = false) : stream(held), own(owned) {}
  CKSStmThing(const CKSStmThing& other) : CKSStmThing(other.stream) {}
  CKSStmThing(CKSStmThing&& other) noexcept : stream(other.stream), own(std::exchange(other.own, false)) {}
  CKSStmThing& operator=(CKSStmThing other) noexcept;
  ~CKSStmThing();

  KSStm stream;
  bool own;
};

/// The base of holders that count their references, from 1.
class CVoidStarRefCnt {
 public:
  CVoidStarRefCnt(const CVoidStarRefCnt&) = delete;
  CVoidStarRefCnt& operator=(const CVoidStarRefCnt&) = delete;

  void acquire() { ++count_; }
  /// The last release destroys the holder.
  void release() {
    if (--count_ == 0) delete this;
  }

 protected:
  CVoidStarRefCnt() = default;
  virtual ~CVoidStarRefCnt() = default;

 private:
  int32_t count_ = 1;
};

/// Owns the host's clipboard data, which may be null.
class CPDActionClipboardData : public CVoidStarRefCnt {
 public:
  explicit CPDActionClipboardData(PDActionClipboardData owned) : data(owned) {}

  PDActionClipboardData data;

 private:
  ~CPDActionClipboardData() override;
};

/// One reference to clipboard data.
struct ClipboardReference {
  explicit ClipboardReference(PDActionClipboardData data = nullptr) : holder(new CPDActionClipboardData(data)) {}
  ClipboardReference(const ClipboardReference& other) noexcept : holder(other.holder) { holder->acquire(); }
  ClipboardReference& operator=(ClipboardReference other) noexcept;
  ~ClipboardReference() { holder->release(); }

  bool operator==(const ClipboardReference&) const = default;

  CPDActionClipboardData* holder;
};
