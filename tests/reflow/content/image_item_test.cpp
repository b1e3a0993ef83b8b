#include "reflow/content/dialogs/image_item.h"

#include "tests/foundation/dialogs/dialog_test.h"

namespace {

using testing::ElementsAre;

int gImagesMade = 0;

class ImageItem : public DialogTest<> {
 protected:
  ImageItem() {
    static decltype(WDGImageCreate)::Procedure create;
    gImagesMade = 0;
    create = ReplaceEntry<WDGImageCreate>([](int32_t width, int32_t height, int32_t options) {
      EXPECT_EQ(options, kOptions);
      ++gImagesMade;
      return create(width, height, options);
    });
  }

  static constexpr int32_t kOptions = 5;
  host::DialogUser user_ = Open("ok(ok_name: 'first');");
  host::Item& button_ = user_[kWDGOKItem];
  BaseWDGImageItem object_{&button_, nullptr, kOptions};
};

TEST_F(ImageItem, KeepsItsImageUntilItsSizeChanges) {
  EXPECT_THAT(user_.Read(), ElementsAre("first"));
  button_.text = u"second";
  EXPECT_THAT(user_.Read(), ElementsAre("second"));
  EXPECT_EQ(gImagesMade, 1);
  ++button_.bounds.bottom;
  EXPECT_THAT(user_.Read(), ElementsAre("second"));
  EXPECT_EQ(gImagesMade, 2);
}

TEST_F(ImageItem, DrawsDirectlyWhenTheImageCannotBeUsed) {
  user_.Read();
  button_.text = u"second";
  ReplaceEntry<WDGImageBeginDrawer>([](WDGImageRef /*image*/) { return WDGDrawerRef(); });
  EXPECT_THAT(user_.Read(), ElementsAre("first", "second"));
  button_.bounds = {};
  EXPECT_THAT(user_.Read(), ElementsAre("second"));
}

}  // namespace
