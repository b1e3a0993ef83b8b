#include "host/dialogs/text_metrics.h"

#include <algorithm>

namespace host {
namespace {

/// How much of `text` its first line takes, with the blank or line feed that ends it.
size_t LineLength(std::u16string_view text, size_t columns) {
  const std::u16string_view head = text.substr(0, columns + 1);
  if (const size_t feed = head.find(u'\n'); feed != head.npos) return feed + 1;
  if (text.size() <= columns) return text.size();
  const size_t blank = head.rfind(u' ');
  return blank != head.npos ? blank + 1 : columns;
}

}  // namespace

int32_t LabelWidth(std::u16string_view label) {
  return static_cast<int32_t>(std::ssize(label) - std::ranges::count(label, u'&')) * kCharWidth;
}

int32_t WrappedHeight(std::u16string_view text, int32_t width) {
  const size_t columns = std::max(width / kCharWidth, 1);
  int32_t height = 0;
  for (; !text.empty(); text.remove_prefix(LineLength(text, columns))) height += kLineHeight;
  return height;
}

}  // namespace host
