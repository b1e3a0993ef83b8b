#include "export/features/forms/form.h"

#include <optional>

#include "export/core/writer/markup.h"
#include "export/core/writer/rtf_text.h"
#include "export/features/comments/rich_text.h"
#include "foundation/atoms.h"
#include "foundation/holders.h"
#include "sdk/core_tool.h"
#include "sdk/forms.h"

namespace {

constexpr int kDeepestField = 64;
constexpr int32_t kRadioOrPushButton = 0x8000 | 0x10000;

/// The values are those of \fftype.
enum class FieldKind { kText = 0, kCheckBox = 1, kChoice = 2 };

struct Field {
  MoxObj widget;
  FieldKind kind = FieldKind::kText;
};

/// A widget may be a kid of its field, and a field the kid of another.
MoxObj Inherited(MoxObj dict, KSAtom key) {
  for (int depth = 0; depth < kDeepestField && MoxObjGetType(dict) == MoxType::kDict; ++depth) {
    if (MoxDictKnown(dict, key)) return MoxDictGet(dict, key);
    dict = MoxDictGet(dict, Parent_K);
  }
  return MoxNewNull();
}

/// The field that `kid` refers to, if it is of a kind that RTF has.
std::optional<Field> IsValidFormField(TrelliNode kid) {
  if (TrelliNodeGetCategory(kid) != TrelliCategory::kObjectReference) return std::nullopt;
  const MoxObj widget = TrelliNodeGetReferencedObject(kid);
  if (MoxNameValue(MoxDictGet(widget, Subtype_K)) != Widget_K) return std::nullopt;
  if (MoxDictKnown(widget, Type_K) && MoxNameValue(MoxDictGet(widget, Type_K)) != Annot_K) return std::nullopt;

  const KSAtom type = MoxNameValue(Inherited(widget, FT_K));
  if (type == Tx_K) return Field{widget, FieldKind::kText};
  if (type == Ch_K) return Field{widget, FieldKind::kChoice};
  const bool isCheckBox = type == Btn_K && (MoxIntegerValue(Inherited(widget, Ff_K)) & kRadioOrPushButton) == 0;
  if (isCheckBox) return Field{widget, FieldKind::kCheckBox};
  return std::nullopt;
}

/// What the forms plug-in knows of a field. When it fails, the rest stays empty.
struct FieldTexts {
  explicit FieldTexts(MoxObj widget) {
    miTry([&] {
      const PDField field = PDFieldFromWidget(widget);
      if (!PDFieldIsValid(field)) return;
      value = CKSText(PDFieldGetValue(field));
      name = PDFieldGetName(field);
    });
  }

