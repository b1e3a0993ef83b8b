// Exported paragraphs as two word processors that share no code read them back.

#include <algorithm>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/export/support/export_test.h"
#include "tests/support/abiword.h"
#include "tests/support/office.h"

namespace {

/// The text of `markup` without its tags, each run of blanks made one.
std::string PlainTextOf(const std::string& markup) {
  const std::string text =
      std::regex_replace(std::regex_replace(markup, std::regex("<[^>]*>"), ""), std::regex("\\s+"), " ");
  const size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

/// A paragraph as a reader holds it: its text, and the texts of the links in it.
struct ReadParagraph {
  std::string text;
  std::vector<std::string> links;

  bool operator==(const ReadParagraph&) const = default;
};

void PrintTo(const ReadParagraph& paragraph, std::ostream* out) {
  *out << '"' << paragraph.text << "\" with links";
  for (const std::string& link : paragraph.links) *out << " \"" << link << '"';
}

/// The paragraphs with text in `markup`, whose elements match `paragraph`, with the links that match `link`, in
/// order. Neither kind of element may nest in its own kind.
std::vector<ReadParagraph> ParagraphsOf(const std::string& markup, const std::string& paragraph,
                                        const std::string& link) {
  std::vector<ReadParagraph> paragraphs;
  const std::regex element("<(" + paragraph + ")(?:\\s[^>]*)?>([\\s\\S]*?)</\\1>");
  const std::regex links("<" + link + "\\s[^>]*>([\\s\\S]*?)</" + link + ">");
  for (auto at = std::sregex_iterator(markup.begin(), markup.end(), element); at != std::sregex_iterator(); ++at) {
    const std::string inside = (*at)[2].str();
    ReadParagraph read{.text = PlainTextOf(inside)};
    for (auto in = std::sregex_iterator(inside.begin(), inside.end(), links); in != std::sregex_iterator(); ++in) {
      read.links.push_back(PlainTextOf((*in)[1].str()));
    }
    if (!read.text.empty()) paragraphs.push_back(std::move(read));
  }
  return paragraphs;
}

/// The lines of `text` that hold more than blanks.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!PlainTextOf(line).empty()) lines.push_back(PlainTextOf(line));
  }
  return lines;
}

/// Writes the page of an article as a browser does: each piece of text that a link or a change of line sets apart is
/// a marked sequence of its own, in one text object.
class Article {
 public:
  /// For the lines to come: the font, and the distance from one baseline to the next.
  void SetType(std::string_view fontAndSize, double leading) {
    content_ += std::string(fontAndSize) + " Tf\n";
    leading_ = leading;
  }
  /// Moves the next line further down, as a paragraph's margin does.
  void Skip(double points) { baseline_ -= points; }
  /// Begins a line at the left margin.
  void Line() {
    baseline_ -= leading_;
    At(kMargin);
  }
  /// A sequence that goes on behind the text before it. Each line feed in `text` begins a line.
  int Run(std::string_view text) {
    const int mcid = nextMcid_++;
    content_ += "/Span << /MCID " + std::to_string(mcid) + " >> BDC ";
    for (size_t start = 0; start <= text.size();) {
      const size_t end = std::min(text.find('\n', start), text.size());
      if (end > start) content_ += "(" + std::string(text.substr(start, end - start)) + ") Tj ";
      if (end < text.size()) Line();
      start = end + 1;
    }
    content_ += "EMC\n";
    return mcid;
  }
  /// The same further on in the current line, at `x`.
  int At(double x, std::string_view text) {
    At(x);
    return Run(text);
  }

  std::string Content() const { return "BT\n" + content_ + "ET\n"; }

 private:
  static constexpr double kMargin = 72;

  void At(double x) { content_ += "1 0 0 1 " + std::to_string(x) + " " + std::to_string(baseline_) + " Tm\n"; }

  std::string content_;
  int nextMcid_ = 0;
  double baseline_ = 760;
  double leading_ = 18;
};

