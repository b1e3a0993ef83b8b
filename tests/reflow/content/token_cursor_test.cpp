#include "reflow/content/tokens/token_cursor.h"

#include <gmock/gmock.h>

#include <sstream>
#include <string>

#include "host/viewer/alerts.h"
#include "host/viewer/features.h"
#include "reflow/content/geometry/fixed_math.h"
#include "reflow/content/streams/page_content.h"
#include "reflow/content/tokens/bdc_scan.h"
#include "sdk/core.h"
#include "tests/support/documents.h"
#include "tests/support/host_test.h"

namespace {

using testing::ElementsAre;

std::string SingleSpaced(std::string_view text) {
  std::istringstream words{std::string(text)};
  std::string joined;
  for (std::string word; words >> word;) joined += (joined.empty() ? "" : " ") + word;
  return joined;
}

class TokenCursor : public PlugInTest {
 protected:
  TokenStuffRec& Open(std::string_view content) {
    PdfBuilder pdf;
    pdf.AddPage(content);
    PDPage page = OpenPdf(pdf).PageAt(0).Handle();
    tokens_.emplace().CreateTokenizer(PageIStreamOpen(page), page);
    return *tokens_;
  }

  /// Reads up to the first token with this text.
  TokenStuffRec& OpenAt(std::string_view content, std::string_view text) {
    TokenStuffRec& tokens = Open(content);
    while (!tokens.CurrentTokenIs(text)) tokens.NextNoErr();
    return tokens;
  }

  TokenStuffRec& ReadAll(std::string_view content) {
    TokenStuffRec& tokens = Open(content);
    while (tokens.NextOrEnd()) continue;
    return tokens;
  }

  std::string Rewritten(_t_patch_istream& out) {
    out.SetSource(tokens_->DestroyTokenizer());
    return SingleSpaced(IStream_ReadAll(out));
  }

  static std::vector<std::string> Alerts() { return host::State<host::Alerts>().Messages(); }

