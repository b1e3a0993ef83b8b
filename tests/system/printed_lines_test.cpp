// The lines of pages that other programs print, as the export gives them back: each line that the page breaks a line
// of its own, and no line that merely wraps.

#include <gmock/gmock.h>

#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/abiword.h"
#include "tests/support/browser.h"
#include "tests/support/office.h"

namespace {

using testing::Contains;
using testing::IsSupersetOf;
using testing::Not;

/// The lines of `text` that hold more than blanks, each run of blanks made one and none at either end.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string joined;
    for (std::string word; words >> word;) joined += (joined.empty() ? "" : " ") + word;
    if (!joined.empty()) lines.push_back(joined);
  }
  return lines;
}

class PrintedLines : public testing::Test {
 protected:
  /// Runs `command`, which must succeed.
  static void Print(const std::vector<std::string>& command) {
    const ProgramResult result = RunProgram(command);
    ASSERT_EQ(result.status, 0) << command[0] << ": " << result.err;
  }

  /// The manual page whose source is `page`, as groff prints it with `macros`.
  std::string ManualPagePdf(const std::string& page, const std::string& macros = "-man") {
    const ProgramResult printed = RunProgram({"groff", macros, "-Tpdf", folder.Write("gauge.1", page)});
    EXPECT_EQ(printed.status, 0) << printed.err;
    return folder.Write("gauge.pdf", printed.out);
  }

  std::string Export(const std::string& pdf, const std::string& name) {
    const ProgramResult result = RunProgram({ProgramPath("kxhost"), "export", pdf, folder / name});
    EXPECT_EQ(result.status, 0) << result.err;
    return folder / name;
  }

  /// The lines of the document, as the RTF export read by LibreOffice and by AbiWord, and as the accessible text.
  std::vector<std::vector<std::string>> ReadBack(const std::string& pdf) {
    const std::string rtf = Export(pdf, "out.rtf");
    return {LinesOf(ReadFile(OfficeConvert(folder, rtf, "txt:Text (encoded):UTF8"))),
            LinesOf(ReadFile(AbiWordConvert(folder, rtf, "txt"))), LinesOf(ReadFile(Export(pdf, "out.txt")))};
  }

  TempFolder folder;
};

TEST_F(PrintedLines, OfTextThatWrapsBesidePicturesAreItsParagraphs) {
  // A shape on the right of the first paragraph, and on the left of the third; the paragraphs go on below them.
  const std::string styles = R"(
<style:style style:name="Right" style:family="graphic"><style:graphic-properties style:wrap="left"
 style:horizontal-pos="right" style:horizontal-rel="paragraph" style:vertical-pos="top" style:vertical-rel="paragraph"
 draw:fill="solid" draw:fill-color="#3366cc" fo:margin-left="0.3cm"/></style:style>
<style:style style:name="Left" style:family="graphic"><style:graphic-properties style:wrap="right"
 style:horizontal-pos="left" style:horizontal-rel="paragraph" style:vertical-pos="top" style:vertical-rel="paragraph"
 draw:fill="solid" draw:fill-color="#cc3333" fo:margin-right="0.3cm"/></style:style>)";
  std::string sentence = "The society reads the gauges along the river every morning and posts a map of every station";
  sentence += " so that anyone can see how high the water stands and when the valley may flood again this year.";
  std::vector<std::string> paragraphs;
  std::string body;
  for (const char* shape : {"Right", "", "Left", ""}) {
    std::string text = shape;
    for (int copy = 0; copy < 5; ++copy) text += " " + sentence;
    paragraphs.push_back(text.substr(text.find("The")));
    const std::string picture = *shape == 0
                                    ? ""
                                    : std::string("<draw:rect draw:style-name=\"") + shape +
                                          R"(" text:anchor-type="paragraph" svg:width="5cm" svg:height="3cm"/>)";
    body += "<text:p text:style-name=\"Body\">" + picture + paragraphs.back() + "</text:p>";
  }
  for (const Tagging tagging : {Tagging::kTagged, Tagging::kUntagged}) {
    SCOPED_TRACE(tagging == Tagging::kTagged ? "tagged" : "untagged");
    const std::string pdf = OfficePdf(folder, "beside.fodt", FlatText(body, 1, styles), tagging);
    EXPECT_THAT(ReadFile(Export(pdf, "out.rtf")), Not(testing::HasSubstr("\\line")));
    for (const std::vector<std::string>& lines : ReadBack(pdf)) EXPECT_THAT(lines, IsSupersetOf(paragraphs));
  }
}

