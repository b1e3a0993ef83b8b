/*
 * Turns the markup of rich text into a cabinet of numbered spans. ReadSpans passes the events of
 * an XmlScanner to a SpanWriter, which keeps a stack of styles for the open elements and gives a
 * run of text the style on top. GetRichContents reads an annotation's entries and ParseRichText a
 * given string; ServeRichText binds both.
 */
#include "host/viewer/rich_text/rich_text.h"

#include <string>
#include <vector>

#include "host/pdf/object.h"
#include "host/runtime/encodings.h"
#include "host/runtime/owned.h"
#include "host/runtime/table.h"
#include "host/runtime/texts.h"
#include "host/viewer/rich_text/span_style.h"
#include "host/viewer/rich_text/xml_scanner.h"
#include "sdk/core_tool.h"
#include "sdk/pd_model.h"

namespace host {
namespace {

/// The elements that are styles, as CSS.
constexpr std::pair<std::string_view, std::string_view> kElementStyles[] = {
    {"b", "font-weight:bold"},     {"i", "font-style:italic"},      {"u", "text-decoration:underline"},
    {"sub", "vertical-align:sub"}, {"sup", "vertical-align:super"},
};

class SpanWriter {
 public:
  SpanWriter(KSCab spans, const SpanStyle& base) : spans_(spans), styles_{base} {}

  void Take(XmlEvent event) {
    if (event.kind == XmlEvent::Kind::kText) return Text(event.text);
    if (event.kind == XmlEvent::Kind::kStart) Start(event);
    // An empty element is start and end in one event, so the style that Start pushed has to be
    // popped here as well, or later text would inherit it.
    if (event.kind == XmlEvent::Kind::kEnd || event.isEmpty) End(event.text);
  }

 private:
  void Start(XmlEvent& tag) {
    SpanStyle style = styles_.back();
    for (const auto& [element, css] : kElementStyles) {
      if (tag.text == element) style.Apply(css);
    }
    // The attribute is applied after the element's own style and so overrides it.
    style.Apply(tag.attributes["style"]);
    if (tag.text == "a") style.href = tag.attributes["href"];
    styles_.push_back(std::move(style));

    if (tag.text == "br") Add("\n");
    if (tag.text != "p") return;
    // The mark goes on the span before a new paragraph: paragraphs "a" and "b" give span 0 with
    // true and span 1 with false.
    if (last_ != nullptr) KSCabPutBool(last_, "endParagraph", true);
    inParagraph_ = true;
    paragraphIsEmpty_ = true;
  }

  void End(std::string_view element) {
    // An empty paragraph still gets a span, so that the next paragraph's start has one of its own
    // to mark.
    if (element == "p" && std::exchange(inParagraph_, false) && paragraphIsEmpty_) Add("");
    // The base style stays at the bottom, so surplus end tags leave styles_.back() valid.
    if (styles_.size() > 1) styles_.pop_back();
  }

  /// White space between paragraphs only lays out the markup.
  void Text(const std::string& text) {
    if (inParagraph_ || text.find_first_not_of(" \t\r\n") != std::string::npos) Add(text);
  }

  void Add(const std::string& text) {
    OwnedCab span(KSCabNew());
    KSCabPutText(span.get(), "text", NewText(FromUtf8(text)));
    KSCabPutBool(span.get(), "endParagraph", false);
    styles_.back().PutInto(span.get());
    last_ = span.get();
    KSCabPutCab(spans_, std::to_string(count_++).c_str(), span.release());
    paragraphIsEmpty_ = false;
  }

  KSCab spans_;
  std::vector<SpanStyle> styles_;
  KSCab last_ = nullptr;
  int count_ = 0;
  bool inParagraph_ = false;
  bool paragraphIsEmpty_ = false;
};

void ReadSpans(std::string_view markup, std::string_view defaultStyle, KSCab spans) {
  SpanStyle base;
  // The default style lies beneath the markup's own declarations, which are applied to copies of
  // it.
  base.Apply(defaultStyle);
  SpanWriter writer(spans, base);
  XmlScanner scanner(markup);
  while (std::optional<XmlEvent> event = scanner.Next()) writer.Take(*std::move(event));
}

KSCab GetRichContents(PDAnnot annot) {
  const Object dict = PDAnnotGetMoxObj(annot);
  OwnedCab spans(KSCabNew());
  ReadSpans(ToUtf8(dict.Get("RC").AsText()), ToUtf8(dict.Get("DS").AsText()), spans.get());
  return spans.release();
}

// Returns 0 when the value was read and 1 when it does not look like rich text; `spans` is then
// left untouched.
int32_t ParseRichText(KSConstText value, KSCab /*defaultStyle*/, KSCab spans) {
  const std::string markup = Utf8(value);
  const bool isRich =
      (markup.starts_with("<?xml") || markup.starts_with("<body")) && markup.find("</body>") != std::string::npos;
  if (isRich) ReadSpans(markup, "", spans);
  return isRich ? 0 : 1;
}

}  // namespace

void ServeRichText() {
  const auto table = Table<CoreToolTable>::Serve();
  table.Bind<PDAnnotGetRichContents>(&GetRichContents);
  table.Bind<KSParseRichText>(&ParseRichText);
}

}  // namespace host
