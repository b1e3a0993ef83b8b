#include "foundation/files/file_reading.h"

#include <string_view>

#include "foundation/errors/guard.h"
#include "foundation/memory/containers.h"
#include "foundation/text/characters.h"
#include "sdk/kest_support.h"

namespace {

/// Finds a tag in bytes that it is given one by one.
class TagMatcher {
 public:
  explicit TagMatcher(std::string_view tag) : tag_(tag) {}

  bool IsComplete() const { return seen_.size() == tag_.size(); }
  /// The place at which the match under way began, or `otherwise` when there is none.
  size_t Start(size_t otherwise) const { return places_.empty() ? otherwise : places_.front(); }

  /// The tag must not be complete yet.
  void Feed(char byte, size_t place) {
    if (byte != tag_[seen_.size()] && miIsspace(byte)) return;
    seen_ += byte;
    places_.push_back(place);
    // After a mismatch, the end of what was seen may still begin the tag.
    while (!tag_.starts_with(seen_)) {
      seen_.erase(0, 1);
      places_.erase(places_.begin());
    }
  }

 private:
  std::string_view tag_;
  miString seen_;
  miVector<size_t> places_;
};

}  // namespace

bool miFfind(FILE* stream, const char* startTag, const char* endTag, char* out, size_t maximum) {
  if (maximum == 0) return false;
  *out = '\0';
  for (TagMatcher start(startTag); !start.IsComplete();) {
    const int byte = std::fgetc(stream);
    if (byte == EOF) return false;
    start.Feed(static_cast<char>(byte), 0);
  }
  TagMatcher end(endTag);
  size_t length = 0;
  while (!end.IsComplete()) {
    const int byte = std::fgetc(stream);
    if (byte == EOF) return false;
    end.Feed(static_cast<char>(byte), length);
    if (length + 1 == maximum) break;
    out[length++] = static_cast<char>(byte);
    out[length] = '\0';
  }
  out[end.Start(length)] = '\0';
  return true;
}

int32_t KSFileGetLine(KSFile file, EStr line, int32_t position) {
  EStrTrunc(line, 0);
  if (position < 0 || miTry([&] { KSFileSetPos(file, static_cast<uint32_t>(position)); }) != 0) return -1;
  const _miExceptionPushPop guard;
  char buffer[4096];
  for (int32_t count = 0; (count = KSFileRead(file, buffer, sizeof buffer)) > 0;) {
    for (const char byte : std::string_view(buffer, static_cast<size_t>(count))) {
      if (position == INT32_MAX) return -1;
      ++position;
      if (byte != '\n' && byte != '\r') {
        EStrCatChar(line, static_cast<unsigned char>(byte));
      } else if (!EStrIsNull(line)) {
        return position;
      }
    }
  }
  return EStrIsNull(line) ? -1 : position;
}
