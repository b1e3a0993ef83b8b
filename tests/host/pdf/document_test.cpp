/*
 * Checks documents from opening to saving: the reasons given for unusable files, late damage,
 * information and permissions, and what a saved copy keeps, leaves out and remembers. The files
 * are built in memory with PdfBuilder, and qpdf encrypts or packs them where that matters. Most
 * tests edit or save an open document and then open the result again, or search its bytes, to see
 * what really reached the file.
 */
#include <gmock/gmock.h>

#include "host/pdf/writer.h"
#include "host/runtime/paths.h"
#include "sdk/core_tool.h"
#include "sdk/pds.h"
#include "tests/support/documents.h"
#include "tests/support/host_test.h"

namespace host {
namespace {

using testing::HasSubstr;
using testing::Not;

class DocumentTest : public HostTest {
 protected:
  static PdfBuilder Sample() {
    PdfBuilder pdf;
    pdf.AddPage(MarkedText(0, 72, 700, "Hello"));
    pdf.AddToTrailer("/Info " + pdf.Add("<< /Title (A title) >>"));
    return pdf;
  }

  /// The sample with the owner's password "owner".
  std::string Encrypted(const std::string& userPassword, const std::vector<std::string>& options) {
    // The weaker methods are refused by qpdf unless it is told to allow them. The options begin
    // with the key length, which must come right after the two passwords.
    std::vector<std::string> command{"qpdf",      "--allow-weak-crypto", "--object-streams=generate",
                                     "--encrypt", userPassword,          "owner"};
    command.insert(command.end(), options.begin(), options.end());
    // The "--" ends the encryption options. The last argument is an empty file that qpdf
    // overwrites, and its path is what the method returns.
    command.insert(command.end(), {"--", PdfFile(Sample().Bytes()), PdfFile("")});
    EXPECT_EQ(RunProgram(command).status, 0);
    return command.back();
  }
};

TEST_F(DocumentTest, SaysWhyAFileCannotBeUsed) {
  // Writes no cross-reference table, so the reader has to find the objects by itself before it can
  // judge the page tree.
  const auto withPages = [](const std::string& kids, const std::string& more = "") {
    return "%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n2 0 obj<</Type/Pages/Kids[" + kids + "]>>endobj\n" +
           more + "trailer<</Root 1 0 R>>";
  };
  // Each node from 3 to 999 has the next one as its kid, so the tree goes down without ever
  // branching or repeating: too deep, but not cyclic.
  std::string chain;
  for (int i = 3; i < 1000; ++i) {
    chain += std::to_string(i) + " 0 obj<</Type/Pages/Kids[" + std::to_string(i + 1) + " 0 R]>>endobj\n";
  }
  const std::pair<std::string, const char*> cases[] = {{folder() / "absent.pdf", "No such file"},
                                                       {folder().path(), "not a file"},
                                                       {PdfFile(""), "not a PDF"},
                                                       {PdfFile("Plain text\n"), "not a PDF"},
                                                       {PdfFile(withPages("")), "no pages"},
                                                       {PdfFile(withPages("2 0 R")), "cyclic"},
                                                       {PdfFile(withPages("3 0 R", chain)), "too deep"}};
  for (const auto& [path, reason] : cases) EXPECT_THAT(MessageOf([&path] { OpenPdfFile(path); }), HasSubstr(reason));
}

TEST_F(DocumentTest, KeepsEditsWhenDamageIsFoundLate) {
  PdfBuilder pdf = Sample();
  const PdfBuilder::Ref late = pdf.Add("(late)");
  std::string bytes = pdf.Bytes();
  // Turns a reference such as "9 0 R" into the header "9 0 obj". It is overwritten with as many
  // question marks, so the offsets of all other objects stay right and the file opens without
  // complaint.
  const std::string header = late.substr(0, late.find(' ')) + " 0 obj";
  bytes.replace(bytes.rfind(header), header.size(), std::string(header.size(), '?'));

  Document& document = OpenPdfFile(PdfFile(bytes));
  // The edit comes before the first use of the damaged object, so whatever is done about the
  // damage must leave the edit in place.
  document.Catalog().Put("Edit", Object::Integer(1));
  EXPECT_TRUE(ObjectAt(document, late).IsNull());
  EXPECT_EQ(document.Catalog().Get("Edit").AsInteger(), 1);
}

TEST_F(DocumentTest, TellsOfItsInformationAndTags) {
  PdfBuilder pdf = Sample();
  pdf.AddToTrailer("/ID [<010203> <04>]");
  PDDoc plain = OpenPdf(pdf).Handle();
  // Added after the first document was opened, so one builder gives both an untagged and a tagged
  // file.
  pdf.Tag({{"P", {0}}});
  PDDoc tagged = OpenPdf(pdf).Handle();

  char buffer[4];
  // Without a buffer the full length is returned, 7 for "A title". With 4 bytes, 3 characters fit
  // before the terminator.
  EXPECT_EQ(PDDocGetInfo(plain, "Title", nullptr, 0), 7);
  EXPECT_EQ(PDDocGetInfo(plain, "Title", buffer, sizeof buffer), 3);
  EXPECT_STREQ(buffer, "A t");
  // The identifier is made of bytes and not of text, so its length comes from the returned count.
  EXPECT_EQ(std::string(buffer, PDDocGetID(plain, 0, buffer, sizeof buffer)), "\1\2\3");
  EXPECT_NE(PDDocGetFile(plain), nullptr);

  MoxObj root;
  EXPECT_FALSE(PDDocHasTags(plain) || PDDocGetStructTreeRoot(plain, &root));
  EXPECT_TRUE(PDDocHasTags(tagged) && PDDocGetStructTreeRoot(tagged, &root));
  EXPECT_EQ(PDSTreeRootGetNumKids(root), 1);
}

TEST_F(DocumentTest, PermissionsComeFromTheEncryptionAndThePassword) {
  const struct {
    std::vector<std::string> options;
    const char* password;
    bool copy;
    bool accessible;
  } cases[] = {
      {{"256"}, "", true, true},
      {{"256", "--extract=n"}, "", false, true},
      {{"256", "--extract=n"}, "wrong", false, true},
      {{"256", "--extract=n"}, "owner", true, true},
      {{"128", "--use-aes=n", "--extract=n", "--accessibility=n"}, "", false, false},
      {{"40", "--extract=n"}, "", false, false},
  };
  for (const auto& [options, password, copy, accessible] : cases) {
    SCOPED_TRACE(testing::PrintToString(options) + password);
    Document& document = OpenView(Encrypted("", options), password).document;
    EXPECT_EQ(document.Permits(PDPermOperation::kCopy), copy);
    EXPECT_EQ(document.Permits(PDPermOperation::kAccessible), accessible);
    EXPECT_THAT(ContentOf(document.PageAt(0)), HasSubstr("Hello"));
  }
}

TEST_F(DocumentTest, ACopyKeepsEditsAndEncryptionAndTheViewerCanReopenIt) {
  const std::vector<std::string> methods[] = {{"40"}, {"128", "--use-aes=y", "--cleartext-metadata"}, {"256"}};
  for (const std::vector<std::string>& method : methods) {
    const std::string path = Encrypted("secret", method);
    EXPECT_THAT(MessageOf([&] { OpenView(path); }), HasSubstr("needs a password"));
    EXPECT_THAT(MessageOf([&] { OpenView(path, "guess"); }), HasSubstr("wrong"));
    Document& document = OpenView(path, "secret").document;
    // A new string and a new stream, because both have to be encrypted on writing, unlike those
    // that were read from the file.
    document.Catalog().Put("Note", document.NewString("new string"));
    document.Catalog().Put("Data", document.NewStream("new stream"));

    const OwnedPath copyPath = NewPath(PdfFile(""));
    const PDDocCopyParamsRec params{.path = copyPath.get()};
    PDDocCopyToFile(document.Handle(), &params);
    // Writing a copy is not saving, so the edits still count as unsaved.
    EXPECT_TRUE(document.IsModified());
    // If the string were found in the raw bytes, it would have been written without encryption.
    EXPECT_THAT(ReadFile(PathString(copyPath.get())), Not(HasSubstr("new string")));
    EXPECT_EQ(RunProgram({"qpdf", "--check", "--password=secret", PathString(copyPath.get())}).status, 0);

    // Without a callback to authorize it the copy must not open; with one that asks KVAuthorizeDoc
    // it does, though no password is given here.
    EXPECT_NE(RaisedBy([&] { PDDocOpen(copyPath.get(), nullptr, nullptr, nullptr, false); }), 0);
    PDDoc handle = PDDocOpen(
        copyPath.get(), nullptr, [](PDDoc doc, void*) { return KVAuthorizeDoc(doc); }, nullptr, false);
    Document& copy = Document::From(handle);
    EXPECT_EQ(copy.Catalog().Get("Note").AsBytes(), "new string");
    EXPECT_EQ(copy.Catalog().Get("Data").StreamData(), "new stream");
    EXPECT_EQ(copy.Trailer().Get("Info").Get("Title").AsBytes(), "A title");
    EXPECT_EQ(Draw(copy.PageAt(0)), Draw(document.PageAt(0)));
    PDDocClose(handle);
  }
}

TEST_F(DocumentTest, SavingKeepsTheDigitsOfRealsAlsoInAnEditedObject) {
  PdfBuilder pdf;
  // These numbers have more digits than a single-precision number holds, and one lacks its leading
  // zero, so they survive just if their source text is kept.
  pdf.AddPage("", "/MediaBox [0 0 595.303937007874 841.91998] /Note << /Text (kept) /Scale -.100000001 >>");
  const std::string plain = folder().Write("plain.pdf", pdf.Bytes());
  const std::string packed = folder() / "packed.pdf";
  ASSERT_EQ(
      RunProgram({"qpdf", "--object-streams=generate", "--encrypt", "", "owner", "256", "--", plain, packed}).status,
      0);

  for (const std::string& path : {plain, packed}) {
    Document& document = OpenPdfFile(path);
    // Changing the page's dictionary makes it an edited object, whose untouched entries must still
    // be written as they were read.
    document.PageAt(0).Dict().Put("UserUnit", Object::Real(1.5));
    const std::string saved = SavedBytes(document);
    for (const char* real : {"[0 0 595.303937007874 841.91998]", " -.100000001", " 1.5"})
      EXPECT_THAT(saved, HasSubstr(real));
    EXPECT_EQ(OpenPdfFile(PdfFile(saved)).PageAt(0).Dict().Get("Note").Get("Text").AsBytes(), "kept");
  }
}

TEST_F(DocumentTest, SavingWritesOnlyWhatIsInUseHoweverLongTheChain) {
  PdfBuilder pdf = Sample();
  PdfBuilder::Ref link = pdf.Add("(end of the chain)");
  // A chain of 30000 arrays, each referring to the one before, would exhaust the stack of a writer
  // that calls itself for each reference.
  for (int i = 0; i < 30000; ++i) link = pdf.Add("[" + link + "]");
  pdf.Add("(unused)");
  pdf.AddToCatalog("/Chain " + link + " /Private_Old " + pdf.Add("(omitted)") + " /Dangling [999999 0 R]");
  Document& document = OpenPdf(pdf);

  const std::string path = folder() / "copy.pdf";
  SaveCopy(document, path, {.omittedKeyPrefixes = {"Private_"}});
  const std::string saved = ReadFile(path);
  EXPECT_THAT(saved, HasSubstr("end of the chain"));
  // The unused string, the entry with the omitted prefix along with its value, and the reference
  // to an object that does not exist must all be gone.
  for (const char* absent : {"unused", "omitted", "Private_", "999999"})
    EXPECT_EQ(saved.find(absent), std::string::npos) << absent;
  // The omission concerns the copy; the open document keeps its entry and does not count as
  // modified.
  EXPECT_FALSE(document.IsModified());
  EXPECT_TRUE(document.Catalog().Get("Private_Old").IsString());

  EXPECT_THAT(MessageOf([&] { SaveCopy(document, document.Path()); }), HasSubstr("own file"));
  // On Linux each write to this device fails for want of space, so the failure must come out as a
  // message.
  EXPECT_THAT(MessageOf([&] { SaveCopy(document, "/dev/full"); }), HasSubstr("No space"));
}

TEST_F(DocumentTest, KnowsTheCopiesOfAFileUntilTheLastDocumentThatSharesItsAllowanceCloses) {
  // Counts are compared with this one, as documents of other tests may have left copies known.
  const size_t known = Document::KnownCopies();
  std::unique_ptr<Document> original = Document::Open(PdfFile(Sample().Bytes()));
  const std::string first = folder() / "first.pdf";
  SaveCopy(*original, first);
  // Opening and closing the copy does not make it forgotten while the original is open.
  Document::Open(first).reset();
  EXPECT_EQ(Document::KnownCopies(), known + 1) << "its original is still open";
  SaveCopy(*original, folder() / "unopened.pdf");
  original.reset();
  EXPECT_EQ(Document::KnownCopies(), known);

  // A copy of a copy, made after the original closed.
  original = Document::Open(PdfFile(Sample().Bytes()));
  const std::string second = folder() / "second.pdf";
  SaveCopy(*original, second);
  std::unique_ptr<Document> copy = Document::Open(second);
  // The open copy now carries the allowance alone, so second.pdf stays known and third.pdf joins
  // it: two more than at the start.
  original.reset();
  SaveCopy(*copy, folder() / "third.pdf");
  EXPECT_EQ(Document::KnownCopies(), known + 2);
  copy.reset();
  EXPECT_EQ(Document::KnownCopies(), known);
}

}  // namespace
}  // namespace host
