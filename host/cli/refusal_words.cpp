#include "host/cli/refusal_words.h"

#include <string_view>
#include <utility>

namespace host {
namespace {

constexpr std::string_view kDamagedTags = "Its tags are damaged: ";
constexpr std::string_view kDamagedContent = "Its content cannot be read: ";
constexpr std::string_view kOwnFault = "Reflow went wrong on it, through a fault of its own: ";
constexpr std::string_view kTableTags = "Its tags describe a table wrongly: ";
constexpr std::string_view kRubyTags = "Its tags describe ruby text wrongly: ";

struct Wording {
  std::string_view note;
  std::string_view kind;  ///< The start of the sentence, or empty.
  std::string_view words;
};

// Every reason that the plug-in gives, by its note.
constexpr Wording kWordings[] = {
    // Its structure and its tags.
    {"LSElement is Parent has non-Array non-Dict /K", kDamagedTags, "an element lists its contents wrongly."},
    {"LSElement is Parent but without /K", kDamagedTags, "an element does not list its contents."},
    {"OBJR lacks /StructParent", kDamagedTags, "an annotation does not say which element it belongs to."},
    {"OBJR not a MoxDict", kDamagedTags, "they refer to an annotation that is not there."},
    {"Bad Page MCID number-value", "", "Its tags do not account for all of its content."},
    {"Parent LSElement /K array does not contain MCID", kDamagedTags,
     "a part of its content is missing from the element that should hold it."},
    {"Parent LSElement /K is non-dict non-array", kDamagedTags, "an element lists its contents wrongly."},
    {"Parent /K is Integer but != MCID in Page", kDamagedTags,
     "a part of its content is missing from the element that should hold it."},
    {"Page's StructParents is non-dict non-array", kDamagedTags, "the index from its content to its tags is wrong."},
    {"Page's StructParents is dict but MCID is not zero", kDamagedTags,
     "the index from its content to its tags is wrong."},
    {"LSElement Required /Pg Missing", kDamagedTags, "an element does not say which page it is on."},
    {"LSElement Has Bad/Missing /P Parent", kDamagedTags, "an element has no parent."},
    {"Kid is not a Kid of its /P", kDamagedTags, "an element is not among the contents of its parent."},
    {"OBJR Has Bad Type", kDamagedTags, "they refer to an annotation wrongly."},
    {"MCR Has Bad Value", kDamagedTags, "they refer to a part of its content wrongly."},
    {"Role is Figure but no Layout Attributes", "", "Its tags do not give the layout of a picture."},
    {"No StructTreeRoot", "", "The document has no tree of tags."},
    {"No RoleMap", "", "Its tags have roles that the document does not explain."},
    {"No ParentTree", "", "The document's tags have no index from the content to the tags."},
    {"No Document Root", "", "The document has no catalog, so its tags cannot be found."},
    {"Page Lacks StructParents", "", "It has no tags, unlike the rest of the document."},
    {"Character Lacks Layout Attribute(s)", "", "Its tags do not give the layout of some of its text."},
    {"Illegal Type for LSElement /A", kDamagedTags, "an element's layout is given in a form that cannot be read."},
    {"Illegal Type for LSElement /C", kDamagedTags, "an element's classes are given in a form that cannot be read."},
    {"StructParent MCID Entry Is NULL", "", "Its tags leave a part of its content without an element."},
    {"StructParent MCID Entry Is Not Dict", kDamagedTags,
     "a part of its content belongs to something that is not "
     "an element."},
    {"Cannot Recover Unicode from Font and Text", "", "One of its fonts does not tell which characters it shows."},
    {"Inline LSElement not in Paragraph", "", "Its tags set a picture in a line, but in no paragraph."},
    {"Placement=Start LSElement not first in Paragraph", "",
     "Its tags put a drop capital elsewhere than at the start of a paragraph."},
    {"Illegal Page Content within a Clip", "", "It draws something within a clipped area that cannot be moved."},
    {"No BBox", "", "Its tags do not give the bounds of a picture or table."},
    {"No MediaBox", "", "It does not say how large it is."},
    {"No Resources", "", "It does not list the fonts and pictures that it uses."},
    {"Failed to obtain inferred structure from Tagwright", "", "It has no tags, and they could not be inferred."},
    {"No inferred StructTreeRoot", "", "It has no tags, and those inferred for it are incomplete."},
    {"No inferred StructParents", "", "It has no text or picture."},
    {"No inferred Contents", "", "It has no tags, and those inferred for it are incomplete."},
    {"No inferred Resources", "", "It has no tags, and those inferred for it are incomplete."},
    {"No reflow support for text in the Right-to-Left, Top-to-Bottom writing mode", "",
     "It has text that is written from right to left, which cannot be reflowed."},
    {"No reflow support for a PDF document whose partial contents do not have correct content order", "",
     "Its tags may be out of order, as the document itself warns."},
    {"Text or Pictures Outside Marked Content", "",
     "It shows text or pictures outside its tags, which a reflow would lose."},

    // The syntax of its content.
    {"Bad Token In Dict", kDamagedContent, "a list of properties is damaged."},
    {"Bad Value for Matrix: Not Six Element Array", kDamagedContent, "a transformation is damaged."},
    {"Bad Value for Rec: Not Four Element Array", kDamagedContent, "a rectangle is damaged."},
    {"Bad Token in Path", kDamagedContent, "a drawing is damaged."},
    {"Unexpected Dict: No Tag", kDamagedContent, "a list of properties stands without a tag."},
    {"Illegal Use of BT-ET", kDamagedContent, "its pieces of text are wrongly nested."},
    {"Illegal Unicode String", kDamagedContent, "a string of text is damaged."},
    {"Illegal Page-Content Path", kDamagedContent, "a drawing is damaged."},
    {"Bad Value in Array", kDamagedContent, "a list of values is damaged."},
    {"Show-String Outside BT-ET", kDamagedContent, "it shows text outside a piece of text."},
    {"This BDC not allowed inside BT-ET", kDamagedContent, "a piece of text holds an artifact."},

    // Faults of its own.
    {"Got Full String from Tokenizer", kOwnFault, "a string came whole."},
    {"Got Bad String from Tokenizer", kOwnFault, "a string came broken."},
    {"Impossible Value for Relox_Type", kOwnFault, "a piece of the page has no kind."},
    {"Impossible Value for Relox_How", kOwnFault, "a piece of the page cannot be moved."},
    {"Resetting Tokenizer in TokenStuff", kOwnFault, "the content was read twice at once."},
    {"NULL Context in RelocRec", kOwnFault, "a piece of the page was placed without its page."},

    // The limits of the layout.
    {"Reflowed Page is Too Tall", "", "Reflowed, it would be too tall."},
    {"Page is Too Narrow", "", "It is too narrow for its ruby text, even at a smaller zoom."},
    {"Overflowed InlineStyle Stack", "", "Its tags nest styles of text more than forty deep."},

    // Tables, which are otherwise laid out as pictures.
    {"General Table Error", kTableTags, "it cannot be laid out."},
    {"NULL MoxObj in Table", kTableTags, "the table is missing."},
    {"Table not a Dictionary", kTableTags, "the table is not an element."},
    {"Dictionary not a Table", kTableTags, "the element is not a table."},
    {"Table Kid Dictionary not TR or TBody", kTableTags, "it holds something other than rows."},
    {"Table Kid Array Element not TR, THead, or TBody", kTableTags, "it holds something other than rows."},
    {"Table Kid Not Dictionary or Array", kTableTags, "its contents are of the wrong kind."},
    {"TR Kid Dictionary not TD", kTableTags, "a row holds something other than cells."},
    {"TR Kid Not Dictionary or Array", kTableTags, "the contents of a row are of the wrong kind."},
    {"Kid Array Empty", kTableTags, "a part of it is empty."},
    {"TR Kid not TD or TH", kTableTags, "a row holds something other than cells."},
    {"TR Kid not Dictionary or Array", kTableTags, "the contents of a row are of the wrong kind."},
    {"TD Kid Not Integer or Array", kTableTags, "the contents of a cell are of the wrong kind."},
    {"TBody missing", kTableTags, "it has no body of rows."},
    {"Two Captions On Table", kTableTags, "it has two captions."},
    {"Caption Kid Not Dictionary", kTableTags, "the contents of its caption are of the wrong kind."},
    {"Caption Row Kid Not Dictionary or Array", kTableTags, "the contents of its caption are of the wrong kind."},
    {"Table Kid Array Member not Valid", kTableTags, "its contents are of the wrong kind."},
    {"Cannot Resolve Top Of Cell", kTableTags, "the top of a cell cannot be found."},
    {"Invalid Row", kTableTags, "a row is damaged."},
    {"Invalid Cell", kTableTags, "a cell is damaged."},
    {"Invalid Column Count", kTableTags, "its rows do not agree on the number of columns."},
    {"No Rows in Table", kTableTags, "it has no rows."},
    {"No Columns in Row", kTableTags, "a row has no cells."},
    {"No valid MCIDs in Table", kTableTags, "it holds nothing of the page's content."},

    // Ruby, which is otherwise laid out as ordinary text.
    {"General Ruby Error", kRubyTags, "it cannot be laid out."},
    {"Ruby MoxObj is NULL", kRubyTags, "the ruby is missing."},
    {"Ruby is not a Dictionary", kRubyTags, "the ruby is not an element."},
    {"Ruby role does not map to Ruby structure element", kRubyTags, "the element is not a ruby."},
    {"Ruby kid role does not map to RB, RT, or RP structure element", kRubyTags,
     "it holds something other than its base, its annotation and their parentheses."},
    {"Ruby kid array is empty", kRubyTags, "it is empty."},
    {"Invalid Ruby kid type", kRubyTags, "its contents are of the wrong kind."},
    {"Duplicate Ruby structure elements", kRubyTags, "it has a part twice."},
    {"Required Ruby structure element is missing", kRubyTags, "a part of it is missing."},
};

}  // namespace

std::string InPlainWords(const std::string& reason) {
  for (const auto& [note, kind, words] : kWordings) {
    if (reason == note) return std::string(kind) + std::string(words);
  }
  return reason;
}

}  // namespace host
