// The syntax of CMaps (ISO 32000-1, 9.7.5 and 9.10.3).
#pragma once

#include <cstdint>
#include <string_view>

#include "reflow/content/fonts/programs/stm_tokenizer.h"
#include "reflow/content/fonts/work_budget.h"

/// Reads CMaps and tells a subclass what they define, code by code. Whatever is malformed is passed over; ranges that
/// cover far more codes than there are fail the font.
class CMapReader {
 public:
  CMapReader() = default;
  CMapReader(const CMapReader&) = delete;
  CMapReader& operator=(const CMapReader&) = delete;
  virtual ~CMapReader() = default;

  /// May be called again from a hook, for a CMap that the current one uses.
  void Read(StmReadProc source);
  /// Reads the decoded data of a PDF stream.
  void ReadStreamData(MoxObj stream);

 protected:
  /// Whether one more CMap may be followed, and counts it. This ends a chain that loops or spreads.
  bool MayFollowAnother();

  /// The code that a string stands for: the number in its first four bytes. Codes above 16 bits are not reported.
  virtual uint32_t CodeOf(std::string_view bytes) const;

  virtual void OnUseCMap(std::string_view /*name*/) {}
  virtual void OnWritingMode(int32_t /*mode*/) {}
  /// The codes that begin with `firstByte` have `size` bytes.
  virtual void OnCodeSize(uint8_t /*firstByte*/, uint8_t /*size*/) {}
  virtual void OnCid(uint16_t /*code*/, uint16_t /*cid*/) {}
  virtual void OnNotdefCid(uint16_t /*code*/, uint16_t /*cid*/) {}
  virtual void OnUnicode(uint16_t /*code*/, std::u16string_view /*units*/) {}

 private:
  class Interpreter;

  WorkBudget budget_;
  int followed_ = 0;
};
