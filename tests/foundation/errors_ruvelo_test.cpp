/*
 * Checks how the error classes compose their messages, which of them the foundation throws, and
 * how they are shown or passed on. Messages are read straight from the error object or from the
 * alerts that the host recorded. The handlers are tested while an exception is being handled, as
 * they depend on it.
 */
#include <gmock/gmock.h>

#include "foundation/memory/host_memory.h"
#include "foundation/policy/ruvelo/errors.h"
#include "host/runtime/texts.h"
#include "host/viewer/alerts.h"
#include "tests/support/documents.h"
#include "tests/support/host_test.h"

namespace {

using testing::ElementsAre;
using testing::Property;
using testing::Throws;
using Errors = FoundationTest;

// Takes the error as an rvalue because the text is detached from it; the error is not used
// afterwards.
std::string FullText(CErr&& error, CErr::errorStringType type = CErr::kLines) {
  return host::Utf8(ScopedText(error.detachFullErrorKSText(type)).get());
}

TEST_F(Errors, ComposeTheirMessages) {
  const KSErrorCode known = host::ErrorCodeFor("Disk full.");
  const CKSPathName path("/a/b.pdf", false);
  // Context, error and extra text appear in this order whatever the order of the calls that set
  // them. `kOneLine` joins them with spaces.
  general_error general(IDS_ErrParameter);
  general.extraText() = "Width";
  general.setContext(IDS_ErrFail);

  EXPECT_EQ(FullText(std::move(general), CErr::kOneLine),
            "Fail Internal error: a function parameter had an incorrect value. Width");
  EXPECT_EQ(FullText(ksraise_error(known)), "Kestrix Error\nDisk full.");
  // Only the last part of the source path is printed, so messages do not depend on the build
  // directory. With a null path the line number stands alone.
  EXPECT_EQ(FullText(internal_error(nullptr, 123, "a/b.cpp")), "Unexpected Internal Error Occured.\n(b.cpp Line 123)");
  EXPECT_EQ(FullText(internal_error(nullptr, 1, nullptr)), "Unexpected Internal Error Occured.\n(Line 1)");
  EXPECT_EQ(FullText(file_error(IDS_ErrFile, path, 1)), "File Error..\nFile: /a/b.pdf");
  EXPECT_EQ(FullText(ksfileraise_error(IDS_ErrFile, 0x7FFF1234, path)), "Unknown errorFile Error..\nFile: /a/b.pdf");
}

TEST_F(Errors, AreWhatTheFoundationThrows) {
  FailEntry<KSTextNew, kErrCancelled>();
  EXPECT_THAT([] { const CKSText text; }, Throws<ksraise_error>(Property(&CErr::getErrorCode, kErrCancelled)));
  // The product is 2^32, which no longer fits into 32 bits. The call must notice this and throw,
  // and not allocate the wrapped size of 0.
  EXPECT_THAT([] { KSSureCalloc(0x10000, 0x10000); }, Throws<general_error>(Property(&CErr::getID, IDS_ErrMemory)));
}

TEST_F(Errors, AreShownOverTheirDocumentOrElseNoted) {
  PdfBuilder pdf;
  pdf.AddPage("");
  ShowPdf(pdf);
  const auto& alerts = host::State<host::Alerts>();
  // An error made with a document is shown over that document's window, which the check of
  // `parent` confirms.
  CErr(KVDocGetPDDoc(KVAppGetActiveDoc()), IDS_ErrFail).alert();
  // From here on alerts with parameters fail, so the second error cannot be shown and leaves
  // "CErr::alert error" in its place.
  FailEntry<KVAlertWithParams>();
  CErr(IDS_ErrFail).alert();
  ASSERT_THAT(alerts.Messages(), ElementsAre("Fail", "CErr::alert error"));
  EXPECT_EQ(alerts.shown[0].parent, KVAppGetActiveDoc());
}

TEST_F(Errors, ForeignExceptionsAreConvertedOnlyWhenAsked) {
  const auto whileHandling = [](auto exception, auto handler) {
    try {
      throw exception;
    } catch (...) {
      // Must be called inside the catch block: the handler gets no exception as an argument and
      // can find it only as the one being handled.
      handler(IDS_ErrFail, 7, nullptr);
    }
  };
  // An `int` is not a known exception, so this handler lets it pass on unchanged.
  EXPECT_THROW(whileHandling(1, CErr_HandleKnownExceptionsInContext), int);
  EXPECT_THROW(whileHandling(ksraise_error(1), CErr_SetContextAndRethrow), ksraise_error);
  // The same `int` is now turned into an internal error with the given line, 7, and shown under
  // the context "Fail".
  whileHandling(1, CErr_HandleAllExceptionsInContext);
  whileHandling(general_error(IDS_ErrUnknown), CErr_HandleKnownExceptionsInContext);
  EXPECT_THAT(host::State<host::Alerts>().Messages(),
              ElementsAre("Fail\nUnexpected Internal Error Occured.\n(Line 7)", "Fail\nUnknown error"));
}

}  // namespace
