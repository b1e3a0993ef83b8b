#include "foundation/files/file_names.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <string_view>

#include "foundation/entry/plug_in_main.h"
#include "foundation/files/path_name.h"
#include "foundation/holders.h"
#include "foundation/memory/containers.h"
#include "sdk/unix.h"

namespace {

constexpr size_t kDOSDriveLength = 2;
constexpr size_t kDOSBaseLength = 8;
constexpr size_t kDOSExtensionLength = 3;

/// Ends `text` at its last `separator`, and returns what follows; null without one.
char* CutAtLast(char* text, char separator) {
  char* found = std::strrchr(text, separator);
  if (found != nullptr) *found++ = '\0';
  return found;
}

const char* FirstGiven(const char* wanted, const char* own) {
  if (wanted != nullptr) return wanted;
  return own != nullptr ? own : "";
}

/// `room` is that of the first base name.
bool FitsDOS(std::string_view path, size_t room) {
  for (const char character : path) {
    if (character == '/') {
      room = kDOSBaseLength;
    } else if (character == '.') {
      room = kDOSExtensionLength;
    } else if (!miIsValidDOSChar(character) || room-- == 0) {
      return false;
    }
  }
  return true;
}

}  // namespace

void miKSPathNameToString(KSPathName path, KSFileSys fileSys, EStr string) {
  KSFileSysWillDisplayPath(fileSys);
  const HostBlock<char> text(KSFileSysDIPathFromPath(fileSys, path, nullptr));
  EStrSetBytes(string, text.get(), kESEPlatform);
}

void miFNBreak(char* path, char** directory, char** base, char** extension) {
  char* name = CutAtLast(path, '/');
  *directory = name != nullptr ? path : nullptr;
  *base = name != nullptr ? name : path;
  *extension = CutAtLast(*base, '.');
}

void miFNDerive(const char* path, const char* directory, const char* base, const char* extension, char* out) {
  miString copy(path);
  char* ownDirectory = nullptr;
  char* ownBase = nullptr;
  char* ownExtension = nullptr;
  miFNBreak(copy.data(), &ownDirectory, &ownBase, &ownExtension);
  miString derived;
  if (directory != nullptr || ownDirectory != nullptr) derived.append(FirstGiven(directory, ownDirectory)).append("/");
  derived.append(FirstGiven(base, ownBase)).append(".").append(FirstGiven(extension, ownExtension));
  std::copy_n(derived.c_str(), derived.size() + 1, out);
}

bool miIsValidDOSChar(char character) {
  constexpr std::string_view kPunctuation = ":\\.$%'-_@{}~`!#()&";
  return std::isalnum(static_cast<unsigned char>(character)) != 0 ||
         kPunctuation.find(character) != std::string_view::npos;
}

bool miIsValidDOSDIPath(const char* path) { return *path != '/' && FitsDOS(path, kDOSBaseLength); }

bool miIsValidDOSPath(const char* path) { return FitsDOS(path, kDOSDriveLength); }

char* mdGetAppDir(char* buffer) {
  const std::string_view library = FirstGiven(UnixGetPlugInFileName(gExtensionID), nullptr);
  const size_t slash = library.rfind('/');
  buffer[library.copy(buffer, slash < PATH_MAX ? slash : 0)] = '\0';
  return buffer;
}

KSPathName miCreatePathNameOfPluginBinary() {
  return CKSPathName(UnixGetPlugInFileName(gExtensionID), false).detachPath();
}
