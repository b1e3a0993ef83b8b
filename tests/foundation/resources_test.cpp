#include <dlfcn.h>
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>

#include "foundation/alerts/standard_alerts.h"
#include "foundation/entry/plug_in_main.h"
#include "foundation/platform/platform.h"
#include "foundation/platform/platform_alerts.h"
#include "foundation/resources/icon_bundles.h"
#include "foundation/resources/resource_context.h"
#include "foundation/resources/resource_strings.h"
#include "foundation/text/ks_text.h"
#include "host/runtime/streams.h"
#include "host/runtime/suites.h"
#include "host/viewer/alerts.h"
#include "host/viewer/icons.h"
#include "host/viewer/preferences.h"
#include "sdk/balcorn.h"
#include "tests/support/host_test.h"

namespace {

using testing::ElementsAre;
using testing::Key;

constexpr const char* kKeys[] = {
#define KX_MESSAGE(key) #key,
#include "messages.def"
#undef KX_MESSAGE
};
constexpr int32_t kGerman = 0x444555;

class Resources : public FoundationTest {
 protected:
  /// The loader finds a library by its name alone once it is open, as it would on its search path.
  Resources() : german_(dlopen(GermanPath().c_str(), RTLD_NOW | RTLD_LOCAL)) {}
  ~Resources() override {
    unsetenv("KEST_LANG");
    mdSetLocaleDependentResourceHandle(nullptr);
  }

  static std::filesystem::path GermanPath() {
    return std::filesystem::path(host::PlugInPath(kPlugInName)).replace_extension("DEU");
  }

  static void SetPreference(const char* key, int32_t value) {
    host::State<host::Preferences>().integers[{"KVPrivate", key}] = value;
  }

  void UseGerman() { mdSetLocaleDependentResourceHandle(german_); }

