// Each kind has a table of rules, in its order of preference. The first rule that leads to an accepted kind is taken.
// It may get there through another kind, whose table then goes on; when it gives void, the defaults apply.
#include "foundation/values/conversions.h"

#include <algorithm>
#include <array>
#include <concepts>
#include <span>
#include <string>

#include "foundation/atoms.h"
#include "foundation/platform/locale_text.h"
#include "foundation/text/mi_string.h"
#include "foundation/time/dates.h"
#include "foundation/util/rounding.h"
#include "foundation/values/conversion_steps.h"
#include "foundation/values/keys.h"

namespace {

using enum CAgg::CAggType;
using Kinds = CAgg::Kinds;
using Payload = CAgg::Payload;
using Map = Boxed<CAgg::Map>;
using AtomMap = Boxed<CAgg::AtomMap>;
using Vector = Boxed<CAgg::Vector>;

constexpr Kinds kObject{kMoxObj, kCMoxObjShadow};
constexpr Kinds kAnything = ~Kinds(kVoid);

struct Rule {
  Kinds leadsTo;
  Payload (*step)(Payload& source, MoxDoc doc);
};

/// The rule that applies `Step` to a `Source`. A step that also takes the document gives void without one.
template <typename Source, auto Step>
constexpr Rule To(Kinds leadsTo) {
  return {leadsTo, [](Payload& payload, [[maybe_unused]] MoxDoc doc) -> Payload {
            auto& source = std::get<Source>(payload);
            if constexpr (std::invocable<decltype(Step), Source&>) {
              return Step(source);
            } else {
              return doc != nullptr ? Payload(Step(source, doc)) : Payload();
            }
          }};
}

/// The same, for a lambda without captures.
template <typename Source, typename Step>
constexpr Rule To(Kinds leadsTo, Step /*step*/) {
  return To<Source, Step{}>(leadsTo);
}

constexpr auto IsSet = [](const void* handle) { return handle != nullptr; };

KSTimeRec TimeAt(int32_t seconds) {
  KSTimeRec time;
  miTimeGetTime(&time, seconds);
  return time;
}

// The defaults, in the order in which they are tried

template <typename T>
constexpr Rule Default(CAgg::CAggType kind) {
  return {kind, [](Payload&, MoxDoc) -> Payload { return T(); }};
}

constexpr Rule convertvoid[] = {
    To<std::monostate>(kMoxObj, [](auto) { return MoxNewNull(); }),
    Default<CMoxObjShadow>(kCMoxObjShadow),
    Default<MoxDoc>(kMoxDoc),
    Default<PDAnnot>(kPDAnnot),
    Default<PageReference>(kPDPage),
    Default<PDDoc>(kPDDoc),
    Default<CKSStmThing>(kKSStm),
    Default<CKSText>(kCKSText),
    Default<CEStr>(kEStr),
    Default<int32_t>(kKSInt32),
    To<std::monostate>(kKSAtom, [](auto) { return kNoAtom; }),
    Default<bool>(kKSBool),
    Default<double>(kDouble),
    Default<PDColorValueRec>(kPDColorValueRec),
    To<std::monostate>(kKSTimeRec, [](auto) { return TimeAt(0); }),
    Default<KSFixedPoint>(kFixedPoint),
    Default<KSFixedRect>(kFixedRect),
    Default<CFPRect>(kCFPRect),
    Default<KSFixedQuad>(kFixedQuad),
    To<std::monostate>(kFixedMatrix, [](auto) { return kFixedIdentity; }),
    Default<AtomMap>(kKSAtomMap),
    Default<Map>(kMap),
    Default<Vector>(kVector),
    Default<ClipboardReference>(kPDActionClipboardData),
    Default<void*>(kKVIcon),
    Default<PDTextSelectRangeRec>(kPDTextSelectRangeRec),
};

// The host's objects

CEStr ObjectToString(MoxObj object) { return CEStr::Adopt(EStrNewFromMoxObjImpl(object)); }

Payload ObjectToBool(MoxObj object) {
  return MoxObjGetType(object) == MoxType::kBoolean ? Payload(MoxBooleanValue(object) != 0) : Payload();
}

Payload ObjectToAtom(MoxObj object) {
  return MoxObjGetType(object) == MoxType::kName ? Payload(MoxNameValue(object)) : Payload();
}

constexpr Rule convertMoxObj[] = {
    To<MoxObj>(kCMoxObjShadow, [](MoxObj object) { return CMoxObjShadow(object); }),
    To<MoxObj>(kPDAnnot, [](MoxObj object) { return PDAnnotFromMoxObj(object); }),
    To<MoxObj, ObjectToPage>(kPDPage),
    To<MoxObj, ObjectToString>(kCKSText),
    To<MoxObj, ObjectToString>(kEStr),
    To<MoxObj, ObjectToInteger>(kKSInt32),
    To<MoxObj, ObjectToBool>(kKSBool),
    To<MoxObj, ObjectToDouble>(kDouble),
    To<MoxObj, ObjectToColor>(kPDColorValueRec),
    To<MoxObj, ObjectToString>(kKSTimeRec),
    To<MoxObj, ObjectToVector>({kFixedPoint, kFixedRect, kCFPRect, kFixedMatrix}),
    To<MoxObj, ObjectToAtomMap>(kKSAtomMap),
    To<MoxObj, ObjectToMap>(kMap),
    To<MoxObj, ObjectToVector>(kVector),
    To<MoxObj, ObjectToDocument>(kPDDoc),
    To<MoxObj>(kMoxDoc, [](MoxObj object) { return MoxObjGetDoc(object); }),
    To<MoxObj, ObjectToRange>(kPDTextSelectRangeRec),
    To<MoxObj, ObjectToAtom>(kKSAtom),
};

MoxObj CopiedIf(bool copy, MoxObj object, MoxDoc doc) { return copy ? MoxObjCopy(object, doc, true) : object; }

constexpr Rule convertCMoxObjShadow[] = {
    {kAnything,
     [](Payload& shadow, MoxDoc doc) -> Payload {
       const MoxObj object = std::get<CMoxObjShadow>(shadow).getMoxObj();
       return CopiedIf(NeedsCopyFor(object, doc), object, doc);
     }},
};

constexpr Rule convertMoxDoc[] = {
    To<MoxDoc>(kPDDoc, [](MoxDoc doc) { return doc != nullptr ? PDDocFromMoxDoc(doc) : nullptr; }),
    To<MoxDoc>(kKSBool, IsSet),
};

constexpr Rule convertPDDoc[] = {
    To<PDDoc>(kMoxDoc, [](PDDoc doc) { return doc != nullptr ? PDDocGetMoxDoc(doc) : nullptr; }),
    To<PDDoc>(kKSBool, IsSet),
};

MoxObj ObjectOf(PDAnnot annot) { return PDAnnotGetMoxObj(annot); }

MoxObj ObjectOf(const PageReference& held) { return held.page != nullptr ? PDPageGetMoxObj(held.page) : MoxNewNull(); }

template <typename Source>
constexpr Rule kToOwnObject{kObject, [](Payload& source, MoxDoc doc) -> Payload {
                              return CopiedIf(doc != nullptr, ObjectOf(std::get<Source>(source)), doc);
                            }};

constexpr Rule convertPDAnnot[] = {
    kToOwnObject<PDAnnot>,
    To<PDAnnot>(kPDPage, [](PDAnnot annot) { return ObjectToPage(MoxDictGet(ObjectOf(annot), Page_K)); }),
    To<PDAnnot>(kMoxDoc, [](PDAnnot annot) { return ObjectOf(annot); }),
    To<PDAnnot>(kPDDoc, [](PDAnnot annot) { return ObjectOf(annot); }),
    To<PDAnnot>(kKSBool, [](PDAnnot annot) { return PDAnnotIsValid(annot) != 0; }),
};

constexpr Rule convertPDPage[] = {
    kToOwnObject<PageReference>,
    To<PageReference>(kKSInt32, [](auto& held) { return held.page != nullptr ? PDPageGetNumber(held.page) : -1; }),
    To<PageReference>({kPDDoc, kMoxDoc}, [](auto& held) { return ObjectOf(held); }),
    To<PageReference>(kKSBool, [](auto& held) { return IsSet(held.page); }),
};

constexpr Rule convertKSStm[] = {To<CKSStmThing>(kAnything, [](auto& held) { return StreamToString(held.stream); })};

constexpr Rule convertKVIcon[] = {To<void*>(kKSBool, IsSet)};

// Texts and scalars

CEStr TextToString(const CKSText& text) { return CEStr::Adopt(EStrNewFromKSText(text.get())); }

constexpr Rule convertCKSText[] = {
    To<CKSText, TextToString>({kEStr, kMoxObj, kCMoxObjShadow, kKSInt32, kKSBool, kKSAtom, kDouble, kKSTimeRec}),
};

CKSText StringToText(const CEStr& string) { return CKSTextEnclose(KSTextFromEStr(string.get())); }

MoxObj StringToObject(const CEStr& string, MoxDoc doc) {
  const CEStr text(string, kESEPDText);
  return MoxNewString(doc, false, text, text.len());
}

bool StringToBool(const CEStr& string) {
  const CEStr word(string, kESEPlatform);
  return miStricmp(word, "1") == 0 || miStricmp(word, "true") == 0;
}

KSTimeRec StringToTime(const CEStr& string) {
  KSTimeRec time;
  miTimeStringToTimeRec(CEStr(string, kESEPDFDoc), &time);
  return time;
}

constexpr Rule convertEStr[] = {
    To<CEStr, StringToText>(kCKSText),
    To<CEStr, StringToObject>(kObject),
    To<CEStr>(kKSInt32, [](const CEStr& string) { return miAtoi(CEStr(string, kESEPlatform)); }),
    To<CEStr, StringToBool>(kKSBool),
    To<CEStr>(kKSAtom, [](const CEStr& string) { return KSAtomFromString(CEStr(string, kESEPDFDoc)); }),
    To<CEStr>(kDouble, [](const CEStr& string) { return mdAtof(CEStr(string, kESEPlatform)); }),
    To<CEStr, StringToTime>(kKSTimeRec),
};

CEStr AtomToString(KSAtom atom) { return TextKey(atom); }

CEStr IntegerToString(int32_t number) { return {std::to_string(number).c_str(), kESEPlatform}; }

CEStr BoolToString(bool flag) { return {flag ? "true" : "false", kESEPlatform}; }

constexpr Rule convertKSAtom[] = {
    To<KSAtom, AtomToString>(kCKSText),
    To<KSAtom, AtomToString>(kEStr),
    To<KSAtom>(kObject, [](KSAtom atom, MoxDoc doc) { return MoxNewName(doc, false, atom); }),
    To<KSAtom>(kKSInt32, [](KSAtom atom) { return IndexKey(atom); }),
    To<KSAtom>(kKSBool, [](KSAtom atom) { return atom != kNoAtom; }),
};

constexpr Rule convertKSInt32[] = {
    To<int32_t>(kDouble, [](int32_t number) { return static_cast<double>(number); }),
    To<int32_t, IntegerToString>(kCKSText),
    To<int32_t, IntegerToString>(kEStr),
    To<int32_t>(kObject, [](int32_t number, MoxDoc doc) { return MoxNewInteger(doc, false, number); }),
    To<int32_t>(kKSBool, [](int32_t number) { return number != 0; }),
    To<int32_t, TimeAt>(kKSTimeRec),
};

constexpr Rule convertKSBool[] = {
    To<bool, BoolToString>(kCKSText),
    To<bool, BoolToString>(kEStr),
    To<bool>(kKSInt32, [](bool flag) { return flag ? 1 : 0; }),
    To<bool>(kDouble, [](bool flag) { return flag ? 1.0 : 0.0; }),
    To<bool>(kObject, [](bool flag, MoxDoc doc) { return MoxNewBoolean(doc, false, flag); }),
};

constexpr Rule convertdouble[] = {
    To<double, DoubleToString>(kCKSText),
    To<double, DoubleToString>(kEStr),
    To<double, TruncateToInt32>(kKSInt32),
    To<double>(kKSBool, [](double number) { return number != 0; }),
    To<double, TruncateToInt32>(kKSTimeRec),
    To<double>(kObject, [](double number, MoxDoc doc) { return MoxNewFixed(doc, false, FloatToFixed(number)); }),
};

CEStr TimeToString(const KSTimeRec& time) {
  EStr string = EStrNewFromTimeRec(&time, TimeStyle::kPDFDate);
  return string != nullptr ? CEStr::Adopt(string) : CEStr();
}

constexpr Rule convertKSTimeRec[] = {
    To<KSTimeRec, TimeToString>(kCKSText),
    To<KSTimeRec, TimeToString>(kEStr),
    To<KSTimeRec, TimeToString>(kObject),
};

// Geometry, whose numbers stand in vectors and arrays in the order that PDF gives them

auto NumbersOf(const KSFixedPoint& point) { return std::array{point.h, point.v}; }

auto NumbersOf(const KSFixedRect& rect) { return std::array{rect.left, rect.bottom, rect.right, rect.top}; }

auto NumbersOf(const KSFixedMatrix& m) { return std::array{m.a, m.b, m.c, m.d, m.h, m.v}; }

auto NumbersOf(const KSFixedQuad& q) {
  return std::array{q.topLeft.h,    q.topLeft.v,    q.topRight.h,    q.topRight.v,
                    q.bottomLeft.h, q.bottomLeft.v, q.bottomRight.h, q.bottomRight.v};
}

constexpr auto ShapeToVector = [](const auto& shape) { return FixedVector(NumbersOf(shape)); };
constexpr auto ShapeToArray = [](const auto& shape, MoxDoc doc) { return FixedArray(NumbersOf(shape), doc); };

KSFixedQuad RectToQuad(const KSFixedRect& r) {
  return {{r.left, r.top}, {r.right, r.top}, {r.left, r.bottom}, {r.right, r.bottom}};
}

KSFixedPoint RectToCenter(const KSFixedRect& rect) {
  const auto middle = [](int64_t a, int64_t b) { return static_cast<KSFixed>((a + b) / 2); };
  return {middle(rect.left, rect.right), middle(rect.top, rect.bottom)};
}

KSFixedRect QuadToRect(const KSFixedQuad& quad) {
  const auto [left, right] = std::minmax({quad.topLeft.h, quad.topRight.h, quad.bottomLeft.h, quad.bottomRight.h});
  const auto [bottom, top] = std::minmax({quad.topLeft.v, quad.topRight.v, quad.bottomLeft.v, quad.bottomRight.v});
  return {left, top, right, bottom};
}

constexpr Rule convertFixedRect[] = {
    To<KSFixedRect>(kVector, ShapeToVector),
    To<KSFixedRect>(kObject, ShapeToArray),
    To<KSFixedRect, RectToQuad>(kFixedQuad),
    To<KSFixedRect, RectToCenter>(kFixedPoint),
    To<KSFixedRect>(kCFPRect, [](const KSFixedRect& rect) { return CFPRect(rect); }),
};

constexpr Rule convertFixedPoint[] = {
    To<KSFixedPoint>(kVector, ShapeToVector),
    To<KSFixedPoint>(kObject, ShapeToArray),
    To<KSFixedPoint>({kFixedRect, kFixedQuad},
                     [](KSFixedPoint p) {
                       return KSFixedRect{p.h, p.v, p.h, p.v};
                     }),
};

constexpr Rule convertFixedQuad[] = {
    To<KSFixedQuad>(kVector, ShapeToVector),
    To<KSFixedQuad>(kObject, ShapeToArray),
    To<KSFixedQuad, QuadToRect>({kFixedRect, kFixedPoint}),
};

constexpr Rule convertFixedMatrix[] = {To<KSFixedMatrix>(kVector, ShapeToVector),
                                       To<KSFixedMatrix>(kObject, ShapeToArray)};

constexpr Rule convertCFPRect[] = {
    To<CFPRect>(kVector,
                [](const CFPRect& r) {
                  return Vector({r.left, r.bottom, r.right, r.top});
                }),
    To<CFPRect>(kObject,
                [](const CFPRect& r, MoxDoc doc) {
                  return FloatArray(std::array{r.left, r.bottom, r.right, r.top}, doc);
                }),
    To<CFPRect>(kFixedRect, [](const CFPRect& rect) { return rect.toFixedRect(); }),
};

constexpr Rule convertPDColorValueRec[] = {To<PDColorValueRec, ColorToVector>(kVector)};

Vector RangeToVector(const PDTextSelectRangeRec& range) {
  return Vector({range.start, range.startOffset, range.end, range.endOffset});
}

constexpr Rule convertPDTextSelectRangeRec[] = {
    To<PDTextSelectRangeRec, RangeToVector>({kVector, kMoxObj, kCMoxObjShadow})};

// Containers. Where two keys come to the same, the later entry stays.

template <typename Target, typename Source, typename NewKey>
Target Rekeyed(Source& source, NewKey newKey) {
  Target target;
  if constexpr (std::same_as<Source, Vector>) {
    int32_t index = 0;
    for (CAgg& element : *source) (*target)[newKey(index++)] = std::move(element);
  } else {
    for (auto& [key, value] : *source) (*target)[newKey(key)] = std::move(value);
  }
  return target;
}

constexpr auto WithTextKeys = [](auto& source) {
  return Rekeyed<Map>(source, [](const auto& key) { return TextKey(key); });
};
constexpr auto WithAtomKeys = [](auto& source) {
  return Rekeyed<AtomMap>(source, [](const auto& key) { return AtomKey(key); });
};

constexpr auto MapToVector = [](auto& map) {
  size_t size = 0;
  for (const auto& entry : *map) size = std::max(size, CheckedIndex(IndexKey(entry.first), map->size()) + 1);
  Vector elements{CAgg::Vector(size)};
  for (auto& [key, value] : *map) (*elements)[IndexKey(key)] = std::move(value);
  return elements;
};

constexpr Rule convertmap[] = {
    To<Map>(kKSAtomMap, WithAtomKeys),
    To<Map>(kVector, MapToVector),
    To<Map>(kObject, [](Map& map, MoxDoc doc) { return MapToObject(*map, doc); }),
};

constexpr Rule convertKSAtommap[] = {
    To<AtomMap>(kMap, WithTextKeys),
    To<AtomMap>(kVector, MapToVector),
    To<AtomMap>(kObject, [](AtomMap& map, MoxDoc doc) { return AtomMapToObject(*map, doc); }),
};

PDTextSelectRangeRec VectorToRange(Vector& vector) {
  CAgg::Vector& e = *vector;
  if (e.size() < 4) return {};
  return {.start = e[0].toKSInt32(),
          .end = e[2].toKSInt32(),
          .startOffset = e[1].toKSInt32(),
          .endOffset = e[3].toKSInt32()};
}

KSFixedPoint VectorToPoint(Vector& vector) {
  KSFixedPoint point;
  ReadFixed(*vector, {&point.h, &point.v});
  return point;
}

KSFixedQuad VectorToQuad(Vector& vector) {
  KSFixedQuad q;
  ReadFixed(*vector, {&q.topLeft.h, &q.topLeft.v, &q.topRight.h, &q.topRight.v, &q.bottomLeft.h, &q.bottomLeft.v,
                      &q.bottomRight.h, &q.bottomRight.v});
  return q;
}

KSFixedRect VectorToRect(Vector& vector) {
  KSFixedRect rect;
  ReadFixed(*vector, {&rect.left, &rect.bottom, &rect.right, &rect.top});
  return rect;
}

CFPRect VectorToFPRect(Vector& vector) {
  CAgg::Vector& e = *vector;
  return e.size() == 4 ? CFPRect(e[1].todouble(), e[0].todouble(), e[2].todouble(), e[3].todouble()) : CFPRect();
}

KSFixedMatrix VectorToMatrix(Vector& vector) {
  KSFixedMatrix m = kFixedIdentity;
  ReadFixed(*vector, {&m.a, &m.b, &m.c, &m.d, &m.h, &m.v});
  return m;
}

constexpr Rule convertvector[] = {
    To<Vector>(kMap, WithTextKeys),
    To<Vector>(kKSAtomMap, WithAtomKeys),
    To<Vector>(kObject, [](Vector& vector, MoxDoc doc) { return VectorToObject(*vector, doc); }),
    To<Vector>(kPDColorValueRec, [](Vector& vector) { return VectorToColor(*vector); }),
    To<Vector, VectorToRange>(kPDTextSelectRangeRec),
    To<Vector, VectorToPoint>(kFixedPoint),
    To<Vector, VectorToQuad>(kFixedQuad),
    To<Vector, VectorToRect>(kFixedRect),
    To<Vector, VectorToFPRect>(kCFPRect),
    To<Vector, VectorToMatrix>(kFixedMatrix),
};

constexpr std::span<const Rule> convertPDActionClipboardData;

/// By kind.
constexpr std::span<const Rule> kRules[CAgg::kKindCount] = {convertvoid,
                                                            convertMoxObj,
                                                            convertMoxDoc,
                                                            convertPDAnnot,
                                                            convertPDPage,
                                                            convertPDDoc,
                                                            convertCKSText,
                                                            convertEStr,
                                                            convertKSAtom,
                                                            convertKSInt32,
                                                            convertKSBool,
                                                            convertdouble,
                                                            convertPDColorValueRec,
                                                            convertKSTimeRec,
                                                            convertFixedRect,
                                                            convertFixedPoint,
                                                            convertFixedQuad,
                                                            convertFixedMatrix,
                                                            convertCMoxObjShadow,
                                                            convertmap,
                                                            convertKSAtommap,
                                                            convertvector,
                                                            convertKSStm,
                                                            convertPDActionClipboardData,
                                                            convertKVIcon,
                                                            convertPDTextSelectRangeRec,
                                                            convertCFPRect};

CAgg::CAggType KindOf(const Payload& payload) { return static_cast<CAgg::CAggType>(payload.index()); }

/// Takes one step towards `wanted`, and returns those of them that the step was made for.
Kinds Step(Payload& payload, Kinds wanted, MoxDoc doc) {
  const std::span<const Rule> rules = kRules[KindOf(payload)];
  const auto rule =
      std::ranges::find_if(rules, [&](const Rule& candidate) { return wanted.HasAnyOf(candidate.leadsTo); });
  payload = rule != rules.end() ? rule->step(payload, doc) : Payload();
  return rule != rules.end() ? wanted & rule->leadsTo : wanted;
}

/// An object or a shadow of an accepted kind may still be in the wrong document.
void MoveIntoDocument(Payload& payload, MoxDoc doc) {
  if (auto* object = std::get_if<MoxObj>(&payload)) *object = CopiedIf(NeedsCopyFor(*object, doc), *object, doc);
  const auto* shadow = std::get_if<CMoxObjShadow>(&payload);
  if (shadow != nullptr && NeedsCopyFor(shadow->getMoxObj(), doc)) Step(payload, kAnything, doc);
}

}  // namespace

void ConvertPayload(Payload& payload, Kinds accepted, MoxDoc doc) {
  if (accepted.HasAnyOf(KindOf(payload))) MoveIntoDocument(payload, doc);
  Kinds wanted = accepted;
  while (KindOf(payload) != kVoid && !wanted.HasAnyOf(KindOf(payload))) wanted = Step(payload, wanted, doc);
  if (KindOf(payload) == kVoid) Step(payload, accepted, doc);
}
