// The dynamic value: one of 27 kinds, which turns itself into whichever kind it is asked for.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <span>
#include <variant>
#include <vector>

#include "foundation/geometry/fp_geometry.h"
#include "foundation/lazy_atom.h"
#include "foundation/text/cestr.h"
#include "foundation/text/ks_text.h"
#include "foundation/values/mox_obj_shadow.h"
#include "foundation/values/payloads.h"

/// A conversion happens in place and never fails for its content: what cannot be made from it gives the kind's default.
/// A reference that a member returns lasts until the value is converted, assigned or destroyed.
class CAgg {
 public:
  enum CAggType : uint8_t {
    kVoid,
    kMoxObj,
    kMoxDoc,
    kPDAnnot,
    kPDPage,
    kPDDoc,
    kCKSText,
    kEStr,
    kKSAtom,
    kKSInt32,
    kKSBool,
    kDouble,
    kPDColorValueRec,
    kKSTimeRec,
    kFixedRect,
    kFixedPoint,
    kFixedQuad,
    kFixedMatrix,
    kCMoxObjShadow,
    kMap,
    kKSAtomMap,
    kVector,
    kKSStm,
    kPDActionClipboardData,
    kKVIcon,
    kPDTextSelectRangeRec,
    kCFPRect,
  };
  static constexpr size_t kKindCount = kCFPRect + 1;

  /// A set of kinds.
  class Kinds {
   public:
    constexpr Kinds(CAggType kind) : bits_(uint32_t{1} << kind) {}
    constexpr Kinds(std::initializer_list<CAggType> kinds) {
      for (const CAggType kind : kinds) bits_ |= Kinds(kind).bits_;
    }
    Kinds(const std::vector<CAggType>& kinds);
    Kinds(const bool (&isMember)[kKindCount]);

    constexpr bool HasAnyOf(Kinds other) const { return (bits_ & other.bits_) != 0; }
    constexpr Kinds operator~() const { return Kinds(~bits_ & ((uint32_t{1} << kKindCount) - 1)); }
    constexpr Kinds operator&(Kinds other) const { return Kinds(bits_ & other.bits_); }

   private:
    constexpr explicit Kinds(uint32_t bits) : bits_(bits) {}

    uint32_t bits_ = 0;
  };

  using Map = std::map<CEStr, CAgg, CEStrLessNumbersFirst>;
  using AtomMap = std::map<KSAtom, CAgg>;
  using Vector = std::vector<CAgg>;

  /// Its index is the kind.
  using Payload = std::variant<std::monostate, MoxObj, MoxDoc, PDAnnot, PageReference, PDDoc, CKSText, CEStr, KSAtom,
                               int32_t, bool, double, PDColorValueRec, KSTimeRec, KSFixedRect, KSFixedPoint,
                               KSFixedQuad, KSFixedMatrix, CMoxObjShadow, Boxed<Map>, Boxed<AtomMap>, Boxed<Vector>,
                               CKSStmThing, ClipboardReference, void*, PDTextSelectRangeRec, CFPRect>;

  // Annotations, booleans and containers are made by conversion, as in `CAgg().toMap()`.

  CAgg();
  CAgg(MoxObj object);
  CAgg(MoxDoc doc);
  /// Adds a reference to the page.
  CAgg(PDPage page);
  CAgg(PDDoc doc);
  CAgg(int32_t number);
  CAgg(double number);
  CAgg(const PDColorValueRec& color);
  CAgg(const KSTimeRec& time);
  CAgg(const KSFixedPoint& point);
  CAgg(const KSFixedRect& rect);
  CAgg(const KSFixedQuad& quad);
  CAgg(const KSFixedMatrix& matrix);
  CAgg(const PDTextSelectRangeRec& range);
  CAgg(const CFPRect& rect);
  /// Copies the string.
  CAgg(ConstEStr string);
  CAgg(CEStr string);
  CAgg(const CLazyAtom& atom);
  CAgg(const CKSText& text);
  CAgg(const CMoxObjShadow& shadow);
  CAgg(KSStm stream, bool own);
  /// Takes over the data.
  CAgg(PDActionClipboardData data);
  /// An icon, which stays its owner's. Only `void*` is one; a pointer to one of the records above stands for the
  /// record.
  template <typename T>
  explicit CAgg(T* pointer) : CAgg(FromPointer(pointer)) {}