class ParagraphsInReaders : public ExportTest {
 protected:
  /// The shape of a browser's article: no element stands for a paragraph, and the runs of each, its links and the
  /// blocks are siblings, some in elements without meaning of their own. Text is 12 points on a leading of 18, and
  /// paragraphs have 7 points more between them.
  static PdfBuilder ArticleWithoutParagraphs() {
    PdfBuilder pdf;
    Article page;
    page.SetType("/F1 12", 18);
    page.Line();
    const int header = page.Run("Developer");
    const int developer = page.At(200, "Mozilla");
    const auto run = [&](std::string_view text) { return Element{.type = "NonStruct", .mcids = {page.Run(text)}}; };
    const auto link = [&](std::string_view text) {
      return Element{.type = "Link", .kids = {run(text)}, .moreKids = Annotation(pdf, text)};
    };
    const auto wrapped = [&](Element element) { return Element{.type = "NonStruct", .kids = {std::move(element)}}; };
    const auto table = Element{.type = "Table",
                               .kids = {{.type = "TR",
                                         .kids = {{.type = "TH", .kids = {{.type = "NonStruct", .mcids = {header}}}},
                                                  {.type = "TD",
                                                   .kids = {{.type = "Link",
                                                             .kids = {{.type = "NonStruct", .mcids = {developer}}},
                                                             .moreKids = Annotation(pdf, "Mozilla")}}}}}}};

    std::vector<Element> body = {table};
    const auto add = [&](Element element) { body.push_back(std::move(element)); };
    page.Skip(12);
    page.Line();
    add(run("PDF.js is a "));
    add(link("JavaScript library"));
    add(run(" that renders files in the "));
    add(wrapped(link("Portable Document Format")));
    add(run("\nwith web standards. Many web applications use it, and so does "));
    add(link("Firefox"));
    add({.type = "NonStruct", .mcids = {page.Run(", as do\nmany "), page.Run("readers.")}});

    page.Skip(7);
    add(run("\nThe library began in 2011 at "));
    add(link("Mozilla"));
    add(run(" as an experiment to show documents\nwithout plug-ins."));

    page.Skip(12);
    page.SetType("/F2 16", 22);
    page.Line();
    add({.type = "H2", .kids = {{.type = "Div", .kids = {run("History and application")}}}});

    page.SetType("/F1 12", 18);
    page.Skip(7);
    page.Line();
    add(wrapped(link("Firefox")));
    add({.type = "NonStruct",
         .mcids = {page.Run(" has used it to show the documents that it opens in its window"),
                   page.Run(" since 2012,")}});
    add(run("\nand other browsers followed."));

    pdf.AddPage(page.Content());
    pdf.Tag({{.type = "NonStruct", .kids = {{.type = "Div", .kids = body}}}});
    return pdf;
  }

  /// A page that a browser prints from documentation: a menu of links, one a line; a code listing of four lines in
  /// one sequence, one line indented; a paragraph whose link wraps; an address whose lines a paragraph breaks.
  static PdfBuilder PageOfBrokenLines() {
    PdfBuilder pdf;
    Article page;
    const auto run = [&](std::string_view text) { return Element{.type = "NonStruct", .mcids = {page.Run(text)}}; };
    const auto link = [&](std::string_view text) {
      const std::string target = std::regex_replace(std::string(text), std::regex("\n"), " ");
      return Element{.type = "Link", .kids = {run(text)}, .moreKids = Annotation(pdf, target)};
    };
    const auto box = [](std::vector<Element> kids) { return Element{.type = "NonStruct", .kids = std::move(kids)}; };

    page.SetType("/F1 12", 18);
    page.Line();
    std::vector<Element> menu;
    for (const std::string_view entry :
         {"Home page of the river society", "About the society and its members", "Contact the society by letter"}) {
      if (!menu.empty()) page.Line();
      menu.push_back(box({link(entry)}));
    }

    page.SetType("/F5 10", 12);
    page.Skip(12);
    page.Line();
    const Element listing = box({{.type = "Code",
                                  .kids = {run("level = read_gauge(station)\nif level > flood_mark:\n"
                                               "    warn(valley, level)\nlog(station, level)")}}});

    page.SetType("/F1 12", 18);
    page.Skip(12);
    page.Line();
    const Element wrapping =
        box({run("The society reads the gauges along the river every morning and posts a "),
             link("map of\nevery station that it keeps"), run(", so that anyone can see how high the water stands.")});

    page.Skip(12);
    page.Line();
    std::vector<Element> address;
    for (const std::string_view line : {"The River Society", "12 Mill Lane", "Valleytown"}) {
      if (!address.empty()) page.Line();
      address.push_back(run(line));
    }

    pdf.AddPage(page.Content());
    pdf.Tag({box({box(menu), listing, wrapping, {.type = "P", .kids = address}})});
    return pdf;
  }

  /// Its paragraphs, with a bar where a line breaks.
  static std::vector<ReadParagraph> BrokenLines() {
    return {
        {.text = "Home page of the river society", .links = {"Home page of the river society"}},
        {.text = "About the society and its members", .links = {"About the society and its members"}},
        {.text = "Contact the society by letter", .links = {"Contact the society by letter"}},
        {.text = "level = read_gauge(station)|if level > flood_mark:|warn(valley, level)|log(station, level)"},
        {.text = "The society reads the gauges along the river every morning and posts a map of every station that "
                 "it keeps, so that anyone can see how high the water stands.",
         .links = {"map of every station that it keeps"}},
        {.text = "The River Society|12 Mill Lane|Valleytown"},
    };
  }

  /// The paragraphs of the page, the cells of its table first.
  static std::vector<ReadParagraph> PageParagraphs() {
    return {
        {.text = "Developer"},
        {.text = "Mozilla", .links = {"Mozilla"}},
        {.text = "PDF.js is a JavaScript library that renders files in the Portable Document Format with web "
                 "standards. Many web applications use it, and so does Firefox, as do many readers.",
         .links = {"JavaScript library", "Portable Document Format", "Firefox"}},
        {.text = "The library began in 2011 at Mozilla as an experiment to show documents without plug-ins.",
         .links = {"Mozilla"}},
        {.text = "History and application"},
        {.text = "Firefox has used it to show the documents that it opens in its window since 2012, and other "
                 "browsers followed.",
         .links = {"Firefox"}},
    };
  }

