// Handles of PDF objects that outlive the saving and closing of their documents.
#pragma once

#include "sdk/mox.h"

class CMoxObjShadowData;

/// Just before its object's document is saved or closed, a shadow switches to a copy in a temporary document. An object
/// of no open PDF document is copied there at once. Shadows of one object share one record.
class CMoxObjShadow {
 public:
  CMoxObjShadow() = default;
  explicit CMoxObjShadow(MoxObj object);
  CMoxObjShadow(const CMoxObjShadow& other);
  CMoxObjShadow(CMoxObjShadow&& other) noexcept;
  ~CMoxObjShadow();

  CMoxObjShadow& operator=(CMoxObjShadow other) noexcept;
  CMoxObjShadow& operator=(MoxObj object) { return *this = CMoxObjShadow(object); }

  /// The null object for an empty shadow. A copy dies with its last shadow.
  MoxObj getMoxObj() const;
  /// Whether the object lives in the temporary document.
  bool isCopy() const;

  /// The temporary document, which stays open until the matching release.
  static MoxDoc acquireTempMoxDoc();
  static void releaseTempMoxDoc();

 private:
  CMoxObjShadowData* data_ = nullptr;
};

struct MoxObjLess {
  bool operator()(MoxObj a, MoxObj b) const { return MoxObjCmp(a, b) < 0; }
};
