// A page's content as a list of operations, ready to be written again with other marked content.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "host/pdf/content/content_syntax.h"
#include "host/pdf/page.h"

namespace host {

struct Operation {
  enum class Kind {
    kOther,
    kShow,  ///< "Tj" or "TJ".
    kDraw,  ///< A whole path, an image, a shading or a form.
    kSave,
    kRestore,
    kBeginText,
    kEndText,
    kBeginMark,
    kEndMark,
    kFont,
    kCharacterSpacing,
    kWordSpacing,
    kFillSpace,  ///< Also one that sets a colour with its space.
    kFillColor,
  };

  Kind kind = Kind::kOther;
  std::string text;
  double number = 0;  ///< The last operand: the size or the spacing.

  bool Paints() const { return kind == Kind::kShow || kind == Kind::kDraw; }
};

/// Draws as the page does, and leaves the page alone. Forms with text in them are written out in place, so that each
/// paragraph in them can be marked. Marked content has lost its identifiers.
class ContentProgram {
 public:
  explicit ContentProgram(const Page& page);

  const std::vector<Operation>& Operations() const { return operations_; }
  /// A new dictionary, with all that the operations name.
  Object Resources() const { return resources_; }
  /// Enters `resource` in a category such as "Font" under a free name, and returns that.
  std::string AddResource(const char* category, Object resource);

 private:
  struct Source {
    Object resources;
    int depth = 0;  ///< 0 for the page, whose resources keep their names.
  };

  /// False when the content is a form's and cannot stand outside it.
  bool Read(std::string_view content, const Source& source);
  /// `path` is what built the path that the operation ends, if it does.
  void Add(const std::vector<Token>& tokens, std::string path, const Source& source);
  std::string TextOf(const std::vector<Token>& tokens, const Source& source);
  void AddQuoted(const std::vector<Token>& tokens);
  bool WriteOut(Object form, const Source& source);
  /// Keeps what the operations from `first` on leave open, or close too often, from reaching those around them.
  void Balance(size_t first);

  Document& document_;
  Object resources_;
  std::vector<Operation> operations_;
  std::map<std::string, Object> ownCategories_;  ///< Those that are copies, and so may be added to.
  std::map<std::pair<std::string, uint64_t>, std::string> addedNames_;
  std::set<uint64_t> keptForms_;
  size_t formBytes_ = 0;
};

}  // namespace host
