#include "foundation/values/conversion_steps.h"

#include <algorithm>
#include <array>

#include "foundation/callback.h"
#include "foundation/errors/guard.h"
#include "foundation/platform/locale_text.h"
#include "foundation/policy/ruvelo/errors.h"
#include "foundation/text/mi_string.h"
#include "foundation/text/mox_bytes.h"
#include "foundation/util/color_value.h"
#include "foundation/util/rounding.h"
#include "foundation/values/keys.h"

namespace {

struct ColorSpaceName {
  PDColorSpace space;
  const char* name;
  size_t componentCount;
};

constexpr ColorSpaceName kColorSpaces[] = {{PDColorSpace::kGray, "G", 1},
                                           {PDColorSpace::kRGB, "RGB", 3},
                                           {PDColorSpace::kCMYK, "CMYK", 4},
                                           {PDColorSpace::kNone, "T", 0}};

PDColorSpace ColorSpaceOf(CAgg value) {
  value.convert({CAgg::kKSInt32, CAgg::kEStr});
  if (value.getType() == CAgg::kKSInt32) {
    const auto space = static_cast<PDColorSpace>(value.toKSInt32());
    return space <= PDColorSpace::kCMYK ? space : PDColorSpace::kNone;
  }
  const CEStr name(value.toEStr(), kESEPlatform);
  const auto* found =
      std::ranges::find_if(kColorSpaces, [&](const auto& row) { return miStricmp(row.name, name) == 0; });
  return found != std::end(kColorSpaces) ? found->space : PDColorSpace::kGray;
}

KSBool CAggMoxArrayEnumProc(MoxObj element, MoxObj /*unused*/, void* vector) {
  static_cast<CAgg::Vector*>(vector)->emplace_back(element);
  return true;
}

KSBool CAggMoxDictEnumProc(MoxObj key, MoxObj value, void* map) {
  (*static_cast<CAgg::Map*>(map))[TextKey(MoxNameValue(key))] = value;
  return true;
}

KSBool CAggMoxDictAtomEnumProc(MoxObj key, MoxObj value, void* map) {
  (*static_cast<CAgg::AtomMap*>(map))[MoxNameValue(key)] = value;
  return true;
}

template <typename Container>
Boxed<Container> Enumerated(MoxObj object, MoxType wanted, MoxEnumProc collect) {
  Boxed<Container> container;
  if (MoxObjGetType(object) == wanted) MoxObjEnum(object, CallBackProc(collect).get(), container.get());
  return container;
}

template <typename Fill>
void FillUntilError(Fill fill) {
  try {
    miTry(fill);
  } catch (const ksraise_error&) {
    // The same error, as the foundation's own guards pass it on.
  }
}

template <typename AnyMap, typename AtomOf>
MoxObj DictionaryOf(AnyMap& map, MoxDoc doc, AtomOf atomOf) {
  const MoxObj dict = MoxNewDict(doc, true, static_cast<int32_t>(map.size()));
  FillUntilError([&] {
    for (auto& [key, value] : map) MoxDictPut(dict, atomOf(key), value.toMoxObj(doc));
  });
  return dict;
}

template <typename Number, typename NewReal>
MoxObj ArrayOf(std::span<const Number> numbers, MoxDoc doc, NewReal newReal) {
  const MoxObj array = MoxNewArray(doc, false, static_cast<int32_t>(numbers.size()));
  int32_t index = 0;
  for (const Number number : numbers) MoxArrayPut(array, index++, newReal(doc, false, number));
  return array;
}

}  // namespace

CAgg::Payload ObjectToInteger(MoxObj object) {
  const MoxType type = MoxObjGetType(object);
  if (type == MoxType::kInteger) return MoxIntegerValue(object);
  if (type == MoxType::kReal) return static_cast<int32_t>((int64_t{MoxFixedValue(object)} + kFixedOne / 2) >> 16);
  return {};
}

CAgg::Payload ObjectToDouble(MoxObj object) {
  const MoxType type = MoxObjGetType(object);
  if (type == MoxType::kInteger) return static_cast<double>(MoxIntegerValue(object));
  if (type == MoxType::kReal) return double{FixedToFloat(MoxFixedValue(object))};
  return {};
}

PDDoc ObjectToDocument(MoxObj object) {
  MoxDoc owner = MoxObjGetDoc(object);
  return owner != nullptr ? PDDocFromMoxDoc(owner) : nullptr;
}

PageReference ObjectToPage(MoxObj object) {
  PDDoc doc = ObjectToDocument(object);
  const int32_t number = doc != nullptr ? PDPageNumFromMoxObj(object) : -1;
  return PageReference(number >= 0 ? PDDocAcquirePage(doc, number) : nullptr);
}

