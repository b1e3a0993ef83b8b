/*
 * Runs the text of a CMap through a small interpreter and turns its sections into calls of the
 * hooks that a subclass overrides. A keyword looks back at its operands in a ring of recent
 * tokens, while the codes inside a section gather in `codes_` until a destination completes the
 * entry. Each reading has its own interpreter, so a hook may start another in the middle of one.
 * The budget and the count of followed CMaps belong to the reader and are shared by them all.
 */
#include "reflow/content/fonts/cmaps/cmap_reader.h"

#include <algorithm>
#include <array>

#include "foundation/byte_reader.h"
#include "foundation/holders.h"
#include "sdk/mox.h"

namespace {

constexpr int kMaxFollowedCMaps = 16;
constexpr uint32_t kLastCode = kCompositeCodeCount - 1;

enum class Mapping { kCodeSize, kUnicode, kCid, kNotdefCid };

/// What lies between "begin" and "end" with this name: entries of one code or of two, then a destination.
struct Section {
  std::string_view name;
  Mapping mapping = Mapping::kCodeSize;
  // Counts the destination too: "cidrange" has two codes and a CID, hence 3.
  size_t operandCount = 0;
};

constexpr Section kSections[] = {
    {"codespacerange", Mapping::kCodeSize, 2},
    {"bfchar", Mapping::kUnicode, 2},
    {"bfrange", Mapping::kUnicode, 3},
    {"cidchar", Mapping::kCid, 2},
    {"cidrange", Mapping::kCid, 3},
    {"notdefchar", Mapping::kNotdefCid, 2},
    {"notdefrange", Mapping::kNotdefCid, 3},
};

const Section* SectionNamed(std::string_view keyword, std::string_view prefix) {
  if (!keyword.starts_with(prefix)) return nullptr;
  const Section* found = std::ranges::find(kSections, keyword.substr(prefix.size()), &Section::name);
  return found == std::end(kSections) ? nullptr : found;
}

/// Big-endian UTF-16; an odd last byte is ignored.
miBasicString<char16_t> BytesToUVs(std::string_view bytes) {
  miBasicString<char16_t> units;
  for (ByteReader reader(bytes); reader.remaining() >= 2 && units.size() < UnicodeTable::kMaxUnits;) {
    units.push_back(reader.U16());
  }
  return units;
}

}  // namespace

/// The state of reading one CMap.
class CMapReader::Interpreter {
 public:
  explicit Interpreter(CMapReader& reader) : reader_(reader) {}

  void Run(StmReadProc source) {
    _t_StmTokenizer tokenizer(std::move(source));
    while (tokens_.Advance(tokenizer) == StmResult::kToken) {
      const _t_StmToken& token = tokens_.Back(0);
      if (token.kind == StmTokenKind::kKeyword) {
        ExecCMapOperator(token.text);
      } else if (inDestinationArray_) {
        TakeArrayItem(token);
      } else if (section_ != nullptr) {
        TakeOperand(token);
      }
    }
  }

 private:
  void ExecCMapOperator(std::string_view keyword) {
    // The newest token is the keyword itself: in "/WMode 1 def" the 1 is one step back and the
    // name two.
    const _t_StmToken& operand = tokens_.Back(1);
    if (keyword == "def") {
      const bool isMode = operand.kind == StmTokenKind::kInteger && tokens_.Back(2).Name() == "WMode";
      if (isMode) reader_.OnWritingMode(operand.value);
    } else if (keyword == "usecmap") {
      if (const std::optional<std::string_view> name = operand.Name()) reader_.OnUseCMap(*name);
    } else if (const Section* begun = SectionNamed(keyword, "begin"); begun || SectionNamed(keyword, "end")) {
      // An "end" stores null here, so what stands between sections is skipped. The resets drop an
      // entry that was cut short.
      section_ = begun;
      codeCount_ = 0;
      inDestinationArray_ = false;
    }
  }

  void TakeOperand(const _t_StmToken& token) {
    const bool isLast = codeCount_ + 1 == section_->operandCount;
    const bool mapsToUnicode = section_->mapping == Mapping::kUnicode;
    // Only "bfrange" gets here with both codes read, and `codes_[0]` then holds the code of the
    // first array item.
    if (token.kind == StmTokenKind::kArrayBegin && mapsToUnicode && codeCount_ == codes_.size()) {
      inDestinationArray_ = true;
      codeCount_ = 0;
    } else if (token.kind == StmTokenKind::kString || (token.kind == StmTokenKind::kInteger && !mapsToUnicode)) {
      if (isLast) {
        // With two operands both ends are `codes_[0]`; with three the second is `codes_[1]`. Only
        // the end is cut to the last code, so an entry that starts beyond it becomes an empty
        // range and is dropped.
        Define(codes_[0], std::min(codes_[codeCount_ - 1], kLastCode), token);
        codeCount_ = 0;
      } else {
        codes_[codeCount_++] = token.kind == StmTokenKind::kString ? reader_.CodeOf(token.text) : token.value;
      }
    }
  }