TEST_F(PrintedLines, OfRaggedTextInColumnsAreItsParagraphs) {
  // Many lines of ragged text end within a hair of having room for their next word, in one type or another: none of
  // them is broken. The text fills one page, whose accessible text holds the whole of each paragraph.
  const char* words[] = {"the",  "river",  "society", "reads", "each",  "gauge", "along", "its",   "banks",
                         "at",   "dawn",   "and",     "posts", "a",     "map",   "of",    "every", "station",
                         "so",   "that",   "anyone",  "can",   "see",   "how",   "high",  "water", "stands",
                         "when", "valley", "may",     "flood", "again", "mill",  "weir"};
  const char* fonts[] = {"Liberation Serif", "Liberation Sans", "DejaVu Sans"};
  const char* sizes[] = {"9pt", "10.5pt", "12pt"};
  std::string styles;
  std::string body;
  std::vector<std::string> paragraphs;
  std::minstd_rand pick(45);
  for (const char* font : fonts) {
    for (const char* size : sizes) {
      const std::string style = "Ragged" + std::to_string(styles.size());
      styles += "<style:style style:name=\"" + style + R"(" style:family="paragraph">
<style:paragraph-properties fo:margin-bottom="0.25cm" fo:text-align="start"/><style:text-properties
 style:font-name=")" +
                font + "\" fo:font-family=\"'" + font + "'\" fo:font-size=\"" + size + "\"/></style:style>";
      for (int paragraph = 0; paragraph < 2; ++paragraph) {
        std::string text = "Gauges";
        for (int word = 0; word < 36; ++word) text += std::string(" ") + words[pick() % std::size(words)];
        paragraphs.push_back(text + ".");
        body += "<text:p text:style-name=\"" + style + "\">" + paragraphs.back() + "</text:p>";
      }
    }
  }
  for (const Tagging tagging : {Tagging::kTagged, Tagging::kUntagged}) {
    SCOPED_TRACE(tagging == Tagging::kTagged ? "tagged" : "untagged");
    const std::string pdf = OfficePdf(folder, "ragged.fodt", FlatText(body, 2, styles), tagging);
    // The section's "\linex0" is no break.
    EXPECT_THAT(ReadFile(Export(pdf, "out.rtf")), Not(testing::ContainsRegex(R"(\\line[^a-z])")));
    for (const std::vector<std::string>& lines : ReadBack(pdf)) EXPECT_THAT(lines, IsSupersetOf(paragraphs));
  }
}

TEST_F(PrintedLines, OfABrowsersPageThatTheAuthorEndsAreItsLines) {
  // Each line ended by the author, none of them as wide as the page's text; the second set in a box narrower than the
  // page. A line has the room of its column all the same.
  const std::vector<std::string> lines = {"Read each gauge along the river at dawn.",
                                          "Post the map of every station.",
                                          "Mark the level in its colour on the map.",
                                          "Keep the readings for ten years.",
                                          "Send the map to the valley.",
                                          "Ring the bell when the water stands high."};
  const std::vector<std::string> boxed = {"Open the sluice at the mill.", "Close it again at dusk.",
                                          "Write the hour in the book.", "Tell the keeper of the weir."};
  const auto broken = [](const std::vector<std::string>& ended) {
    std::string html;
    for (const std::string& line : ended) html += (html.empty() ? "" : "<br>") + line;
    return html;
  };
  const std::string html = "<html><body style=\"font: 12pt 'Liberation Sans'\"><h1>Gauges</h1><hr><p>" + broken(lines) +
                           "</p><div style=\"width: 300px; border: 1px solid gray; padding: 6px\">" + broken(boxed) +
                           "</div></body></html>";
  for (const Tagging tagging : {Tagging::kTagged, Tagging::kUntagged}) {
    SCOPED_TRACE(tagging == Tagging::kTagged ? "tagged" : "untagged");
    for (const std::vector<std::string>& read : ReadBack(BrowserPdf(folder, "lines.html", html, tagging))) {
      EXPECT_THAT(read, IsSupersetOf(lines));
      EXPECT_THAT(read, IsSupersetOf(boxed));
    }
  }
}

