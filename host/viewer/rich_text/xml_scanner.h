// Just enough of XML 1.0 to read rich text.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace host {

struct XmlEvent {
  enum class Kind { kText, kStart, kEnd };

  Kind kind = Kind::kText;
  /// The characters, or the element's name without its prefix. References are resolved.
  std::string text;
  std::map<std::string, std::string> attributes;
  /// A start tag that is its own end.
  bool isEmpty = false;
};

/// Reads UTF-8 and never fails: declarations, comments and a cut-off tag are passed over.
class XmlScanner {
 public:
  explicit XmlScanner(std::string_view source) : rest_(source) {}

  std::optional<XmlEvent> Next();

 private:
  /// What comes before `end`, or all that is left. Both are consumed.
  std::string_view TakeThrough(std::string_view end);
  std::string_view TakeUntilAnyOf(std::string_view delimiters);
  bool Skip(std::string_view expected);
  XmlEvent ReadTag();

  std::string_view rest_;
};

}  // namespace host