  CKSText value;
  CKSText name;
};

/// The spans of a value that is rich text, else null.
ScopedCab SpansOf(const CKSText& value) {
  ScopedCab spans(KSCabNew());
  if (KSParseRichText(value.get(), spans.get(), spans.get()) != 0) spans.reset();
  return spans;
}

miString GetFormFieldValue(RTFContext& ctx, const CKSText& value) {
  const ScopedCab spans = SpansOf(value);
  return spans ? FlattenRichText(ctx, spans.get()) : EncodeLines(value);
}

miString BookmarkName(CKSText name) {
  const CKSText underscore('_');
  name.replace(" ", underscore);
  name.replace("-", underscore);
  return GetUCSEncodedString(name);
}

/// Of several boxes that share a field, only the one in that state is checked.
bool GetCheckBoxState(MoxObj widget) {
  const KSAtom value = MoxNameValue(Inherited(widget, V_K));
  const bool isOffItself = !MoxDictKnown(widget, V_K) && MoxNameValue(MoxDictGet(widget, AS_K)) == Off_K;
  return value != kNoAtom && value != Off_K && !isOffItself;
}

/// The options, and which of them is shown. A value that is none of them, or the lack of one, becomes one more.
miString EmitChoiceFieldValues(MoxObj widget) {
  const auto element = [](MoxObj object, int32_t index) {
    return CKSText(MoxObjGetType(object) == MoxType::kArray ? MoxArrayGet(object, index) : object);
  };
  const CKSText value = element(Inherited(widget, V_K), 0);
  const MoxObj options = Inherited(widget, Opt_K);

  miString list;
  int32_t count = 0;
  std::optional<int32_t> chosen;
  for (int32_t i = 0, length = MoxArrayLength(options); i < length; ++i) {
    const MoxObj option = MoxArrayGet(options, i);
    const CKSText shown = element(option, 1);
    if (shown.isEmpty()) continue;
    const bool isValue = value.compareCaseSensitive(element(option, 0)) == 0 || value.compareCaseSensitive(shown) == 0;
    if (isValue && !chosen) chosen = count;
    AppendMarkup(list, "{\\*\\ffl ", GetUCSEncodedString(shown), '}');
    ++count;
  }
  if (!chosen) AppendMarkup(list, "{\\*\\ffl ", value.isEmpty() ? " " : GetUCSEncodedString(value), '}');
  const int32_t index = chosen.value_or(count);
  return Markup("\\ffres", index, "\\ffdefres", index, list);
}

/// What sets the three kinds apart.
struct FieldParts {
  const char* flags = "";
  const char* keyword = "";
  const char* options = "";
  miString defaultValue;
  miString result;
};

FieldParts PartsOf(RTFContext& ctx, const Field& field, const CKSText& value) {
  if (field.kind == FieldKind::kCheckBox) {
    return {"\\fldpriv ", " FORMCHECKBOX", "\\ffhps20\\ffsize1 ",
            Markup("\\ffdefres", GetCheckBoxState(field.widget) ? 1 : 0, ' ')};
  }
  if (field.kind == FieldKind::kChoice) {
    return {"\\fldpriv ", " FORMDROPDOWN", "\\ffhaslistbox ", EmitChoiceFieldValues(field.widget)};
  }
  const miString text = GetFormFieldValue(ctx, value);
  return {"", " FORMTEXT", "", Markup("{\\*\\ffdeftext ", text, '}'), Markup('{', text, '}')};
}

miString EmitFormField(RTFContext& ctx, const Field& field) {
  const FieldTexts texts(field.widget);
  const miString name = BookmarkName(texts.name);
  const FieldParts parts = PartsOf(ctx, field, texts.value);

  miString rtf = Markup("{\\field", parts.flags, "{\\*\\fldinst ");
  if (!name.empty()) AppendMarkup(rtf, "{\\*\\bkmkstart ", name, '}');
  AppendMarkup(rtf, parts.keyword, " {\\*\\formfield {\\fftype", static_cast<int>(field.kind), "\\fftypetxt0");
  AppendMarkup(rtf, parts.options, "{\\*\\ffname ", name, '}', parts.defaultValue, "}}}");
  AppendMarkup(rtf, "{\\fldrslt ", parts.result, "}}");
  if (!name.empty()) AppendMarkup(rtf, "{\\*\\bkmkend ", name, '}');
  return rtf;
}

void EmitFormFieldSpreadsheet(RTFContext& ctx, const Field& field) {
  if (field.kind != FieldKind::kText) return;
  CKSText value = FieldTexts(field.widget).value;
  if (const ScopedCab spans = SpansOf(value)) value = RichTextCharacters(spans.get());
  value.stripSpaces(/*all=*/false);
  ctx.workbook.cell.Append(value.units(), /*mayBeNumber=*/true);
}

}  // namespace

bool RTFForm::Enter(RTFContext& ctx) {
  if (gFormsHFT == nullptr) return false;
  for (TrelliNode kid : Kids(Node())) {
    const std::optional<Field> field = IsValidFormField(kid);
    if (!field) continue;
    if (ctx.spreadsheet) {
      if (!ctx.collecting) EmitFormFieldSpreadsheet(ctx, *field);
      continue;
    }
    // Composed in the collecting pass too, which brings the fonts and colours of a rich value into the header.
    const miString rtf = EmitFormField(ctx, *field);
    if (!ctx.collecting) CopyTag(ctx, rtf, CopyMode::kCollected);
  }
  return false;
}
