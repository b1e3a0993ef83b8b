/*
 * Assembles flat OpenDocument sources from literal fragments and has LibreOffice turn files into
 * other formats. The fragments are cut in the middle of elements and even of attribute values, so
 * they fit together only in the order in which the three Flat functions append them. Both public
 * conversions end in one helper, which runs soffice in a headless process, judges success by the
 * file that appears, and otherwise throws with the collected error output. The PDF conversion
 * first writes its source to the folder, and chooses the export filter by the name's extension.
 */
#include "tests/support/office.h"

#include <filesystem>
#include <stdexcept>

namespace {

// Ends inside the value of office:mimetype, so the kind must be the very next thing appended, and
// after it the quote and bracket that close the root's start tag: "text" makes it
// application/vnd.oasis.opendocument.text.
constexpr std::string_view kDocumentUpToKind = R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"
 xmlns:presentation="urn:oasis:names:tc:opendocument:xmlns:presentation:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0" xmlns:xlink="http://www.w3.org/1999/xlink"
 office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.)";

// Begins by closing the root's start tag and leaves office:automatic-styles open, so that a
// caller's own styles can follow as automatic styles.
constexpr std::string_view kTextStyles = R"(">
<office:styles>
<style:style style:name="Body" style:family="paragraph"><style:paragraph-properties fo:margin-bottom="0.25cm"/>
 <style:text-properties fo:font-family="'Liberation Serif'" fo:font-size="11pt"/></style:style>
<style:style style:name="Head" style:family="paragraph" style:default-outline-level="1">
 <style:paragraph-properties fo:margin-top="0.4cm" fo:margin-bottom="0.2cm"/>
 <style:text-properties fo:font-family="'Liberation Sans'" fo:font-size="16pt" fo:font-weight="bold"/></style:style>
</office:styles>
<office:automatic-styles>
<style:style style:name="B" style:family="text"><style:text-properties fo:font-weight="bold"/></style:style>
<style:style style:name="I" style:family="text"><style:text-properties fo:font-style="italic"/></style:style>
<style:style style:name="Sup" style:family="text"><style:text-properties style:text-position="super 58%"/></style:style>
<style:style style:name="Sub" style:family="text"><style:text-properties style:text-position="sub 58%"/></style:style>
<style:style style:name="Red" style:family="text"><style:text-properties fo:color="#ff0000"/></style:style>
)";

// Stops inside the value of fo:column-count, for a number to follow. The text is 21 - 2 - 2 = 17
// cm wide, so two columns with the gap of 0.8 cm are 8.1 cm each.
constexpr std::string_view kPageUpToColumns = R"(<style:page-layout style:name="Page">
<style:page-layout-properties fo:page-width="21cm" fo:page-height="29.7cm" fo:margin-left="2cm" fo:margin-right="2cm"
 fo:margin-top="2cm" fo:margin-bottom="2cm"><style:columns fo:column-gap="0.8cm" fo:column-count=")";

// Closes the column count's quote and the automatic styles, and leaves office:body and office:text
// open for the content.
constexpr std::string_view kUpToBody = R"("/></style:page-layout-properties></style:page-layout>
</office:automatic-styles>
<office:master-styles><style:master-page style:name="Standard" style:page-layout-name="Page"/></office:master-styles>
<office:body><office:text>)";

constexpr std::string_view kClosing = "</office:text></office:body></office:document>";

// Closes the root's start tag and opens the automatic styles, which the next fragment closes after
// the page layout; the caller's styles go between the two.
constexpr std::string_view kSlidesUpToStyles = "\">\n<office:automatic-styles>";

constexpr std::string_view kSlidesUpToPages =
    R"(<style:page-layout style:name="Slide"><style:page-layout-properties fo:margin-top="0cm"
 fo:margin-bottom="0cm" fo:margin-left="0cm" fo:margin-right="0cm" fo:page-width="28cm" fo:page-height="15.75cm"/>
</style:page-layout></office:automatic-styles>
<office:master-styles><style:master-page style:name="Default" style:page-layout-name="Slide"/></office:master-styles>
<office:body><office:presentation>
)";
constexpr std::string_view kSlidesClosing = "</office:presentation></office:body></office:document>\n";

/// Whether LibreOffice ended for a fault of its own: an exception that nothing in it caught, or a signal. On a busy
/// machine it may end so at start-up, and convert the same file when it is run again.
bool EndedByItsOwnFault(const ProgramResult& run) {
  // A shell reports a program that a signal ended as 128 plus the signal's number, so an abort,
  // signal 6, shows as 134. The messages catch the faults that end with a lower status.
  return run.status >= 128 || run.err.find("terminate called after throwing") != std::string::npos ||
         run.err.find("Unspecified Application Error") != std::string::npos;
}

