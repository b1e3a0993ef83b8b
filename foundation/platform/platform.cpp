#include "foundation/platform/platform.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "foundation/entry/plug_in_main.h"
#include "foundation/text/mi_string.h"
#include "plug_in_policy.h"

namespace {

constexpr std::string_view kOwnLanguage = "ENU";
constexpr const char* kLanguages[] = {"CHS", "CHT", "DAN", "DEU", "ENU", "ESP", "FRA", "ITA",
                                      "JPN", "KOR", "NLD", "NOR", "PTB", "SUO", "SVE"};

constexpr int32_t kMajorVersion = 7;
constexpr int32_t kMinorVersion = 0;
constexpr int32_t kRevision = 0;

KSModule gResourceHandle = nullptr;

/// Null when the user has chosen none, or one that the viewer does not know.
const char* ChosenLanguage() {
  const int32_t packed = KVAppGetIntPref("KVPrivate", "UnixLanguageStartup", 0);
  if (packed == 0) return std::getenv("KEST_LANG");
  for (const char* code : kLanguages) {
    if (packed == (code[0] << 16 | code[1] << 8 | code[2])) return code;
  }
  return nullptr;
}

KSModule OpenLanguageLibrary(const char* language) {
  // With a slash, the name would be a path, and the loader would take a library from anywhere.
  if (language == nullptr || language == kOwnLanguage || std::strchr(language, '/') != nullptr) return nullptr;
  char name[64];
  if (miSnprintf(name, sizeof name, "%s.%s", kPlugInName, language) >= static_cast<int>(sizeof name)) return nullptr;
  KSModule library = dlopen(name, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) dlerror();  // Or the next caller would find this error.
  return library;
}

}  // namespace

bool mdInit() { return mdCommonInit(); }

bool mdCommonInit() {
  gResourceHandle = OpenLanguageLibrary(ChosenLanguage());
  if (gResourceHandle == nullptr) gResourceHandle = gHandle;
  return true;
}

void mdTerm() {}

KSModule mdGetLocaleDependentResourceHandle() { return gResourceHandle; }

void mdSetLocaleDependentResourceHandle(KSModule module) { gResourceHandle = module; }

bool UnixGetProductVersion(int32_t* major, int32_t* minor, int32_t* revision, char* buildDate) {
  if (major != nullptr) *major = kMajorVersion;
  if (minor != nullptr) *minor = kMinorVersion;
  if (revision != nullptr) *revision = kRevision;
  if (buildDate != nullptr) miStrcpy(buildDate, __DATE__);
  return true;
}

int32_t mdGetSystemHighlightColor(PDColorValueRec* color, bool selected) {
  const KSFixed level = selected ? kFixedOne : 0;
  *color = {PDColorSpace::kRGB, {level, level, level}};
  return 0;
}

int32_t mdGetSystemScrollWidth() { return 15; }

bool mdIsInsideBrowser() { return true; }

void mdOutputDebugString(const char* text) { std::fputs(text, stderr); }

void* mdGetBitmap(int32_t /*id*/) { return nullptr; }

int32_t mdGetBitmapSize(void* /*bitmap*/) { return 0; }

void mdReleaseBitmap(void* /*bitmap*/) {}

void* mdGetIconBundle(int32_t /*id*/) { return nullptr; }

void mdReleaseIconBundle(void* /*bundle*/) {}

void mdFillWindowRect(void* /*window*/, const void* /*rect*/, const PDColorValueRec* /*color*/) {}

void mdAssert(const char* /*condition*/, const char* /*file*/, int32_t /*line*/) {}

void dbgprintf(const char* /*format*/, ...) {}
