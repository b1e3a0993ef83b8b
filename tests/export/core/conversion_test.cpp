#include "export/core/conversion/checks.h"
#include "export/core/structure/node.h"
#include "export/core/writer/write_stream.h"
#include "export/features/text/accessible_text.h"
#include "foundation/files/path_name.h"
#include "host/viewer/alerts.h"
#include "host/viewer/conversions.h"
#include "host/viewer/status.h"
#include "sdk/mox.h"
#include "sdk/tectra.h"
#include "tests/export/support/export_test.h"

namespace {

using enum KVConversionStatus;

constexpr const char* kSaveFailed = "Save As failed to process this document. No file was created.";

/// Three pages, each with a table.
PdfBuilder Sample(bool tagged = true) {
  TaggedPdf pdf;
  const auto table = [](Element cell) { return Group("Table", {Group("TR", {std::move(cell)})}); };
  const Elements elements = {table(pdf.Line("TD", "one")), table(pdf.NewPage().Line("TD", "two")),
                             table(pdf.NewPage().Line("TD", "three"))};
  return tagged ? pdf.Tagged(elements) : pdf.Untagged();
}

/// What all three formats have in common.
class EveryFormat : public ExportTest, public testing::WithParamInterface<std::string> {
 protected:
  KVConversionStatus SaveSample(KVConversionFlags flags = 0) { return Save(OpenPdf(Sample()), GetParam(), flags); }
  void WriteOlderTarget() { folder().Write("out." + GetParam(), "older"); }
  std::string TargetBytes() { return ReadFile(Target(GetParam())); }
  /// Only a text file keeps the pages that were written.
  bool LeftNoFragment() { return GetParam() == "txt" || !FileExists(Target(GetParam())); }
};

TEST_P(EveryFormat, OverwritesOnlyWhenItMay) {
  WriteOlderTarget();
  EXPECT_EQ(SaveSample(kConversionDontOverwrite), kFailed);
  EXPECT_EQ(TargetBytes(), "older");
  EXPECT_THAT(Reports(), ElementsAre(testing::AllOf(HasSubstr("Did not save."), HasSubstr("Output: out."))));
  EXPECT_EQ(SaveSample(), kSuccess);
  EXPECT_THAT(TargetBytes(), HasSubstr("three"));
}

TEST_P(EveryFormat, LeavesTheTargetAloneWhenCopyingIsForbidden) {
  WriteOlderTarget();
  ReplaceEntry<PDDocPermRequest>([](PDDoc, PDPermObject, PDPermOperation, void*) { return 1; });
  EXPECT_EQ(SaveSample(), kFailed);
  EXPECT_EQ(TargetBytes(), "older");
  EXPECT_EQ(Reports().at(0), "The document has insufficient permission for this operation");
}

TEST_P(EveryFormat, LeavesATargetAloneThatItCannotOpen) {
  WriteOlderTarget();
  ReplaceEntry<KSFileSysOpenFile>([](KSFileSys, KSPathName, KSFileMode, KSFile*) { return kErrGeneral; });
  EXPECT_EQ(SaveSample(), kFailed);
  EXPECT_EQ(TargetBytes(), "older");
}

TEST_P(EveryFormat, StopsWhenTheUserCancels) {
  host::Status& status = host::State<host::Status>();
  status.isCancelled = [&] { return status.progress.text == "Saving page 2 of 3"; };
  EXPECT_EQ(SaveSample(), kCancelled);
  EXPECT_TRUE(LeftNoFragment());
  EXPECT_FALSE(status.progress.running);
  ASSERT_EQ(status.reports.size(), 1U);
  EXPECT_EQ(status.reports[0].type, KVReportType::kMessage);
  EXPECT_EQ(status.reports[0].code, kErrCancelled);
}

TEST_P(EveryFormat, FailsWhenAWriteFallsShort) {
  ReplaceEntry<KSStmWrite>([](const char*, int32_t, int32_t count, KSStm) { return count - 1; });
  EXPECT_EQ(SaveSample(), kFailed);
  EXPECT_TRUE(LeftNoFragment());
  EXPECT_EQ(host::State<host::Status>().reports.at(0).type, KVReportType::kError);
}

TEST_P(EveryFormat, FailsWhenTheFileCannotBeClosed) {
  static decltype(KSFileClose)::Procedure close = nullptr;
  close = ReplaceEntry<KSFileClose>([](KSFile file) { return close(file), kErrGeneral; });
  EXPECT_EQ(SaveSample(), kFailed);
  EXPECT_TRUE(LeftNoFragment());
}

TEST_P(EveryFormat, FailsCleanlyOrSucceedsInFullWhenMemoryRunsOut) {
  host::Document& document = OpenPdf(Sample());
  for (long failAt = 0;; ++failAt) {
    const FailingAllocator allocator(failAt);
    const KVConversionStatus status = Save(document, GetParam());
    if (status == kSuccess) {
      ASSERT_THAT(TargetBytes(), HasSubstr("three")) << failAt;
    }
    if (!FailingAllocator::HasFailed()) break;
  }
}

INSTANTIATE_TEST_SUITE_P(, EveryFormat, testing::Values("rtf", "xml", "txt"),
                         [](const auto& info) { return info.param; });

using Conversion = ExportTest;

TEST_F(Conversion, TagsACopyOfAnUntaggedDocument) {
  host::Document& document = OpenPdf(Sample(/*tagged=*/false));
  ASSERT_EQ(Save(document, "doc"), kSuccess);
  EXPECT_THAT(RtfDocument(ReadFile(Target("doc"))).Texts(), ElementsAre("one", "two", "three"));
  EXPECT_TRUE(KSCabGetBool(settings(), setting::kNeedsTagging, false));
  EXPECT_FALSE(PDDocIsTagged(document.Handle()));
  EXPECT_EQ(PDDocGetFlags(document.Handle()) & kPDDocModified, 0U);
}

TEST_F(Conversion, TagsTheDocumentItselfWhenThereIsNoPlaceForACopy) {
  ReplaceEntry<KSFileSysGetTempPathName>([](KSFileSys, KSPathName) -> KSPathName { return nullptr; });
  host::Document& document = OpenPdf(Sample(/*tagged=*/false));
  EXPECT_EQ(Save(document, "rtf"), kSuccess);
  EXPECT_TRUE(PDDocIsTagged(document.Handle()));
  EXPECT_EQ(PDDocGetFlags(document.Handle()) & kPDDocModified, 0U);
}

TEST_F(Conversion, KeepsUnsavedEditsMarkedAsSuch) {
  host::Document& document = OpenPdf(Sample());
  MoxDocSetModified(PDDocGetMoxDoc(document.Handle()), true);
  EXPECT_EQ(Save(document, "rtf"), kSuccess);
  EXPECT_NE(PDDocGetFlags(document.Handle()) & kPDDocModified, 0U);
}

TEST_F(Conversion, NeedsTheTaggingServiceOnlyToRetag) {
  ReplaceEntry<TectraTagDocument>([](PDDoc, const TectraOptions*) -> KSBool { return false; });
  EXPECT_EQ(Save(OpenPdf(Sample()), "rtf"), kFailed);
  EXPECT_THAT(Reports(), ElementsAre(kSaveFailed));
  KSCabPutBool(settings(), setting::kRetag, false);
  EXPECT_EQ(Save(OpenPdf(Sample()), "rtf"), kSuccess);
}

TEST_F(Conversion, MakesNoWorkbookWithoutTables) {
  TaggedPdf pdf;
  EXPECT_EQ(Save(OpenPdf(pdf.Tagged({pdf.Line("P", "prose")})), "xml"), kFailed);
  EXPECT_FALSE(FileExists(Target("xml")));
  EXPECT_THAT(Reports(), ElementsAre("Save As was unable to find tables in this document. No file was created."));
}

TEST_F(Conversion, ShowsAnAlertWhereThereIsNobodyToReportTo) {
  FailEntry<TrelliNodeGetKids>();
  const CKSPathName path(Target("rtf").c_str(), /*deviceIndependent=*/false);
  const KVConvertFileProc convert = host::FindConversionHandler("rtf")->convertFile;
  EXPECT_EQ(convert(nullptr, 0, OpenPdf(Sample()).Handle(), path.path(), path.fileSys(), nullptr, nullptr), kFailed);
  EXPECT_THAT(host::State<host::Alerts>().Messages(), ElementsAre(kSaveFailed));
}

TEST_F(Conversion, RefusesAStructureThatIsNestedTooDeeply) {
  TaggedPdf pdf;
  Element nest = pdf.Line("P", "deep");
  for (int depth = 0; depth < kMaxStructureDepth; ++depth) nest = Group("Sect", {std::move(nest)});
  for (const char* extension : {"rtf", "xml"}) {
    EXPECT_EQ(Save(OpenPdf(pdf.Tagged({nest})), extension), kFailed);
    EXPECT_THAT(Reports().back(), HasSubstr("nested too deeply"));
  }
}

TEST_F(Conversion, ShowsItsProgressPageByPageInEachPass) {
  std::vector<std::string> texts;
  host::State<host::Status>().listener = [&](const host::Progress& progress) {
    if (!progress.text.empty() && (texts.empty() || texts.back() != progress.text)) texts.push_back(progress.text);
  };
  KSCabPutBool(settings(), setting::kRetag, false);
  Export(Sample());
  EXPECT_THAT(texts, ElementsAre("Checking tagging", "Checking tags on page 1 of 3", "Checking tags on page 2 of 3",
                                 "Checking tags on page 3 of 3", "Saving page 1 of 3", "Saving page 2 of 3",
                                 "Saving page 3 of 3", "Finished saving"));
}

TEST_F(Conversion, KeepsItsOwnDocumentOpenWhileItRuns) {
  host::View& other = ShowPdf(Sample());
  host::View& exported = ShowPdf(Sample());
  std::optional<std::pair<bool, bool>> closed;
  host::State<host::Status>().isCancelled = [&] {
    if (!closed) closed = {host::CloseView(exported), host::CloseView(other)};
    return false;
  };
  EXPECT_EQ(Save(exported.document, "rtf"), kSuccess);
  EXPECT_EQ(closed, std::pair(false, true));
  EXPECT_TRUE(host::CloseView(exported));
}

TEST_F(Conversion, ToAStreamTellsACancelFromSuccess) {
  PDDoc doc = OpenPdf(Sample()).Handle();
  for (const KVConvertStreamProc convert :
       {host::FindConversionHandler("rtf")->convertStream, &AccTextConvertStreamProc}) {
    for (const bool cancels : {false, true}) {
      host::State<host::Status>().isCancelled = [=] { return cancels; };
      KVStatusMonitorProcs monitor = host::StatusMonitor();
      CKSWriteStm output;
      EXPECT_EQ(convert(settings(), 0, doc, output.stream(), nullptr, &monitor, nullptr),
                cancels ? kCancelled : kSuccess);
      EXPECT_EQ(CountOf(output.bytes(), "three"), cancels ? 0 : 1);
    }
  }
}

TEST_F(Conversion, MayTagByTheSettingsOrElseByTheUsersAnswer) {
  KVStatusMonitorProcs monitor = host::StatusMonitor();
  KSCabPutBool(settings(), setting::kUseTagwright, true);
  EXPECT_TRUE(CheckTWAllowed(nullptr, settings(), &monitor));

  KSCabPutBool(settings(), setting::kUseTagwright, false);
  EXPECT_FALSE(CheckTWAllowed(nullptr, settings(), &monitor));
  EXPECT_EQ(Reports().size(), 1U);
  host::State<host::Alerts>().answers = {{.button = 1}};
  EXPECT_TRUE(CheckTWAllowed(nullptr, settings(), nullptr));
  EXPECT_FALSE(CheckTWAllowed(nullptr, settings(), nullptr));
}

}  // namespace