// Returns the path of the converted file, or throws with the status and error output of each run
// made. `options` go before the conversion's own arguments.
std::string Convert(const TempFolder& folder, const std::string& source, std::string_view target,
                    const std::vector<std::string>& options) {
  // The number is the count of names already in `folder`: beside two files the output goes to
  // "office-2". What a conversion adds raises the count for the next one, so files must not be
  // removed between calls, or a number may come back.
  const std::string output = folder / ("office-" + std::to_string(folder.Names().size()));
  // soffice names its result after the source, with the target's extension, which ends at the
  // first colon: "a.fodt" with "txt:Text" becomes "a.txt". Without a colon, find gives npos and
  // the whole target is the extension.
  const std::string result =
      output / std::filesystem::path(source).filename().replace_extension(target.substr(0, target.find(':')));
  // A fault of LibreOffice's own is no fault of the file's, and the run is made once more; each run starts from a
  // profile of its own, so that none takes over what one that failed left.
  std::string errors;
  for (int attempt = 0; attempt < 2; ++attempt) {
    // The profile is passed as a file URL, which takes an absolute path to be valid. It lies
    // beside the output folder and not in it, as "office-2-profile-0" and "office-2-profile-1".
    std::vector<std::string> command = {
        "soffice", "-env:UserInstallation=file://" + output + "-profile-" + std::to_string(attempt), "--headless"};
    command.insert(command.end(), options.begin(), options.end());
    command.insert(command.end(), {"--convert-to", std::string(target), "--outdir", output, source});
    const ProgramResult run = RunProgram(command);
    // The file decides and not the status, since soffice can end with status 0 without having
    // converted anything.
    if (FileExists(result)) return result;
    errors += "status " + std::to_string(run.status) + ": " + run.err;
    // Any other failure is put down to the file or the options and would come again, so it is
    // reported after one run.
    if (!EndedByItsOwnFault(run)) break;
  }
  throw std::runtime_error("LibreOffice did not convert " + source + ": " + errors);
}

}  // namespace

// `styles` land among the automatic styles, after the built-in ones and before the page layout.
// Neither they nor `body` are escaped, so both must be well-formed XML.
std::string FlatText(std::string_view body, int columns, std::string_view styles) {
  std::string text(kDocumentUpToKind);
  text.append("text").append(kTextStyles);
  text.append(styles).append(kPageUpToColumns).append(std::to_string(columns)).append(kUpToBody);
  return text.append(body).append(kClosing);
}

std::string FlatPresentation(std::string_view styles, std::string_view pages) {
  std::string slides(kDocumentUpToKind);
  slides.append("presentation").append(kSlidesUpToStyles).append(styles).append(kSlidesUpToPages);
  return slides.append(pages).append(kSlidesClosing);
}

// Has no style fragments, so the literal itself has to close the mimetype's quote and the root's
// start tag.
std::string FlatSpreadsheet(std::string_view tables) {
  std::string sheet(kDocumentUpToKind);
  sheet.append("spreadsheet\">\n<office:body><office:spreadsheet>").append(tables);
  return sheet.append("</office:spreadsheet></office:body></office:document>\n");
}

std::string OfficeConvert(const TempFolder& folder, const std::string& source, std::string_view target) {
  return Convert(folder, source, target, {});
}

// The extension of `name` matters twice: LibreOffice sees it on the written file, and it selects
// the filter here. Names other than ".fodp" and ".fods", thus ".fodt" and ".html", go to Writer's.
std::string OfficePdf(const TempFolder& folder, std::string_view name, std::string_view source, Tagging tagging) {
  const std::string tagged = tagging == Tagging::kTagged ? "true" : "false";
  const std::string filter = name.ends_with(".fodp")   ? "impress_pdf_Export"
                             : name.ends_with(".fods") ? "calc_pdf_Export"
                                                       : "writer_pdf_Export";
  // Filter options follow the filter's name as JSON, for example
  // pdf:writer_pdf_Export:{"UseTaggedPDF":{"type":"boolean","value":"true"}}. The colons within do
  // no harm, as only the part before the first one is taken for the extension.
  const std::string target = "pdf:" + filter + R"(:{"UseTaggedPDF":{"type":"boolean","value":")" + tagged + R"("}})";
  std::vector<std::string> options;
  // LibreOffice would otherwise open HTML as a Writer/Web document, to which Writer's PDF filter
  // does not belong.
  if (name.ends_with(".html")) options.emplace_back("--infilter=HTML (StarWriter)");
  return Convert(folder, folder.Write(name, source), target, options);
}