 private:
  /// An object reference to a link annotation that leads to a page named for `text`.
  static std::string Annotation(PdfBuilder& pdf, std::string_view text) {
    std::string page(text);
    std::replace(page.begin(), page.end(), ' ', '_');
    const std::string action = "/A << /S /URI /URI (https://example.org/" + page + ") >>";
    const PdfBuilder::Ref annotation = pdf.Add("<< /Type /Annot /Subtype /Link /Rect [72 0 200 12] " + action + " >>");
    return "<< /Type /OBJR /Obj " + annotation + " >>";
  }
};

TEST_F(ParagraphsInReaders, AreThoseOfThePageWhenNoElementStandsForThem) {
  const std::string rtf = folder().Write("article.rtf", Export(ArticleWithoutParagraphs()));
  const std::vector<ReadParagraph> expected = PageParagraphs();
  const std::string office = ReadFile(OfficeConvert(folder(), rtf, "fodt"));
  EXPECT_THAT(ParagraphsOf(office.substr(office.find("<office:body>")), "text:p|text:h", "text:a"),
              testing::ElementsAreArray(expected))
      << "LibreOffice";

  // AbiWord's HTML drops the blanks beside a link, so its words are read from its plain text.
  std::vector<std::string> texts;
  std::vector<std::vector<std::string>> links;
  for (const auto& [text, inside] : expected) {
    texts.push_back(text);
    links.push_back(inside);
  }
  EXPECT_THAT(LinesOf(ReadFile(AbiWordConvert(folder(), rtf, "txt"))), testing::ElementsAreArray(texts)) << "AbiWord";
  std::vector<std::vector<std::string>> read;
  const std::string html = ReadFile(AbiWordConvert(folder(), rtf, "html"));
  for (const ReadParagraph& paragraph : ParagraphsOf(html.substr(html.find("<body")), "p", "a")) {
    read.push_back(paragraph.links);
  }
  EXPECT_THAT(read, testing::ElementsAreArray(links)) << "AbiWord";
}

TEST_F(ParagraphsInReaders, KeepTheLinesThatThePageBreaks) {
  const std::string rtf = folder().Write("lines.rtf", Export(PageOfBrokenLines()));
  const std::vector<ReadParagraph> expected = BrokenLines();
  // The blanks that indent a line are left out.
  std::string office = ReadFile(OfficeConvert(folder(), rtf, "fodt"));
  office = std::regex_replace(office.substr(office.find("<office:body>")), std::regex("<text:line-break/>\\s*"), "|");
  std::vector<ReadParagraph> read;
  for (ReadParagraph paragraph : ParagraphsOf(office, "text:p|text:h", "text:a")) {
    paragraph.text =
        std::regex_replace(std::regex_replace(paragraph.text, std::regex("\\| "), "|"), std::regex("&gt;"), ">");
    read.push_back(std::move(paragraph));
  }
  EXPECT_THAT(read, testing::ElementsAreArray(expected)) << "LibreOffice";

  // In AbiWord's plain text a line that breaks is a line too.
  std::vector<std::string> lines;
  std::vector<std::vector<std::string>> links;
  for (const auto& [text, inside] : expected) {
    for (const std::string& line : LinesOf(std::regex_replace(text, std::regex("\\|"), "\n"))) lines.push_back(line);
    links.push_back(inside);
  }
  EXPECT_THAT(LinesOf(ReadFile(AbiWordConvert(folder(), rtf, "txt"))), testing::ElementsAreArray(lines)) << "AbiWord";
  std::vector<std::vector<std::string>> readLinks;
  const std::string html = ReadFile(AbiWordConvert(folder(), rtf, "html"));
  for (const ReadParagraph& paragraph : ParagraphsOf(html.substr(html.find("<body")), "p", "a")) {
    readLinks.push_back(paragraph.links);
  }
  EXPECT_THAT(readLinks, testing::ElementsAreArray(links)) << "AbiWord";
}

TEST_F(ParagraphsInReaders, KeepTheLinesThatThePageBreaksInTheAccessibleText) {
  std::string expected;
  for (const ReadParagraph& paragraph : BrokenLines()) expected += paragraph.text + "\n";
  expected = std::regex_replace(expected, std::regex("\\|warn"), "\n    warn");
  EXPECT_EQ(Export(PageOfBrokenLines(), "txt"), std::regex_replace(expected, std::regex("\\|"), "\n") + "\f\n");
}

TEST_F(ParagraphsInReaders, AreThoseOfThePageInTheAccessibleText) {
  std::string expected;
  for (const ReadParagraph& paragraph : PageParagraphs()) expected += paragraph.text + "\n";
  EXPECT_EQ(Export(ArticleWithoutParagraphs(), "txt"), expected + "\f\n");
}

}  // namespace
