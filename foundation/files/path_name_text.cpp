// What a path name reads as, and what follows from that.
#include <string_view>

#include "foundation/atoms.h"
#include "foundation/files/path_name.h"
#include "foundation/text/ks_text.h"
#include "foundation/text/mi_string.h"
#include "sdk/kest_view.h"

namespace {

struct FileFormat {
  CKSPathName::PDFKind kind;
  const char* extension;
  std::string_view header;
};

constexpr FileFormat kFileFormats[] = {{CKSPathName::kPDF, "pdf", "%PDF-"}, {CKSPathName::kFDF, "fdf", "%FDF-"}};

/// Frees a host block, which may be null, and gives its text.
std::string TakeString(char* block) {
  const HostBlock<char> owned(block);
  return block != nullptr ? block : "";
}

/// The part of a file in which its header must stand.
std::string ReadHead(KSFileSys fileSys, KSPathName path) {
  KSFile opened = nullptr;
  if (KSFileSysOpenFile(fileSys, path, kFileRead, &opened) != 0) return {};
  const ScopedFile file(opened);
  char head[1024];
  const int32_t count = KSFileRead(opened, head, sizeof head);
  // The last byte is left out, since a version must follow the header.
  return {head, count > 0 ? static_cast<size_t>(count) - 1 : 0};
}

/// Compares a path of the file system `preferred` with one of the default file system.
bool IsSameInPreferred(KSFileSys preferred, KSPathName path, const CKSPathName& other) {
  const CKSTextEnclose text(other.getNewKSText(CKSPathName::kDIPath));
  CKSPathName remade(nullptr, preferred);
  remade.set(DIPathWithKSText_K, text.get(), nullptr);
  return remade.path() != nullptr && preferred->isSamePath(path, remade.path());
}

}  // namespace

bool CKSPathName::getBaseNameAndExtension(std::string& base, std::string& extension) const {
  char* baseBlock = nullptr;
  char* extensionBlock = nullptr;
  const bool split = miGuarded([&] { return getBaseNameAndExtension(&baseBlock, &extensionBlock); });
  HostBlock<char> pending(extensionBlock);
  base = TakeString(baseBlock);
  extension = TakeString(pending.release());
  return split;
}

bool CKSPathName::getBaseNameAndExtension(char** base, char** extension) const {
  *base = *extension = nullptr;
  const _miExceptionPushPop guard;
  return path_ != nullptr && KVSplitFileName(fileSysOrDefault(), path_, fNumExt, fExtList, base, extension);
}

bool CKSPathName::getBaseNameAndExtension(KSText base, char** extension) const {
  *extension = nullptr;
  const _miExceptionPushPop guard;
  return path_ != nullptr && KVSplitFileNameAsText(fileSysOrDefault(), path_, 0, fNumExt, fExtList, base, extension);
}

std::string CKSPathName::getBaseName() const {
  std::string base;
  std::string extension;
  getBaseNameAndExtension(base, extension);
  return base;
}

std::string CKSPathName::getExtension() const {
  std::string base;
  std::string extension;
  getBaseNameAndExtension(base, extension);
  return extension;
}

std::string CKSPathName::getFilename() const {
  char name[1022] = "";
  const auto read = [&] { return KSFileSysGetNameFromPath(fileSysOrDefault(), path_, name, sizeof name) == 0; };
  return path_ != nullptr && miGuarded(read) ? name : "";
}

std::string CKSPathName::diPath() const {
  if (path_ == nullptr) return {};
  return TakeString(miGuarded([&] { return KSFileSysDIPathFromPath(fileSysOrDefault(), path_, nullptr); }));
}

std::string CKSPathName::urlPath() const {
  if (path_ == nullptr) return {};
  return TakeString(miGuarded([&] { return KSFileSysURLFromPath(fileSysOrDefault(), path_); }));
}

void CKSPathName::displayString(KSText result) const {
  const _miExceptionPushPop guard;
  if (path_ != nullptr) KSFileSysDisplayTextFromPath(fileSysOrDefault(), path_, result);
}

KSText CKSPathName::getNewKSText(pathType type) const {
  if (path_ == nullptr) return nullptr;
  CKSText text;
  const bool filled = miGuarded([&] {
    switch (type) {
      case kDisplayString:
        return KSFileSysDisplayTextFromPath(fileSysOrDefault(), path_, text.get()) == 0;
      case kDIPath:
      case kMDPath:
        return KSFileSysDIPathFromPathAsText(fileSysOrDefault(), path_, nullptr, text.get()) == 0;
      case kFileName:
        return KSFileSysGetNameFromPathAsText(fileSysOrDefault(), path_, text.get()) == 0;
      case kURL:
        text.set(urlPath().c_str(), CKSText::kPlatform);
        return true;
      case kBaseName:
      case kExtension: {
        char* extensionBlock = nullptr;
        const bool split = getBaseNameAndExtension(text.get(), &extensionBlock);
        const HostBlock<char> extension(extensionBlock);
        if (type == kExtension) text.set(extension.get(), CKSText::kPlatform);
        return split;
      }
    }
    return false;
  });
  return filled && !text.isEmpty() ? text.detach() : nullptr;
}

bool CKSPathName::operator==(const CKSPathName& other) const {
  if (path_ == nullptr || other.path_ == nullptr) return path_ == other.path_;
  return miGuarded([&]() -> bool {
    KSFileSys own = fileSysOrDefault();
    KSFileSys others = other.fileSysOrDefault();
    if (own == others) return own->isSamePath(path_, other.path_);
    KSFileSys preferred = KSGetPreferredFileSys();
    if (own == preferred && others == KSGetDefaultFileSys()) return IsSameInPreferred(own, path_, other);
    return others == preferred && own == KSGetDefaultFileSys() && IsSameInPreferred(others, other.path_, *this);
  });
}

bool CKSPathName::isPDF(bool sniff, PDFKind kind) const {
  const auto anyAccepted = [kind](auto matches) {
    for (const FileFormat& format : kFileFormats) {
      if ((kind == format.kind || kind == kPDFOrFDF) && matches(format)) return true;
    }
    return false;
  };
  const std::string extension = getExtension();
  const bool named = anyAccepted([&](const FileFormat& f) { return miStricmp(extension.c_str(), f.extension) == 0; });
  if (!named || !sniff) return named;
  const std::string head = miGuarded([&] { return isExistingFile() ? ReadHead(fileSysOrDefault(), path_) : ""; });
  return anyAccepted([&](const FileFormat& f) { return head.find(f.header) != std::string::npos; });
}