 private:
  KSModule german_;
};

TEST_F(Resources, EveryIdHasItsEntry) {
  KStringDictionary dictionary = host::DictionaryOf(PWGetPlugIn(gExtensionID));
  for (const char* key : kKeys) EXPECT_NE(dictionary->Find(key), nullptr) << key;
  EXPECT_EQ(CKSText(IDS_FULL_NAME), CKSText(kPlugInName));
}

TEST_F(Resources, ABufferGetsWhatFitsAndNothingForAnUnknownId) {
  char buffer[8] = "kept";
  for (const int id : {-1, static_cast<int>(std::size(kKeys))}) {
    EXPECT_EQ(mdGetString(static_cast<StrIDS>(id), buffer, sizeof buffer), nullptr);
  }
  EXPECT_STREQ(buffer, "kept");
  EXPECT_STREQ(mdGetString(IDS_ALL_FILES, buffer, sizeof buffer), "All Fil");
  EXPECT_STREQ(mdGetString(IDS_ABOUT_CREDIT_STUFF, buffer, sizeof buffer), " ");
  EXPECT_EQ(mdGetString(IDS_ABOUT_LEGAL_STUFF, buffer, sizeof buffer), nullptr);

  EXPECT_TRUE(miAddKString("extra", CKSText("added").get()));
  EXPECT_STREQ(miGetKStringRaw("extra", buffer, sizeof buffer), "added");
}

TEST_F(Resources, WithoutTheSuiteEveryTextIsEmpty) {
  ReleaseKStringSuites();
  host::OfferSuite(PWAccessSuite::kName, PWAccessSuite::kVersion, nullptr);
  EXPECT_TRUE(CKSText(IDS_ALL_FILES).isEmpty());
}

TEST_F(Resources, ALanguageLibraryReplacesTheTextsAndAMissingOneFallsBack) {
  // Taken for a path, the last language would lead to the German library.
  std::filesystem::create_directory(folder() / (std::string(kPlugInName) + "."));
  std::filesystem::create_symlink(GermanPath(), folder() / "planted");
  const auto workingFolder = std::filesystem::current_path();
  std::filesystem::current_path(folder().path());
  const struct {
    int32_t preference;
    const char* variable;
    bool german;
  } cases[] = {{kGerman, "FRA", true},   {0, "DEU", true},  {0x454E55, "DEU", false},
               {0x58595A, "DEU", false}, {0, "FRA", false}, {0, "/../planted", false}};
  for (const auto& [preference, variable, german] : cases) {
    SetPreference("UnixLanguageStartup", preference);
    setenv("KEST_LANG", variable, 1);
    mdInit();
    EXPECT_EQ(CKSText(IDS_ALL_FILES).units(), german ? u"Sämtliche Dateien" : u"All Files") << preference << variable;
  }
  std::filesystem::current_path(workingFolder);
}

TEST_F(Resources, AContextLastsForItsScope) {
  UseGerman();
  char buffer[32];
  {
    const StWDGResourceContext language;
    { const StWDGResourceContext own(gHandle); }
    EXPECT_STREQ(miGetKStringRaw("IDS_ALL_FILES", buffer, sizeof buffer), "S\xE4mtliche Dateien");
  }
  EXPECT_STREQ(miGetKStringRaw("IDS_ALL_FILES", buffer, sizeof buffer), "All Files");
  EXPECT_STREQ(mdGetButtonString(IDS_OKAY, buffer, sizeof buffer),
               "%s && zur\xFC"
               "ck");
}

TEST_F(Resources, AlertsFillInTheirMessages) {
  UseGerman();
  miKVAlertCodeEx(nullptr, kAlertIconStop, AlertButtons::kOK, IDS_OKAY, "one", false);
  mdAlert(mdAlertKind::kNote, mdAlertButtons::kOK, IDS_OKAY, "two");
  EXPECT_THAT(host::State<host::Alerts>().Messages(), ElementsAre("one && &zurück", "two && &zurück"));
}

TEST_F(Resources, TheFilterThatThePreferenceNamesIsApplied) {
  // The preference is read once, so this needs a process of its own.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  SetPreference("uiStringFilter", 5);
  ReplaceEntry<KSTextFilter>([](KSText /*text*/, int32_t filter) { std::_Exit(filter); });
  EXPECT_EXIT(CKSText{IDS_OKAY}, testing::ExitedWithCode(5), "");
}

TEST_F(Resources, TheDirectoryFindsATypeInAnyCaseButListsItExactly) {
  EXPECT_NE(BlcFindResource(gHandle, 10001, "zdct", nullptr), nullptr);
  EXPECT_EQ(BlcFindResource(gHandle, 10001, "ZDCT", "named"), nullptr);
  const auto visitsAndResult = [](const char* type, int32_t answer) {
    std::pair state(0, answer);
    const auto visit = [](KSModule /*module*/, const char* /*type*/, uint32_t /*id*/, void* data) {
      auto& [visits, result] = *static_cast<std::pair<int, int32_t>*>(data);
      ++visits;
      return result;
    };
    state.second = BlcEnumResources(gHandle, type, visit, &state);
    return state;
  };
  EXPECT_EQ(visitsAndResult("ZDCT", 5), std::pair(2, 5));
  EXPECT_EQ(visitsAndResult("ZDCT", 0), std::pair(1, 1));
  EXPECT_EQ(visitsAndResult("zdct", 5), std::pair(0, 0));
}

TEST_F(Resources, TheHostRefusesADamagedDictionary) {
  const std::string sound(host::ResourceBytes(gHandle, 10000, kResourceTypeDictionary));
  for (size_t i = 0; i < sound.size(); ++i) {
    EXPECT_NE(RaisedBy([&] { _t_KStringDictionary().Add(sound.substr(0, i)); }), 0) << i;
    std::string changed = sound;
    changed[i] = '\xFF';
    RaisedBy([&] { _t_KStringDictionary().Add(changed); });
  }
}

TEST_F(Resources, ABundleHasTheStatesThatHavePictures) {
  UseGerman();
  KVIconBundle bundle = miGetIconBundle6FromName("toolD.png");
  ASSERT_NE(bundle, nullptr);
  EXPECT_THAT(bundle->pictures, ElementsAre(Key(KVIconState::kNormal), Key(KVIconState::kHover)));
  EXPECT_EQ(miGetIconBundle6FromName("toolD.png"), bundle);
  EXPECT_EQ(miGetIconBundle6FromName("tool.png"), nullptr);
  EXPECT_EQ(mdCreateIconBundle6(false, 1, 0, 0), nullptr);
}

TEST_F(Resources, AWholeBundleEndsTheListOfNames) {
  UseGerman();
  KVIconBundle bundle = mdCreateIconBundle6FromName("absent.bundle", "tool.bundle", "toolH.png");
  ASSERT_NE(bundle, nullptr);
  EXPECT_TRUE(bundle->isWholeBundle);
  EXPECT_THAT(bundle->pictures, ElementsAre(testing::Pair(KVIconState::kDisabled, "All three states in one.")));
}

TEST_F(Resources, ALayeredIconReadsOneLayerAfterTheOther) {
  const KVIconProcsRec procedures{
      .getSize = [](KVIcon icon, int32_t* width,
                    int32_t* height) { *width = *height = static_cast<int32_t>(icon->kind); },
      .openData = [](KVIcon icon, uint16_t state) { return host::NewReadStream(std::to_string(icon->kind + state)); }};
  KVIconRec below{.kind = 10, .procedures = &procedures};
  KVIconRec above{.kind = 20, .procedures = &procedures};
  KVIcon icon = IconLayer(&below, &above);
  EXPECT_EQ(host::ReadAll(ScopedStm(icon->procedures->openData(icon, 2)).get()), "1222");
  int32_t width = 0;
  int32_t height = 0;
  icon->procedures->getSize(icon, &width, &height);
  EXPECT_EQ(width, 10);
  icon->procedures->destroy(icon);
}

}  // namespace