TEST_F(PrintedLines, OfABrowsersPageKeepTheHyphensOfItsWords) {
  // A browser breaks a line after a word's own hyphen, and adds none of its own. Each word stands once, so that only
  // how the page was set tells whose its hyphen is.
  const std::vector<std::string> compounds = {"valley-wide",  "water-level",     "river-mile",   "flood-warning",
                                              "thread-local", "weather-station", "lock-free",    "high-water",
                                              "rain-gauge",   "mill-stream",     "dam-keeper",   "storm-drain",
                                              "snow-melt",    "bridge-pier",     "harbour-wall", "tide-table"};
  std::string text = "The";
  for (const std::string& compound : compounds) text += " " + compound + " map of the";
  const std::string html =
      "<html><body style=\"font: 12pt 'Liberation Serif'\"><p style=\"width: 150px\">" + text + ".</p></body></html>";
  for (const Tagging tagging : {Tagging::kTagged, Tagging::kUntagged}) {
    SCOPED_TRACE(tagging == Tagging::kTagged ? "tagged" : "untagged");
    const std::string pdf = BrowserPdf(folder, "compounds.html", html, tagging);
    ASSERT_THAT(LinesOf(RunProgram({"pdftotext", "-layout", pdf, "-"}).out), Contains(testing::EndsWith("-")))
        << "some compound is broken at its hyphen";
    for (const std::vector<std::string>& lines : ReadBack(pdf)) {
      std::string read;
      for (const std::string& line : lines) read += line + " ";
      for (const std::string& compound : compounds) {
        std::string joined = compound;
        std::erase(joined, '-');
        EXPECT_THAT(read, testing::HasSubstr(compound));
        EXPECT_THAT(read, Not(testing::HasSubstr(joined)));
      }
    }
  }
}

TEST_F(PrintedLines, OfASourcePrintedInAFixedPitchAreItsLines) {
  const std::string source = R"(/* Reads the gauges along the river, every morning, and posts a map of each
   station so that anyone can see how high the water stands.

   Written for the river society of the valley.  */

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <math.h>

#define GAUGE_COUNT 12
#define FLOOD_MARK 340

/* One reading of one gauge, in millimetres above the mark that the society
   set in the year that it began, read by hand where no gauge records it alone,
   and kept for ten years. */
struct reading { int gauge; long level; };

int main(void) {
  struct reading readings[GAUGE_COUNT];
  for (int gauge = 0; gauge < GAUGE_COUNT; ++gauge) {
    readings[gauge].gauge = gauge;
    readings[gauge].level = 0;
  }
  if (readings[0].level > FLOOD_MARK) puts("flood");
  return 0;
}
)";
  const std::string text = folder.Write("gauges.c", source);
  const std::vector<std::string> lines = LinesOf(source);
  const struct {
    const char* name;
    std::vector<std::string> command;
  } printers[] = {
      {"enscript", {"enscript", "--quiet", "--no-header", "--output", folder / "enscript.ps", text}},
      {"a2ps", {"a2ps", "--quiet", "--output", folder / "a2ps.ps", text}},
  };
  for (const auto& [name, command] : printers) {
    SCOPED_TRACE(name);
    Print(command);
    const std::string pdf = folder / (std::string(name) + ".pdf");
    Print({"ps2pdf", folder / (std::string(name) + ".ps"), pdf});
    for (const std::vector<std::string>& read : ReadBack(pdf)) EXPECT_THAT(read, IsSupersetOf(lines));
  }
}

TEST_F(PrintedLines, OfAManualPageSetItsHeadingsApart) {
  const std::string page = R"(.TH GAUGE 1 "2024" "Valley" "River Society"
.SH NAME
gauge \- read the gauges along the river
.SH SYNOPSIS
.B gauge
.RI [ station ...]
.SH DESCRIPTION
.B gauge
reads each gauge along the river, every morning, and posts a map of every station so that anyone can see how high
the water stands and when the valley may flood again.
.SH OPTIONS
.TP
.B \-m
Posts the map alone.
)";
  for (const std::vector<std::string>& read : ReadBack(ManualPagePdf(page))) {
    EXPECT_THAT(
        read, IsSupersetOf({"NAME", "gauge - read the gauges along the river", "SYNOPSIS", "DESCRIPTION", "OPTIONS"}));
    EXPECT_THAT(read, Not(Contains(testing::HasSubstr("NAME gauge"))));
  }
}