 private:
  std::optional<TokenStuffRec> tokens_;
};

constexpr std::string_view kImage = "BI /W 4 /H 1 /BPC 8 /CS /G ID (EI) EI";

TEST_F(TokenCursor, TakesCompatibilitySectionsOutOfTheStream) {
  const std::string image(kImage);
  const std::pair<std::string, std::string> cases[] = {
      {"1 xyz BX /Foo 1 xyz 2 w EX 3 xyz EX BX BX x EX z EX q", "1 xyz 2 w 3 xyz q"},
      {"BX " + image + " xyz EX", image},
  };
  for (const auto& [source, kept] : cases) {
    ReadAll(source);
    EXPECT_EQ(Rewritten(*PatchedIStreamOpen()), kept);
  }
  host::State<host::Features>().debugNotes = true;
  ReadAll("BX xyz");
  EXPECT_THAT(Alerts(), ElementsAre("Unmatched BX or EX"));
}

TEST_F(TokenCursor, DeletesMarkedContentButForItsState) {
  TokenStuffRec& tokens =
      OpenAt("/A BMC q /B <</K [1]>> BDC 1 0 0 rg " + std::string(kImage) + " [2] 0 d EMC BT [(EMC)] TJ ET Q EMC 0 0 m",
             "BMC");
  _t_patch_istream out;
  EXPECT_EQ(tokens.SkipMarkedContentThruEMC_Deleting(out), TokenResult::kToken);
  EXPECT_EQ(Rewritten(out), "/A BMC q 1 0 0 rg [2] 0 d Q EMC 0 0 m");

  EXPECT_EQ(OpenAt("/A BMC /B BMC EMC", "BMC").SkipMarkedContentThruEMC(), TokenResult::kEnd);
}

TEST_F(TokenCursor, FollowsTheGraphicsState) {
  TokenStuffRec& tokens = OpenAt("Q 2 0 0 2 0 0 cm q 1 0 0 1 10 20 cm /F#201 12 Tf 1 0 .5 rg 0 0 0 1 K 50 Tz n Q", "n");
  EXPECT_EQ(GraphicsState2CharStar(tokens.GraphicsState()), "2 0 0 2 20 40 cm /F#201 12 Tf 1 0 0.5 rg 0 0 0 1 K");
  EXPECT_EQ(tokens.GraphicsState().horizontalScale, IntToFixed(50));

  const GraphicsStateQ saved = tokens.CreateDuplicateGraphicsStateQ();
  tokens.NextNoErr();
  EXPECT_EQ(GraphicsState2CharStar(tokens.GraphicsState()), "2 0 0 2 0 0 cm 0 g 0 G");
  EXPECT_GT(tokens.GraphicsState().changeCount, saved.Top().changeCount);
  tokens.ReplaceGraphicsStateQ(saved);
  EXPECT_EQ(tokens.GraphicsState().fontName, "F 1");
}

TEST_F(TokenCursor, FollowsTheLine) {
  const std::pair<std::string_view, int> cases[] = {
      {"BT 0 -14 TD T* (x)", -28},  {"BT 2 0 0 2 0 100 Tm 5 -3 Td (x)", 94},
      {"BT 12 TL T* (x) Tj", -12},  {"BT 12 TL (a) ' (x\\)) %\n'", -24},
      {"BT 12 TL 1 2 (x) \"", -12},
  };
  for (const auto& [source, y] : cases) {
    EXPECT_EQ(OpenAt(source, "x").TextParams().textMatrix.v, IntToFixed(y)) << source;
  }

  TokenStuffRec& tokens = OpenAt("BT 1 2 (" + std::string(9000, 'x') + ")\" ET", "x");
  EXPECT_EQ(tokens.GraphicsState().wordSpacing, IntToFixed(1));
  EXPECT_EQ(tokens.GraphicsState().charSpacing, IntToFixed(2));
  EXPECT_EQ(tokens.CurrentTokenFirstIndex(), 8);
}

TEST_F(TokenCursor, GivesAStringsBytesAsTokensWhicheverWayTheyAreRead) {
  const std::string content = "BT (a(b\\(c)d) Tj [<4142 43>] TJ (" + std::string(40, 'x') + "y) Tj ET";
  // The current token, the one before it, and the strings among the operands.
  const auto seen = [](const TokenStuffRec& tokens) {
    const _t_Token& before = tokens.Tn(1);
    return std::tuple(tokens.T().kind, std::string(tokens.T().Text()), tokens.T().start, tokens.T().end, before.kind,
                      before.start, std::string(tokens.OperandStrings()), tokens.OperandStringBytes());
  };
  std::vector<decltype(seen(std::declval<TokenStuffRec&>()))> oneByOne;
  for (TokenStuffRec& tokens = OpenAt(content, "BT"); tokens.NextOrEnd();) oneByOne.push_back(seen(tokens));
  EXPECT_EQ(std::get<6>(oneByOne.at(11)), "a(b(c)d");

  // Every other byte from a run, and the rest through `Next`, which must give those that the run read ahead.
  TokenStuffRec& tokens = OpenAt(content, "BT");
  for (size_t i = 0; i < oneByOne.size(); ++i) {
    // Where no byte comes, the next token has been read instead.
    std::optional<StringByte> byte;
    if (i % 2 == 0) {
      byte = tokens.NextStringByte();
    } else {
      ASSERT_TRUE(tokens.NextOrEnd());
    }
    ASSERT_EQ(seen(tokens), oneByOne[i]) << i;
    if (byte) {
      EXPECT_EQ(std::tuple(static_cast<char>(byte->value), byte->start, byte->end),
                std::tuple(tokens.T().text[0], tokens.T().start, tokens.T().end));
    }
  }
  EXPECT_FALSE(tokens.NextOrEnd());
}

TEST_F(TokenCursor, ReportsEachFaultOfStateOnce) {
  ReadAll("ET BT ET BT BT ET BT 1 0 0 1 x 0 Tm ET 1 0 cm");
  EXPECT_THAT(Alerts(),
              ElementsAre("ET outside a BT-ET", "BT inside a BT", "Page Content Parse Failure: Bad token before Tm",
                          "Page Content Parse Failure: Bad token before cm"));
}

TEST_F(TokenCursor, ConsumesPathsAndTextObjects) {
  TokenStuffRec& path = OpenAt("q 10 20 m 1 1 l h S Q", "m");
  EXPECT_EQ(path.Token_PathOpArgStart(), 2);
  path.ConsumePath();
  EXPECT_TRUE(path.CurrentTokenIsOp("S") && path.CurrentTokenIsPaintOp());
  EXPECT_EQ(MessageOf([&] { OpenAt("0 0 m /X l", "m").ConsumePath(); }), "Bad Token in Path");

  TokenStuffRec& text = OpenAt("BT (ET) Tj [(b) 3] TJ ET q", "BT");
  text.ConsumeBTET();
  EXPECT_EQ(text.CurrentTokenLastIndexPlusOne(), 24);
  EXPECT_EQ(RaisedBy([&] { OpenAt("BT (a) Tj", "BT").ConsumeBTET(); }), kErrBadOperand);
  EXPECT_EQ(RaisedBy([&] { ReadAll("(open"); }), kErrBadToken);
}

TEST_F(TokenCursor, ScansPropertyLists) {
  const auto scan = [&](std::string_view source) { return ScanMarkedContentProperties(OpenAt(source, "<<")); };
  const MarkedContentProperties all = scan(
      "<< /Foo << /MCID 7 >> /MCID 5 /Alt (/MCID 8) /X [/MCID 9] /Type /Page /BBox [0 1 2 3.5] /Attached [/Top] >> "
      "BDC");
  EXPECT_TRUE(all.isBDC);
  EXPECT_EQ(all.mcid, 5);
  EXPECT_EQ(all.type, KSAtomFromString("Page"));
  EXPECT_EQ(all.bbox, (KSFixedRect{0, 0x38000, IntToFixed(2), IntToFixed(1)}));
  EXPECT_THAT(all.attached, ElementsAre(KSAtomFromString("Top"), kNoAtom, kNoAtom, kNoAtom));

  const MarkedContentProperties none = scan("<< /MCID 5.0 /Type >> DP");
  EXPECT_FALSE(none.isBDC);
  EXPECT_EQ(none.mcid, -1);

  EXPECT_EQ(MessageOf([&] { scan("<< >> Tj"); }), "Bad Token In Dict");
  EXPECT_EQ(MessageOf([&] { scan("<< /BBox [0 0 1 1 1] >> BDC"); }), "Bad Value for Rec: Not Four Element Array");
  EXPECT_EQ(MessageOf([&] { scan("<< /Attached [/A /B /C /D /E] >> BDC"); }), "Bad Value in Array");
  EXPECT_EQ(RaisedBy([&] { scan("<< /BBox [0 0 1] >> BDC"); }), kErrBadOperand);
}

}  // namespace