  CAgg(const CAgg& other);
  CAgg(CAgg&& other) noexcept;
  /// `other` may be a part of this value.
  CAgg& operator=(CAgg other) noexcept;
  ~CAgg();

  CAggType getType() const { return static_cast<CAggType>(payload_.index()); }
  /// True for a map without entries, but never for a vector.
  bool isCollectionTypeEmpty() const;
  /// Values of different kinds are never equal.
  bool operator==(const CAgg& other) const;

  // Conversion

  /// Becomes one of `accepted`, chosen by this kind's own order of preference; void when none can be made. PDF objects
  /// are made in, or copied into, `doc`; without one, none are made.
  void convert(Kinds accepted, MoxDoc doc = nullptr);
  /// Becomes any kind but these.
  void convertAway(Kinds refused) { convert(~refused); }
  /// Turns PDF objects into shadows and streams into strings, at any depth.
  void makeIndependent();

  MoxObj& toMoxObj(MoxDoc doc) { return To<kMoxObj>(doc); }
  MoxDoc& toMoxDoc() { return To<kMoxDoc>(); }
  PDAnnot& toPDAnnot() { return To<kPDAnnot>(); }
  PDPage& toPDPage() { return To<kPDPage>().page; }
  PDDoc& toPDDoc() { return To<kPDDoc>(); }
  CKSText& toCKSText() { return To<kCKSText>(); }
  CEStr& toEStr() { return To<kEStr>(); }
  KSAtom& toKSAtom() { return To<kKSAtom>(); }
  int32_t& toKSInt32() { return To<kKSInt32>(); }
  bool& toKSBool() { return To<kKSBool>(); }
  double& todouble() { return To<kDouble>(); }
  PDColorValueRec& toPDColorValueRec() { return To<kPDColorValueRec>(); }
  KSTimeRec& toKSTimeRec() { return To<kKSTimeRec>(); }
  KSFixedRect& toFixedRect() { return To<kFixedRect>(); }
  KSFixedPoint& toFixedPoint() { return To<kFixedPoint>(); }
  KSFixedQuad& toFixedQuad() { return To<kFixedQuad>(); }
  KSFixedMatrix& toFixedMatrix() { return To<kFixedMatrix>(); }
  CMoxObjShadow& toCMoxObjShadow(MoxDoc doc) { return To<kCMoxObjShadow>(doc); }
  CMoxObjShadow* toCMoxObjShadowPtr(MoxDoc doc) { return &toCMoxObjShadow(doc); }
  Map& toMap() { return *toMapPtr(); }
  Map* toMapPtr() { return To<kMap>().get(); }
  AtomMap& toKSAtomMap() { return *toKSAtomMapPtr(); }
  AtomMap* toKSAtomMapPtr() { return To<kKSAtomMap>().get(); }
  Vector& toVector() { return *toVectorPtr(); }
  Vector* toVectorPtr() { return To<kVector>().get(); }
  KSStm& toKSStm() { return To<kKSStm>().stream; }
  /// Also says whether the value is to close the stream.
  KSStm& toKSStm(bool own);
  /// With `keep`, the data gets one more reference, and so outlives the value.
  PDActionClipboardData& toPDActionClipboardData(bool keep);
  void*& toKVIcon() { return To<kKVIcon>(); }
  PDTextSelectRangeRec& toPDTextSelectRangeRec() { return To<kPDTextSelectRangeRec>(); }
  CFPRect& toCFPRect() { return To<kCFPRect>(); }

