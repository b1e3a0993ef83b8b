/*
 * Exercises the helpers that fill and select in list items, move texts in and out of items, and
 * resize a dialog around a changed text. The list tests share an empty dialog and create the items
 * they need in it. The resizing tests instead open one fixed layout, record every item's bounds,
 * and compare them after each change. They run for plain and UIT dialogs alike.
 */
#include "foundation/dialogs/lists.h"
#include "foundation/dialogs/resizing.h"
#include "foundation/dialogs/texts.h"
#include "foundation/text/ks_text.h"
#include "host/dialogs/text_metrics.h"
#include "tests/foundation/dialogs/dialog_test.h"

namespace {

using namespace WDGUtils;
using testing::ElementsAre;
using testing::IsEmpty;

class DialogLists : public DialogTest<> {
 protected:
  IWDGItem NewItem(const char* type, int32_t style = 0) {
    const IWDGRect bounds;
    return WDGItemCreate(&user_.dialog(), style, type, &bounds, nullptr, nullptr, 0);
  }

  // Adds the entries without selecting any, so a test starts from no selection.
  IWDGItem Filled(const char* type, int32_t style = 0) {
    const IWDGItem item = NewItem(type, style);
    for (const char16_t* text : {u"one", u"two", u"three"}) AddStringToItemList(item, text);
    return item;
  }

  /// The entries' texts; a selected one has a star behind it.
  static std::vector<std::u16string> Entries(IWDGItem item) {
    // Reads the host's own list and not the plug-in's helpers, so that a wrong helper cannot
    // confirm itself.
    std::vector<std::u16string> texts;
    for (const auto& entry : host::Item::From(item).list->entries)
      texts.push_back(entry->text + (entry->selected ? u"*" : u""));
    return texts;
  }

  host::DialogUser user_ = Open("");
};

// The order ignores case, and an equal text goes behind the one already there: "B" lands after
// "b". Each insertion with `true` moves the selection, which leaves only the last star. The empty
// text sorts first and is inserted unselected.
TEST_F(DialogLists, InsertingKeepsTheOrder) {
  const IWDGItem item = NewItem(kWDGListBoxType);
  for (const char16_t* text : {u"b", u"a", u"c", u"B"}) InsertStringToItemList(item, text, true);
  InsertStringToItemList(item, KSConstText());
  EXPECT_THAT(Entries(item), ElementsAre(u"", u"a", u"b", u"B*", u"c"));
  RemoveAllEntries(item);
  EXPECT_THAT(Entries(item), IsEmpty());
}

// "THREE" finds "three" regardless of case, while "four" and the index 3 match nothing and must
// leave the selection as it was. With a single selection "three" replaces "one", giving index 2.
// With several, both stay selected and the index is that of the first, 0.
TEST_F(DialogLists, OnlyAListBoxOfThatStyleSelectsSeveral) {
  const struct {
    const char* type;
    int32_t style;
    const char16_t* first;
    int32_t index;
  } cases[] = {{kWDGPopupType, 0, u"one", 2},
               {kWDGTextEditPopupType, 0, u"one", 2},
               {kWDGListBoxType, 0, u"one", 2},
               {kWDGListBoxType, kWDGMultipleSelection, u"one*", 0}};
  for (const auto& [type, style, first, index] : cases) {
    SCOPED_TRACE(type);
    const IWDGItem item = Filled(type, style);
    EXPECT_EQ(GetIndexOfSelectedEntry(item), kNoEntry);
    SetSelectedEntryByIndex(item, 0);
    SetSelectedEntryByText(item, CKSText("THREE").get());
    SetSelectedEntryByText(item, CKSText("four").get());
    SetSelectedEntryByIndex(item, 3);
    EXPECT_THAT(Entries(item), ElementsAre(first, u"two", u"three*"));
    EXPECT_EQ(GetIndexOfSelectedEntry(item), index);
    SelectAllEntries(item, false);
    EXPECT_EQ(GetIndexOfSelectedEntry(item), kNoEntry);
  }
}

// Without a selection a plain popup leaves the passed text untouched, hence "old", while the
// editable one gives what stands in its field. Once an entry is chosen, both give that entry.
TEST_F(DialogLists, ATextEditPopupWithoutSelectionGivesWhatWasTyped) {
  for (const auto& [type, unselected] : {std::pair(kWDGTextEditPopupType, u"typed"), {kWDGPopupType, u"old"}}) {
    const IWDGItem item = Filled(type);
    item.SetTextW(u"typed");
    const CKSText text("old");
    GetTextOfSelectedEntry(item, text.get());
    EXPECT_EQ(text.units(), unselected);
    user_.Choose(item.GetID(), "two");
    GetTextOfSelectedEntry(item, text.get());
    EXPECT_EQ(text.units(), u"two");
  }
}

// A selection holds for the whole tree: selecting "child" deselects "parent" one level up, and
// selecting "uncle" deselects "child" one level down.
TEST_F(DialogLists, SelectingInAHierarchyDeselectsOnEveryLevel) {
  const IWDGItem item = NewItem(kWDGHierarchyListBoxType);
  const IWDGHierarchyList top = item.GetHierarchyList();
  AddStringToItemHierarchyList(top, CKSText("parent").get(), true);
  const IWDGHierarchyList below = &host::Item::From(item).list->At(0)->Sublist();
  const IWDGListEntry child = AddStringToItemHierarchyList(below, CKSText("child").get(), true);
  EXPECT_EQ(top.NumberOfAllSelectedEntriesInHierarchy(), 1);
  EXPECT_EQ(top.IndexAllSelectedEntriesInHierarchy(0), child);

  AddStringToItemHierarchyList(top, CKSText("uncle").get(), true);
  EXPECT_THAT(Entries(item), ElementsAre(u"parent", u"uncle*"));
  EXPECT_EQ(below.NumberOfAllSelectedEntriesInHierarchy(), 0);
  RemoveAllEntries(item);
  EXPECT_EQ(top.NumberOfEntries(), 0);
}

// Covers a null item and an item of a type that has no list. Insertions return null, the index is
// `kNoEntry`, and the other calls do nothing.
TEST_F(DialogLists, AnItemWithoutAListIsLeftAlone) {
  for (const IWDGItem item : {IWDGItem(), NewItem(kWDGCheckBoxType)}) {
    EXPECT_EQ(AddStringToItemList(item, u"a", true), nullptr);
    EXPECT_EQ(InsertStringToItemList(item, u"a"), nullptr);
    AddSeparatorToItemList(item);
    SelectAllEntries(item, true);
    SetSelectedEntryByIndex(item, 0);
    RemoveAllEntries(item);
    EXPECT_EQ(GetIndexOfSelectedEntry(item), kNoEntry);
  }
}

TEST_F(DialogLists, TextsKeepEveryCharacterAndAnUnreadableOneIsEmpty) {
  const IWDGItem item = NewItem(kWDGStaticTextType);
  // The last character lies outside the basic plane and takes two UTF-16 units, which must both
  // survive the way there and back.
  const CKSText text(u"Gr\u00FC\u00DFe \U0001F600");
  item.SetText(text.get());
  EXPECT_EQ(CKSTextEnclose(GetKSText(item)).units(), text.units());

  // The text still holds the greeting from above, so the check shows that a failed read empties it
  // and does not leave the old value.
  FailEntry<WDGItemGetText>();
  item.GetText(text.get());
  EXPECT_TRUE(text.isEmpty());
  item.SetText(nullptr);
  EXPECT_EQ(item.GetTextLengthW(), 0);
}

/// The parameter is whether the dialog is a UIT one.
class DialogResizing : public DialogTest<>, public testing::WithParamInterface<bool> {
 protected:
  /// How far the top and the bottom of an item have moved.
  using Move = std::pair<int32_t, int32_t>;

