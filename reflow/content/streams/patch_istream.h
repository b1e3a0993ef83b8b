// A stream that reads as its source with some ranges of bytes replaced.
#pragma once

#include <memory>
#include <string_view>

#include "foundation/memory/containers.h"
#include "reflow/content/streams/istream.h"

/// All patches are added before the first read. They take effect in the order of their offsets, then of their replaced
/// lengths, then of their adding. Where they overlap, all their ranges are replaced by all their bytes. Those at or
/// beyond the end of the source follow its last byte.
class _t_patch_istream final : public _t_istream {
 public:
  /// Replaces `replacedLength` bytes at `offset` of the source by a copy of `bytes`.
  void AddPatch(int32_t offset, int32_t replacedLength, std::string_view bytes);
  /// The number of patches added so far.
  size_t PatchCount() const { return patches_.size(); }
  /// Takes back the patches added since `PatchCount` gave `count`.
  void DropPatchesAfter(size_t count);

  /// Returns the former source. Either may be null.
  std::unique_ptr<_t_istream> SetSource(std::unique_ptr<_t_istream> source);

  int32_t Read(std::span<char> buffer) override;
  void Seek(int32_t position) override;

 private:
  struct Patch {
    int32_t offset = 0;
    int32_t replacedLength = 0;
    size_t textStart = 0;  ///< In `text_`.
    size_t textLength = 0;
  };

  void Prepare();
  int32_t ReadSource(std::span<char> buffer);
  void Enter(const Patch& patch);

  std::unique_ptr<_t_istream> source_;
  miVector<Patch> patches_;
  miString text_;  ///< The bytes of all patches.
  bool prepared_ = false;
  size_t nextPatch_ = 0;
  std::string_view pending_;  ///< What the patch entered last has yet to deliver.
  int32_t sourcePosition_ = 0;
  int32_t outputPosition_ = 0;
};

/// A stream without patches, at the start of `source`, which may be set later.
std::unique_ptr<_t_patch_istream> PatchedIStreamOpen(std::unique_ptr<_t_istream> source = nullptr);
