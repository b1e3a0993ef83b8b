#include "host/siblings/forms/forms.h"

#include <string>

#include "host/pdf/object.h"
#include "host/runtime/encodings.h"
#include "host/runtime/host.h"
#include "host/runtime/table.h"
#include "sdk/forms.h"

namespace host {
namespace {

constexpr int32_t kRichTextFlag = 1 << 25;
constexpr int kDeepestField = 64;

/// A field's handle is that of its widget, which inherits all that the field has.
Object DictOf(PDField field) { return MoxObj{field.bits}; }

MoxObj GetValue(PDField field) {
  const Object dict = DictOf(field);
  const bool isRich =
      dict.GetInherited("FT").IsName("Tx") && (dict.GetInherited("Ff").AsInteger() & kRichTextFlag) != 0;
  const Object rich = isRich ? dict.GetInherited("RV") : Object();
  return rich.IsNull() ? dict.GetInherited("V") : rich;
}

struct LatestName {
  std::string bytes;
};

const char* GetName(PDField field) {
  std::u16string name;
  Object dict = DictOf(field);
  for (int depth = 0; depth < kDeepestField && dict.IsDict(); ++depth, dict = dict.Get("Parent")) {
    const std::u16string partial = dict.Get("T").AsText();
    if (!partial.empty()) name.insert(0, name.empty() ? partial : partial + u".");
  }
  return State<LatestName>().bytes.assign(EncodePDText(name) + '\0').c_str();
}

}  // namespace

void ServeForms() {
  const auto table = Table<FormsTable>::Serve();
  table.Bind<PDFieldFromWidget>([](MoxObj widget) { return PDField{widget.bits}; });
  table.Bind<PDFieldIsValid>([](PDField field) -> KSBool { return DictOf(field).GetInherited("FT").IsName(); });
  table.Bind<PDFieldGetValue>(&GetValue);
  table.Bind<PDFieldGetName>(&GetName);
}

}  // namespace host