  // The body runs after all members are initialized, so the dialog is open and laid out when the
  // bounds are taken.
  DialogResizing() {
    for (const host::Item* item : user_.dialog().Items()) before_[item->id] = item->bounds;
  }

  void SetText(const char* text, bool allowShrink) {
    // The list of items to leave in place ends with a 0.
    const WDGItemID ignore[] = {WDGMakeID("stay"), 0};
    SetTextAndResize(&user_[WDGMakeID("text")], CKSText(text).get(), ignore, true, allowShrink);
  }

  // Compares with the bounds at opening, so the moves of several `SetText` calls add up.
  Move Moved(const char* id) {
    const IWDGRect now = user_[WDGMakeID(id)].bounds;
    return {now.top - before_[WDGMakeID(id)].top, now.bottom - before_[WDGMakeID(id)].bottom};
  }

  int32_t Growth() const { return user_.dialog().bounds.Height() - height_; }

  host::DialogUser user_ = Open(R"(
      cluster(item_id: 'outr') {
        check_box(item_id: 'abov');
        static_text(item_id: 'text', width: 10 * max_char_width());
        cluster(item_id: 'next') { check_box(item_id: 'innr'); }
      }
      check_box(item_id: 'stay');)",
                                nullptr, GetParam());
  // Must stay declared after `user_`, because members are initialized in the order of their
  // declaration.
  int32_t height_ = user_.dialog().bounds.Height();
  std::map<WDGItemID, IWDGRect> before_;
};

// The item is ten characters wide, so the text breaks into "one two", "three four" and "five": two
// lines more than before. The cluster around the text grows at its bottom, and the one below moves
// as a whole together with its content. "stay" keeps its place because it is on the ignore list.
TEST_P(DialogResizing, ALongerTextPushesDownWhatIsBelow) {
  SetText("one two three four five", false);
  const int32_t delta = 2 * host::kLineHeight;
  EXPECT_EQ(Moved("abov"), Move(0, 0));
  EXPECT_EQ(Moved("text"), Move(0, delta));
  EXPECT_EQ(Moved("outr"), Move(0, delta));
  EXPECT_EQ(Moved("next"), Move(delta, delta));
  EXPECT_EQ(Moved("innr"), Move(delta, delta));
  EXPECT_EQ(Moved("stay"), Move(0, 0));
  EXPECT_EQ(Growth(), delta);
  EXPECT_THAT(user_.Read(), ElementsAre("one two three four five"));
  // Updates must be back on after the resizing, or the dialog would no longer be redrawn.
  EXPECT_TRUE(user_.dialog().updateEnabled);
}

// At first the text is only hidden and its room stays free. With shrinking allowed, the next item
// moves up to where the text began, so `delta` is negative and takes in the gap between the two.
// The second call must work although the text is already empty.
TEST_P(DialogResizing, AnEmptyTextGivesItsPlaceToTheNextItemIfThatIsAllowed) {
  SetText("", false);
  EXPECT_FALSE(user_[WDGMakeID("text")].visible);
  EXPECT_EQ(Moved("next"), Move(0, 0));

  SetText("", true);
  const int32_t delta = before_[WDGMakeID("text")].top - before_[WDGMakeID("next")].top;
  EXPECT_EQ(Moved("next"), Move(delta, delta));
  EXPECT_EQ(Moved("innr"), Move(delta, delta));
  EXPECT_EQ(Growth(), delta);
}

INSTANTIATE_TEST_SUITE_P(PlainAndUIT, DialogResizing, testing::Bool());

}  // namespace