TEST_F(PrintedLines, OfAManualPageKeepEachFormOfItsSynopsis) {
  // Forms of about one width, each ended by the next, and forms set line by line a little further in; the text of
  // the page wraps at the edge of the column, as that of an option set further in does.
  const std::string page = R"(.TH GAUGE 1 "2024" "Valley" "River Society"
.SH SYNOPSIS
.B gauge
[\fIOPTION\fR]... \fISTATION\fR[,\fISTATION\fR]... \fIFILE\fR...
.br
.B gauge
[\fIOPTION\fR]... \fIRIVER-MILE FILE\fR...
.br
.B gauge
[\fIOPTION\fR]... \fI--basin=BASIN FILE\fR...
.PP
.nf
level [-m] [--map] [-q] [--quiet]
    [-s station] [--station=station]
    [-r]
    [expression-for-every-gauge-along-the-river]
.fi
.SH DESCRIPTION
.B gauge
reads each gauge along the river, every morning, and posts a map of every station so that anyone can see how high
the water stands and when the valley may flood again.
.TP
.B \-m
Posts the map alone, as it stands at the hour of the reading, with every station along the river marked in the
colour of its level.
)";
  for (const std::vector<std::string>& read : ReadBack(ManualPagePdf(page))) {
    EXPECT_THAT(
        read, IsSupersetOf({"gauge [OPTION]... STATION[,STATION]... FILE...", "gauge [OPTION]... RIVER-MILE FILE...",
                            "gauge [OPTION]... --basin=BASIN FILE...", "level [-m] [--map] [-q] [--quiet]",
                            "[-s station] [--station=station]", "[-r]", "[expression-for-every-gauge-along-the-river]",
                            "gauge reads each gauge along the river, every morning, and posts a map of every "
                            "station so that anyone can see how high the water stands and when the valley may "
                            "flood again.",
                            "Posts the map alone, as it stands at the hour of the reading, with every station "
                            "along the river marked in the colour of its level."}));
  }
}

TEST_F(PrintedLines, OfAManualPageBeginEachFormOfItsSynopsisWhereTheFormsHang) {
  // The document macros hang a form's further lines under its first option. Forms wrap there, so a line that begins
  // at the command's name begins a form, even after a form that reaches so near the edge that the name would
  // not have fit after it.
  const std::string page = R"(.Dd June 1, 2024
.Dt GAUGE 1
.Os
.Sh NAME
.Nm gauge
.Nd read the gauges along the river
.Sh SYNOPSIS
.Nm gauge
.Op Fl q
.Op Fl a Ar rounds
.Op Fl b Ar bits
.Op Fl C Ar comment
.Op Fl f Ar output_stationfile
.Op Fl m Ar format
.Op Fl N Ar new_station
.Nm gauge
.Fl y
.Op Fl f Ar input_stationfile
.Nm gauge
.Fl Y Cm find-stations
.Op Fl O Ar option
.Fl s Ar station_file
.Fl f
.Ar allowed_gauging_stations_file
.Nm gauge
.Fl c
.Op Fl a Ar rounds
.Op Fl C Ar comment
.Op Fl f Ar stationfile
.Op Fl P Ar station
.Op Fl x
.Op Fl z Ar z
.Nm gauge
.Fl l
.Op Fl v
.Op Fl f Ar input_stationfile
.Sh DESCRIPTION
.Nm
reads each gauge along the river, every morning, and posts a map of every station so that anyone can see how high
the water stands and when the valley may flood again.
)";
  using testing::AllOf;
  using testing::EndsWith;
  using testing::StartsWith;
  for (const std::vector<std::string>& read : ReadBack(ManualPagePdf(page, "-mdoc"))) {
    EXPECT_THAT(read, Contains(AllOf(StartsWith("gauge -c"), EndsWith("z]"))));
    EXPECT_THAT(read, Contains(StartsWith("gauge -l")));
    EXPECT_THAT(read, Contains(AllOf(StartsWith("gauge -Y find-stations"), EndsWith("allowed_gauging_stations_file"))));
    EXPECT_THAT(read,
                Contains("gauge reads each gauge along the river, every morning, and posts a map of every station "
                         "so that anyone can see how high the water stands and when the valley may flood again."));
  }
}

}  // namespace
