/*
 * Checks the lowest layer of the RTF writer: text and markup go into a server, which tracks the
 * formatting in force and passes bytes on to a memory stream. The header is held back until
 * something is flushed, so tests compare what follows it. End() completes the document, and Body()
 * calls it before reading the output, so nothing can be added to a document after Body().
 */
#include "export/core/run/context.h"
#include "export/core/writer/write_stream.h"
#include "tests/export/support/export_test.h"

namespace {

class Writer : public ExportTest {
 protected:
  Writer() { server.SetHeaderPending(); }

  void Markup(std::string_view markup, CopyMode mode = CopyMode::kMarkup) { server.Copy(markup, mode); }

  /// Ends the document, and gives what follows its header.
  std::string Body() {
    // The header ends at the first line feed. Without one, find gives npos, and npos + 1 wraps to
    // 0, so the whole output is returned.
    server.End();
    const std::string_view rtf = output.bytes();
    return std::string(rtf.substr(rtf.find('\n') + 1));
  }

  CKSWriteStm output;
  // Takes the stream of the member above, which must therefore be declared first; the reference
  // below points into this context.
  RTFContext ctx{settings(), output.stream()};
  RTFServer& server = ctx.server;
};

TEST_F(Writer, WritesNothingUntilSomethingIsFlushed) {
  Markup("\\pard");
  server.End();
  EXPECT_FALSE(server.HeaderWritten());
  EXPECT_EQ(output.size(), 0U);
}

TEST_F(Writer, OpensWithTheHeaderAndWithoutAnEmptyParagraph) {
  Markup("\\par ");
  server.CopyText(u"a");
  EXPECT_EQ(Body(), "a}");
  EXPECT_THAT(std::string(output.bytes()),
              testing::StartsWith(R"({\rtf1\ansi\uc1\deff0 {\fonttbl}{\colortbl\red0\green0\blue0;})"
                                  R"({\stylesheet{\s0\f0\fs24\cf0\sbasedon222\snext0\ql Default;}})"
                                  R"({\*\generator Torvane Kestrix )"));
}

// A control word that ends in a letter or a digit would run into the text after it. Braces, hex
// escapes, an escaped backslash and a word that already has its blank need none.
TEST_F(Writer, PutsABlankOnlyWhereItEndsAControlWord) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"\\pard", "\\pard "}, {"{", "{"},         {"\\b}", "\\b}"},   {"\\fi-30", "\\fi-30 "},
      {"\\i ", "\\i "},      {"\\'20", "\\'20"}, {"\\\\b", "\\\\b"},
  };
  // The cases share one stream, so the expected text grows with them.
  std::string expected;
  for (const auto& [markup, written] : cases) {
    Markup(markup);
    server.CopyText(u"x");
    expected += std::string(written) + "x";
  }
  Markup("\\ul");
  Markup("", CopyMode::kGroupStart);
  server.CopyText(u"x");
  EXPECT_EQ(Body(), expected + "\\ul x}");
}

TEST_F(Writer, FollowsTheFormattingThatAReaderWouldHave) {
  // The inner group inherits font 2 and replaces the size, the weight and the colour. The escaped
  // brace opens no group.
  Markup("\\b\\f2\\fs30{\\b0\\i\\cf3\\{\\fs9");
  EXPECT_EQ(ctx.Run(), (RunFormat{.color = 3, .font = 2, .size = 9, .italic = true}));
  // \fi20 and \brdrs must not be read as \f, \i or \b. The closing brace then brings back bold,
  // font 2 and size 30.
  Markup("\\fi20\\brdrs}");
  EXPECT_EQ(ctx.Run(), (RunFormat{.font = 2, .size = 30, .bold = true}));
  Markup("\\pard\\plain");
  EXPECT_EQ(ctx.Run(), kDefaultRunFormat);
}

TEST_F(Writer, EndsAParagraphThatOnlyResetsSoThatTheOneBeforeKeepsItsProperties) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"\\ls1\\ilvl1 b\\par\\pard\\pard ", "\\ls1\\ilvl1 b\\par\\pard\\pard \\par }"},
      {"b\\par\\pard\\plain", "b\\par\\pard\\plain\\par }"},
      // No paragraph after the last, one that keeps its properties, or one that a group closes.
      {"b\\pard\\plain", "b\\pard\\plain }"},
      {"b\\par", "b\\par }"},
      {"b\\par}\\pard", "b\\par}\\pard }"},
      {"b\\\\par\\pard", "b\\\\par\\pard }"},
  };
  for (const auto& [markup, written] : cases) {
    // End() finishes a document, so each case needs a stream and a context of its own.
    CKSWriteStm out;
    RTFContext run{settings(), out.stream()};
    run.server.SetHeaderPending();
    run.server.CopyText(u"a");
    run.server.Copy(markup, CopyMode::kMarkup);
    run.server.End();
    const std::string_view rtf = out.bytes();
    EXPECT_EQ(rtf.substr(rtf.find('\n') + 1), "a" + std::string(written));
  }
}

TEST_F(Writer, BreaksLinesOfHexData) {
  // 70 bytes make 140 digits: 130 on the first line, then the line feed at index 130, then the
  // last ten.
  Markup(std::string(70, '\xAB'), CopyMode::kHexData);
  const std::string body = Body();
  EXPECT_EQ(body.find('\n'), 130U);
  EXPECT_EQ(body.substr(131), "ababababab}");
}

// Redirections do not nest, and ending one that was never begun fails. The bold set in the side
// stream must not remain in force in the main one.
TEST_F(Writer, RedirectsOnceAndComesBackWithItsFormatting) {
  CKSWriteStm side;
  EXPECT_FALSE(server.EndRedirectStm());
  EXPECT_TRUE(server.RedirectStm(side.stream()));
  EXPECT_FALSE(server.RedirectStm(output.stream()));
  Markup("\\b");
  server.CopyText(u"aside");
  EXPECT_TRUE(server.EndRedirectStm());

  EXPECT_FALSE(ctx.Run().bold);
  EXPECT_EQ(side.bytes(), "\\b aside");
  EXPECT_EQ(Body(), "}");
}

// End() has to leave the open redirection by itself, so that the closing brace goes to the
// document's own stream.
TEST_F(Writer, EndsInItsOwnStreamWhenARedirectionWasLeftOpen) {
  server.RedirectStm(CKSWriteStm().stream());
  Markup("\\b");
  EXPECT_EQ(Body(), "}");
}

// The \pard and \par inside the annotation belong to the comment. The framed paragraph around it
// still has its text, and the \par after the group is what ends it.
TEST_F(Writer, DoesNotTakeTheParagraphsOfACommentForTheDocuments) {
  Markup("\\absw900");
  server.CopyText(u"framed");
  Markup("{\\*\\annotation{\\*\\atndate 0}\\pard\\plain one\\par two}");
  EXPECT_TRUE(server.Reader().ParagraphHasText());
  Markup("\\par");
  EXPECT_TRUE(server.Reader().FollowsFrame());
}

}  // namespace