PDColorValueRec ObjectToColor(MoxObj object) {
  PDColorValueRec color;
  KFPDColorValueFromMoxObj(object, &color);
  return color;
}

PDTextSelectRangeRec ObjectToRange(MoxObj object) {
  if (MoxObjGetType(object) != MoxType::kArray || MoxArrayLength(object) < 4) return {};
  const auto at = [&](int32_t index) { return MoxIntegerValue(MoxArrayGet(object, index)); };
  return {.start = at(0), .end = at(2), .startOffset = at(1), .endOffset = at(3)};
}

Boxed<CAgg::Map> ObjectToMap(MoxObj object) {
  return Enumerated<CAgg::Map>(object, MoxType::kDict, &CAggMoxDictEnumProc);
}

Boxed<CAgg::AtomMap> ObjectToAtomMap(MoxObj object) {
  return Enumerated<CAgg::AtomMap>(object, MoxType::kDict, &CAggMoxDictAtomEnumProc);
}

Boxed<CAgg::Vector> ObjectToVector(MoxObj object) {
  return Enumerated<CAgg::Vector>(object, MoxType::kArray, &CAggMoxArrayEnumProc);
}

bool NeedsCopyFor(MoxObj object, MoxDoc doc) {
  if (doc == nullptr) return false;
  const bool isSimple = !MoxObjIsIndirect(object) && MoxObjGetType(object) <= MoxType::kName;
  return isSimple || MoxObjGetDoc(object) != doc;
}

MoxObj FixedArray(std::span<const KSFixed> numbers, MoxDoc doc) { return ArrayOf(numbers, doc, MoxNewFixed); }

MoxObj FloatArray(std::span<const double> numbers, MoxDoc doc) {
  return ArrayOf(numbers, doc, [](MoxDoc owner, bool indirect, double number) {
    return MoxNewFloat(owner, indirect, static_cast<float>(number));
  });
}

MoxObj MapToObject(CAgg::Map& map, MoxDoc doc) {
  return DictionaryOf(map, doc, [](const CEStr& key) { return AtomKey(key); });
}

MoxObj AtomMapToObject(CAgg::AtomMap& map, MoxDoc doc) { return DictionaryOf(map, doc, std::identity()); }

MoxObj VectorToObject(CAgg::Vector& elements, MoxDoc doc) {
  const MoxObj array = MoxNewArray(doc, false, static_cast<int32_t>(elements.size()));
  FillUntilError([&] {
    int32_t index = 0;
    for (CAgg& element : elements) MoxArrayPut(array, index++, element.toMoxObj(doc));
  });
  return array;
}

Boxed<CAgg::Vector> FixedVector(std::span<const KSFixed> numbers) {
  Boxed<CAgg::Vector> elements;
  for (const KSFixed number : numbers) elements->emplace_back(double{FixedToFloat(number)});
  return elements;
}

Boxed<CAgg::Vector> ColorToVector(const PDColorValueRec& color) {
  const auto* found = std::ranges::find(kColorSpaces, color.space, &ColorSpaceName::space);
  if (found == std::end(kColorSpaces)) return Boxed<CAgg::Vector>();
  Boxed<CAgg::Vector> elements = FixedVector(std::span(color.value).first(found->componentCount));
  elements->emplace(elements->begin(), CEStr(found->name, kESEPDText));
  return elements;
}

PDColorValueRec VectorToColor(CAgg::Vector& elements) {
  if (elements.empty()) return {};
  PDColorValueRec color{.space = ColorSpaceOf(elements.front())};
  ReadFixed(std::span(elements).subspan(1), {&color.value[0], &color.value[1], &color.value[2], &color.value[3]});
  return color;
}

void ReadFixed(std::span<CAgg> elements, std::initializer_list<KSFixed*> fields) {
  auto element = elements.begin();
  for (KSFixed* field : fields) {
    if (element == elements.end()) return;
    *field = FloatToFixed((element++)->todouble());
  }
}

CEStr StreamToString(KSStm stream) {
  const miString bytes = stream != nullptr ? miStmBytes(stream) : "";
  CEStr string;
  EStrSetBytesWithSize(string.get(), bytes.data(), kESEPDText, static_cast<int32_t>(bytes.size()));
  return string;
}

CEStr DoubleToString(double number) {
  std::array<char, 320> text{};  // The largest double has 309 digits.
  return {FloatToCString(text.data(), text.size(), "%f", number), kESEPlatform};
}