  /// The items of the array map one code after the other, whatever the end of the range.
  void TakeArrayItem(const _t_StmToken& token) {
    if (token.kind == StmTokenKind::kArrayEnd) inDestinationArray_ = false;
    if (token.kind != StmTokenKind::kString || codes_[0] > kLastCode) return;
    DefineUnicode(codes_[0], codes_[0], token.text);
    ++codes_[0];
  }

  void Define(uint32_t first, uint32_t last, const _t_StmToken& destination) {
    // Needs the strings themselves, as the numbers in `codes_` no longer tell how many bytes a
    // code had.
    if (section_->mapping == Mapping::kCodeSize) return DefineCodeSize(tokens_.Back(1), destination);
    if (first > last) return;
    // Paid before the codes are walked. The budget is the reader's, so overlapping ranges and
    // followed CMaps add up.
    reader_.budget_.Spend(last - first + 1);
    if (section_->mapping == Mapping::kUnicode) return DefineUnicode(first, last, destination.text);
    if (destination.kind == StmTokenKind::kInteger) DefineCids(first, last, static_cast<uint16_t>(destination.value));
  }

  // Low <8140> and high <9FFC> give the first bytes 0x81 to 0x9F a size of 2. The size is the
  // length of the high string.
  void DefineCodeSize(const _t_StmToken& low, const _t_StmToken& high) {
    const auto isCode = [](const _t_StmToken& token) {
      return token.kind == StmTokenKind::kString && !token.text.empty();
    };
    if (!isCode(low) || !isCode(high)) return;
    const auto size = static_cast<uint8_t>(std::min<size_t>(high.text.size(), UINT8_MAX));
    const int lastByte = ByteReader(high.text).U8();
    // The counter is an int, since a uint8_t could never pass a last byte of 0xFF.
    for (int byte = ByteReader(low.text).U8(); byte <= lastByte; ++byte) reader_.OnCodeSize(byte, size);
  }

  void DefineUnicode(uint32_t first, uint32_t last, std::string_view destination) {
    miBasicString<char16_t> units = BytesToUVs(destination);
    for (uint32_t code = first; code <= last; ++code) {
      reader_.OnUnicode(code, units);
      // Codes 0x41 to 0x43 with the destination <0061> give U+0061, U+0062 and U+0063. Of a longer
      // value only the last unit counts up.
      if (!units.empty()) ++units.back();
    }
  }

  void DefineCids(uint32_t first, uint32_t last, uint16_t cid) {
    for (uint32_t code = first; code <= last; ++code) {
      if (section_->mapping == Mapping::kCid) {
        reader_.OnCid(code, cid++);
      } else {
        reader_.OnNotdefCid(code, cid);
      }
    }
  }

  CMapReader& reader_;
  StmTokenRing tokens_;
  const Section* section_ = nullptr;
  std::array<uint32_t, 2> codes_{};  ///< Those of the entry that is being read.
  size_t codeCount_ = 0;
  bool inDestinationArray_ = false;
};

void CMapReader::Read(StmReadProc source) { Interpreter(*this).Run(std::move(source)); }

void CMapReader::ReadStreamData(MoxObj stream) {
  // Has to outlive the call of `Read`, which draws its bytes from this stream.
  const ScopedStm data(MoxStreamOpenStm(stream, MoxOpenMode::kDecoded));
  Read(ReadHostStreamProc(data.get()));
}

bool CMapReader::MayFollowAnother() {
  // The count never goes down, so it limits the CMaps followed over the reader's life, not the
  // depth: the seventeenth is refused.
  if (followed_ == kMaxFollowedCMaps) return false;
  ++followed_;
  return true;
}

uint32_t CMapReader::CodeOf(std::string_view bytes) const {
  // <41> and <0041> both give 0x41, and <0102030405> gives 0x01020304.
  return ByteReader(bytes).Unsigned(std::min(bytes.size(), sizeof(uint32_t)));
}
