#include "reflow/content/fonts/stream_dump.h"

#include <array>
#include <cinttypes>
#include <cstdlib>

#include "foundation/holders.h"
#include "reflow/content/text/number_text.h"
#include "reflow/content/text/pdf_syntax.h"
#include "sdk/mox.h"

namespace {

constexpr size_t kBytesPerRow = 64;

void Write(std::FILE* file, std::string_view text) { std::fwrite(text.data(), 1, text.size(), file); }

ScopedStm OpenIfStream(MoxObj object) {
  const bool isStream = MoxObjGetType(object) == MoxType::kStream;
  return ScopedStm(isStream ? MoxStreamOpenStm(object, MoxOpenMode::kDecoded) : nullptr);
}

void WriteRuler(std::FILE* file) {
  constexpr size_t kBytesPerMark = 4;
  Write(file, "offset ");
  for (size_t byte = 0; byte < kBytesPerRow; byte += kBytesPerMark) Write(file, "|       ");
  Write(file, "\n");
}

void WriteRow(std::FILE* file, size_t offset, std::string_view bytes) {
  std::fprintf(file, "%06zx %s\n       ", offset, HexDigits(bytes).c_str());
  for (const char byte : bytes) std::fprintf(file, "%c ", byte >= '!' && byte <= '}' ? byte : ' ');
  Write(file, "\n");
}

/// Five decimals of a 16.16 fraction. An even neighbour that stands for the same fraction is likelier to be what the
/// program's author wrote.
int64_t FiveDecimals(int64_t fraction) {
  constexpr int64_t kUnit = 100000;
  const int64_t nearest = (fraction * kUnit + kFixedOne / 2) / kFixedOne;
  if (nearest % 2 == 0) return nearest;
  for (const int64_t neighbour : {nearest - 1, nearest + 1}) {
    if ((neighbour * kFixedOne + kUnit / 2) / kUnit == fraction) return neighbour;
  }
  return nearest;
}

miString RealText(KSFixed value) {
  const int64_t magnitude = std::abs(int64_t{value});
  miString text;
  mirSprintf(text, "%s%" PRId64 ".%05" PRId64, value < 0 ? "-" : "", magnitude / kFixedOne,
             FiveDecimals(magnitude % kFixedOne));
  text.erase(text.find_last_not_of('0') + 1);
  if (text.ends_with('.')) text.pop_back();
  return text;
}

miString IntegerText(int32_t value) {
  miString text;
  mirSprintf(text, "%" PRId32, value);
  return text;
}

miString CharstringText(std::string_view charstring) {
  constexpr size_t kMaxLength = 400;
  _t_CSTokenizer tokenizer(charstring);
  miString text;
  for (_t_CSToken token; text.size() <= kMaxLength; text += FormatCharstringToken(token)) {
    const CFFResult result = tokenizer.NextCSToken(token);
    if (result == CFFResult::kEnd) return text;
    if (result == CFFResult::kUnknownOperator) return text + "**CSUnknownOp ";
    if (result == CFFResult::kUnterminated) return text + "**CSUnterminated ";
  }
  return text + "**CSLine>400 ";
}

std::string_view EndingText(StmResult result) {
  switch (result) {
    case StmResult::kTooLong:
      return "**StmTokenTooLong ";
    case StmResult::kUnterminated:
      return "**UnterminatedString ";
    default:
      return "EOF ";
  }
}

/// Reads the tokens of a Type 1 program, with each layer of decryption switched on where the program asks for it.
class DecryptingReader {
 public:
  explicit DecryptingReader(KSStm data) : tokenizer_(ReadHostStreamProc(data)) {}

  const _t_StmToken& Current() const { return tokens_.Back(0); }

  StmResult Advance() {
    if (Current().IsKeyword("closefile")) return StmResult::kEnd;
    FollowEncryption();
    return tokens_.Advance(tokenizer_);
  }

 private:
  static constexpr int32_t kUsualLeadIn = -1;

  void FollowEncryption() {
    constexpr int32_t kRestOfProgram = 999999999;
    const _t_StmToken& operand = tokens_.Back(1);
    const bool hasInteger = operand.kind == StmTokenKind::kInteger;
    if (Current().IsKeyword("eexec")) {
      tokenizer_.SetEExecDecrypt(kRestOfProgram, kUsualLeadIn);
    } else if (hasInteger && Current().IsKeyword("def") && tokens_.Back(2).Name() == "lenIV") {
      lenIV_ = operand.value;
    } else if (hasInteger && (Current().IsKeyword("RD") || Current().IsKeyword("-|"))) {
      tokenizer_.SetCharstringDecrypt(operand.value, lenIV_);
    }
  }

  _t_StmTokenizer tokenizer_;
  StmTokenRing tokens_;
  int32_t lenIV_ = kUsualLeadIn;
};

}  // namespace

void DumpStreamHex(std::FILE* file, MoxObj stream) {
  const ScopedStm data = OpenIfStream(stream);
  if (!data) return;
  WriteRuler(file);
  const StmReadProc read = ReadHostStreamProc(data.get());
  std::array<char, kBytesPerRow> row{};
  size_t offset = 0;
  for (int32_t count = read(row); count > 0; count = read(row)) {
    WriteRow(file, offset, {row.data(), static_cast<size_t>(count)});
    offset += count;
  }
}

void DumpStream(std::FILE* file, MoxObj stream) {
  const ScopedStm data = OpenIfStream(stream);
  if (!data) return;
  DecryptingReader reader(data.get());
  StmTokenKind previous = StmTokenKind::kEnd;
  const auto write = [&](StmTokenKind kind, std::string_view text) {
    if (TokenNeedsBlank(previous, kind)) Write(file, " ");
    Write(file, text);
    previous = kind;
  };
  StmResult result = reader.Advance();
  for (; result == StmResult::kToken; result = reader.Advance()) {
    write(reader.Current().kind, OutputToken(reader.Current()));
  }
  write(StmTokenKind::kEnd, EndingText(result));
}

miString OutputToken(const _t_StmToken& token) {
  switch (token.kind) {
    case StmTokenKind::kEnd:
      return {};
    case StmTokenKind::kInteger:
      return IntegerText(token.value);
    case StmTokenKind::kReal:
      return RealText(token.value);
    case StmTokenKind::kString:
      return LiteralString(token.text);
    case StmTokenKind::kCharstring:
      return CharstringText(token.text);
    default:
      return token.text;
  }
}

miString FormatCharstringToken(const _t_CSToken& token) {
  switch (token.kind) {
    case CFFTokenKind::kNumber:
      return IntegerText(token.value) + ' ';
    case CFFTokenKind::kOperator:
      return token.text + ' ';
    case CFFTokenKind::kMaskOperator:
      return token.text + ' ' + IntegerText(token.value) + ' ';
    case CFFTokenKind::kReal:
      return HexDigits(token.text) + ' ';
  }
  return {};
}

bool TokenNeedsBlank(StmTokenKind previous, StmTokenKind kind) {
  return previous != StmTokenKind::kEnd && previous <= StmTokenKind::kName && kind <= StmTokenKind::kName;
}
