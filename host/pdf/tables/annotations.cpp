/*
 * Answers plug-ins' questions about annotations. A PDAnnot is nothing but the bits of the
 * annotation's MoxObj, so no state is kept here: each entry turns the handle back into an object
 * and reads the dictionary afresh. Only the making of a handle from an object insists on a
 * dictionary.
 */
#include "host/pdf/date.h"
#include "host/pdf/object.h"
#include "host/pdf/tables/tables.h"
#include "host/runtime/encodings.h"
#include "host/runtime/errors.h"
#include "host/runtime/memory.h"
#include "host/runtime/table.h"
#include "sdk/pd_model.h"

namespace host {
namespace {

Object DictOf(PDAnnot annot) { return MoxObj{annot.bits}; }

// The number of components alone tells the space: 3 means RGB, while 0 or 2 gives kNone.
PDColorSpace SpaceWith(int32_t componentCount) {
  switch (componentCount) {
    case 1:
      return PDColorSpace::kGray;
    case 3:
      return PDColorSpace::kRGB;
    case 4:
      return PDColorSpace::kCMYK;
    default:
      return PDColorSpace::kNone;
  }
}

// Fills in the space first, and stops there when it is kNone. Components are limited to the range
// from 0 to `kFixedOne`, so [2 0 -1] gives kFixedOne, 0, 0.
void GetColor(PDAnnot annot, PDColorValueRec* color) {
  const Object components = DictOf(annot).Get("C");
  *color = {.space = SpaceWith(components.Size())};
  if (color->space == PDColorSpace::kNone) return;
  for (int32_t i = 0; i < components.Size(); ++i) {
    color->value[i] = std::clamp(components.At(i).AsFixed(), 0, kFixedOne);
  }
}

// The date of the last change wins; the creation date serves when /M does not parse. `date` stays
// untouched when neither does.
KSBool GetDate(PDAnnot annot, KSTimeRec* date) {
  for (const char* key : {"M", "CreationDate"}) {
    if (const std::optional<KSTimeRec> parsed = ParseDate(ToUtf8(DictOf(annot).Get(key).AsText()))) {
      *date = *parsed;
      return true;
    }
  }
  return false;
}

// A null buffer asks for the length of the encoded text, without a terminator.
int32_t CopyText(Object string, char* buffer, int32_t size) {
  // Encoding it anew spares the plug-ins the text strings in UTF-8.
  const std::string text = EncodePDText(string.AsText());
  return static_cast<int32_t>(buffer != nullptr ? CopyToBuffer(text, buffer, size) : text.size());
}

}  // namespace

void ServeAnnotations() {
  const auto table = Table<PDModelTable>::Serve();
  table.Bind<PDAnnotFromMoxObj>([](MoxObj dict) {
    if (!Object(dict).IsDict()) Raise(kErrBadParameter);
    return PDAnnot{dict.bits};
  });
  table.Bind<PDAnnotGetMoxObj>([](PDAnnot annot) -> MoxObj { return DictOf(annot); });
  table.Bind<PDAnnotIsValid>([](PDAnnot annot) -> KSBool { return DictOf(annot).IsDict(); });
  table.Bind<PDAnnotEqual>([](PDAnnot a, PDAnnot b) -> KSBool { return DictOf(a) == DictOf(b); });
  table.Bind<PDAnnotGetSubtype>([](PDAnnot annot) { return DictOf(annot).Get("Subtype").AsAtom(); });
  table.Bind<PDAnnotGetColor>(&GetColor);
  table.Bind<PDAnnotGetDate>(&GetDate);
  table.Bind<PDAnnotGetTitle>(
      [](PDAnnot annot, char* buffer, int32_t size) { return CopyText(DictOf(annot).Get("T"), buffer, size); });
  table.Bind<PDAnnotGetContents>(
      [](PDAnnot annot, char* buffer, int32_t size) { return CopyText(DictOf(annot).Get("Contents"), buffer, size); });
  // There is no window to redraw, and no entry hands out clipboard data.
  table.Ignore<PDAnnotNotifyWillChange, PDAnnotNotifyDidChange, PDActionDestroyClipboardData>();
}

}  // namespace host
