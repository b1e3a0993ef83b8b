#include "reflow/content/streams/patch_istream.h"

#include <algorithm>
#include <iterator>
#include <tuple>
#include <utility>

void _t_patch_istream::AddPatch(int32_t offset, int32_t replacedLength, std::string_view bytes) {
  offset = std::max(offset, 0);
  const size_t textStart = text_.size();
  text_ += bytes;
  patches_.push_back({offset, std::clamp(replacedLength, 0, INT32_MAX - offset), textStart, bytes.size()});
  prepared_ = false;
  pending_ = {};
}

void _t_patch_istream::DropPatchesAfter(size_t count) {
  if (count < patches_.size()) patches_.resize(count);
}

std::unique_ptr<_t_istream> _t_patch_istream::SetSource(std::unique_ptr<_t_istream> source) {
  if (source) source->Seek(sourcePosition_);
  nextPatch_ = 0;
  return std::exchange(source_, std::move(source));
}

int32_t _t_patch_istream::Read(std::span<char> buffer) {
  if (buffer.empty()) return 0;
  if (!prepared_) Prepare();
  // Most of the pieces between two patches are a few bytes long, and a reader asks for far more: it is given all
  // that fits, not a piece at a time.
  size_t filled = 0;
  while (filled < buffer.size()) {
    const std::span<char> rest = buffer.subspan(filled);
    if (!pending_.empty()) {
      const size_t count = pending_.copy(rest.data(), rest.size());
      pending_.remove_prefix(count);
      filled += count;
    } else if (const int32_t count = ReadSource(rest); count > 0) {
      filled += static_cast<size_t>(count);
    } else if (nextPatch_ < patches_.size()) {
      Enter(patches_[nextPatch_++]);
    } else {
      break;
    }
  }
  outputPosition_ += static_cast<int32_t>(filled);
  return static_cast<int32_t>(filled);
}

void _t_patch_istream::Seek(int32_t position) {
  if (position < outputPosition_) {
    if (source_) source_->Seek(0);
    sourcePosition_ = outputPosition_ = 0;
    nextPatch_ = 0;
    pending_ = {};
  }
  IStream_ReadIntoVoid(*this, position - outputPosition_);
}

void _t_patch_istream::Prepare() {
  // The start of a patch's text tells when it was added.
  const auto order = [](const Patch& patch) { return std::tuple(patch.offset, patch.replacedLength, patch.textStart); };
  // A page's patches come for the most part in the order of their offsets. Those that come late are set apart, and
  // sorted on their own, so that the page's thousands of patches are not sorted again.
  miVector<Patch> late;
  auto kept = patches_.begin();
  for (const Patch& patch : patches_) {
    if (kept != patches_.begin() && order(patch) < order(*std::prev(kept))) {
      late.push_back(patch);
    } else {
      *kept++ = patch;
    }
  }
  if (!late.empty()) {
    patches_.erase(kept, patches_.end());
    std::ranges::sort(late, {}, order);
    miVector<Patch> merged;
    merged.reserve(patches_.size() + late.size());
    std::ranges::merge(patches_, late, std::back_inserter(merged), {}, order, order);
    patches_ = std::move(merged);
  }
  nextPatch_ = 0;
  prepared_ = true;
}

/// Gives 0 at the next patch, as at the end of the source.
int32_t _t_patch_istream::ReadSource(std::span<char> buffer) {
  if (nextPatch_ < patches_.size()) {
    const int32_t untilPatch = std::max(patches_[nextPatch_].offset - sourcePosition_, 0);
    buffer = buffer.first(std::min<size_t>(buffer.size(), untilPatch));
  }
  const int32_t count = source_ && !buffer.empty() ? source_->Read(buffer) : 0;
  sourcePosition_ += count;
  return count;
}

void _t_patch_istream::Enter(const Patch& patch) {
  if (source_) sourcePosition_ += source_->Skip(patch.offset + patch.replacedLength - sourcePosition_);
  pending_ = std::string_view(text_).substr(patch.textStart, patch.textLength);
}

std::unique_ptr<_t_patch_istream> PatchedIStreamOpen(std::unique_ptr<_t_istream> source) {
  auto stream = std::make_unique<_t_patch_istream>();
  stream->SetSource(std::move(source));
  return stream;
}