  /// These convert the elements as well.
  Map& toMapOf(Kinds kinds);
  AtomMap& toKSAtomMapOf(Kinds kinds);
  Vector& toVectorOf(Kinds kinds);

  // Elements. One that is absent is added, void.

  /// Fails with `kErrBadParameter` for an index that is negative or absurdly far beyond the end.
  CAgg& operator[](int32_t index);
  /// A value that is no map of either kind becomes one with this kind of key.
  CAgg& operator[](const CEStr& key);
  CAgg& operator[](const char* key) { return (*this)[CEStr(key, kESEPDText)]; }
  CAgg& operator[](ConstEStr key) { return (*this)[CEStrTemp(key)]; }
  CAgg& operator[](KSAtom key);
  CAgg& operator[](const CLazyAtom& key) { return (*this)[KSAtom{key}]; }

  /// These never convert.
  bool has(const char* key) const { return Find(CEStr(key, kESEPDText)) != nullptr; }
  bool has(ConstEStr key) const { return Find(CEStr(key, kESEPDText)) != nullptr; }
  bool has(KSAtom key) const { return Find(key) != nullptr; }
  bool hasSameValue(KSAtom key, const CAgg& value) const;
  bool hasSameAtomValue(KSAtom key, KSAtom value) const { return hasSameValue(key, CAgg(Payload(value))); }

  void remove(const CEStr& key) { toMap().erase(key); }
  void remove(KSAtom key) { toKSAtomMap().erase(key); }

  // Maps as sets. This value becomes a map of the other's kind; another value that is no map becomes one.

  /// Keeps the entries that `other` has too, with equal values.
  void intersect(const Map& other);
  void intersect(const AtomMap& other);
  void intersect(CAgg& other);
  /// Drops those entries. With `deep`, nested maps of one kind are thinned out rather than compared.
  void difference(const Map& other, bool deep);
  void difference(const AtomMap& other, bool deep);
  void difference(CAgg& other, bool deep);
  /// Adds or overwrites the entries of `other`. With `deep`, nested maps of one kind are combined.
  void combine(const Map& other, bool deep);
  void combine(const AtomMap& other, bool deep);
  void combine(CAgg& other, bool deep);

  // Between a map and a flat vector of alternating keys and values

  Vector& map2VectorPERLStyle();
  Map& vector2MapPERLStyle();
  AtomMap& vector2KSAtomMapPERLStyle();

  /// Makes one vector of the vectors or PDF arrays in this one.
  Vector& joinVector();
  /// Cuts the vector into vectors of `partSize` elements. Fails with `kErrBadParameter` for a size below 1.
  Vector& splitVector(int32_t partSize);
  Vector& splitVectorMoxArray(int32_t partSize) { return splitVector(partSize); }

 private:
  explicit CAgg(Payload payload);

  static Payload FromPointer(void* icon) { return icon; }
  static Payload FromPointer(EStr string) { return CEStr(string); }
  template <typename Record>
  static Payload FromPointer(Record* record) {
    return *record;
  }

  template <CAggType Kind>
  std::variant_alternative_t<Kind, Payload>& To(MoxDoc doc = nullptr) {
    convert(Kind, doc);
    return std::get<Kind>(payload_);
  }

  template <typename Visit>
  void ForEachElement(Visit visit);
  void Anchor(const CMoxObjShadow& anchor);

  const CAgg* Find(const CEStr& key) const;
  const CAgg* Find(KSAtom key) const;

  template <typename AnyMap>
  static void Subtract(AnyMap& map, const AnyMap& other, bool deep);
  template <typename AnyMap>
  static void Merge(AnyMap& map, const AnyMap& other, bool deep);
  /// Calls `visit` with both maps, if `a` and `b` are maps of one kind.
  template <typename Visit>
  static bool VisitMaps(CAgg& a, const CAgg& b, Visit visit);

  /// Keeps the temporary document's object alive that the payload is a plain handle into.
  CMoxObjShadow anchor_;
  Payload payload_;
};
