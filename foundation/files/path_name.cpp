// Owning and composing path names, and the items that they name.
#include "foundation/files/path_name.h"

#include <utility>

#include "foundation/atoms.h"
#include "foundation/entry/optional_table.h"
#include "foundation/text/ks_text.h"
#include "foundation/text/mi_string.h"
#include "sdk/kest_view_ui.h"

CKSPathName::CKSPathName(KSPathName path, KSFileSys fileSys) : fileSys_(fileSys) {
  if (path == nullptr) return;
  const _miExceptionPushPop guard;
  path_ = KSFileSysCopyPath(fileSysOrDefault(), path);
}

CKSPathName& CKSPathName::operator=(CKSPathName other) noexcept {
  swap(other);
  return *this;
}

CKSPathName::~CKSPathName() {
  if (path_ != nullptr) miIgnoreErrors([&] { KSFileSysReleasePath(fileSysOrDefault(), path_); });
}

void CKSPathName::swap(CKSPathName& other) noexcept {
  std::swap(fileSys_, other.fileSys_);
  std::swap(path_, other.path_);
}

KSFileSys CKSPathName::fileSysOrDefault() const { return fileSys_ != nullptr ? fileSys_ : KSGetDefaultFileSys(); }

void CKSPathName::set(KSPathName path, KSFileSys fileSys) {
  *this = CKSPathName(path, fileSys != nullptr ? fileSys : fileSysOrDefault());
}

void CKSPathName::put(KSPathName path, KSFileSys fileSys) {
  if (fileSys == nullptr) fileSys = fileSysOrDefault();
  if (path != path_) *this = CKSPathName();
  fileSys_ = fileSys;
  path_ = path;
}

void CKSPathName::set(KSAtom type, const void* first, const void* second) {
  const _miExceptionPushPop guard;
  const bool wanted = type != kNoAtom && first != nullptr;
  put(wanted ? KSFileSysCreatePathName(fileSysOrDefault(), type, first, second) : nullptr, nullptr);
}

void CKSPathName::set(const char* string, bool deviceIndependent) {
  CKSPathName made;
  made.set(deviceIndependent ? DIPath_K : Cstring_K, miStrEmpty(string) ? nullptr : string, nullptr);
  swap(made);
}

void CKSPathName::set(KSConstText text, bool deviceIndependent) {
  if (!deviceIndependent) return set(CKSTextRef(text).getString(nullptr, CKSText::kPlatform), false);
  CKSPathName made;
  made.set(DIPathWithKSText_K, text, nullptr);
  swap(made);
}

void CKSPathName::set(const CKSFile& file) {
  if (file.file == nullptr) return put(nullptr, nullptr);
  const _miExceptionPushPop guard;
  KSFileSys fileSys = KSFileGetFileSys(file.file);
  put(KSFileAcquirePathName(file.file), fileSys);
}

KSPathName CKSPathName::detachPath() { return std::exchange(path_, nullptr); }

KSPathName CKSPathName::copyOfPath() const { return CKSPathName(*this).detachPath(); }

bool CKSPathName::makeTemp() {
  const _miExceptionPushPop guard;
  put(KSFileSysGetTempPathName(fileSysOrDefault(), nullptr), nullptr);
  return path_ != nullptr;
}

template <typename Acquire>
KSErrorCode CKSPathName::initWith(Acquire acquire) {
  const _miExceptionPushPop guard;
  put(nullptr, nullptr);
  return acquire(&fileSys_, &path_);
}

KSErrorCode CKSPathName::initSpecialFolder(KVSpecialCategory category, KVSpecialFolder folder, bool create) {
  return initWith([&](auto... result) { return KVAcquireSpecialFolder(category, folder, create, result...); });
}

KSErrorCode CKSPathName::initSpecialFile(KVSpecialCategory category, KVSpecialFolder folder, KSConstText name) {
  return initWith([&](auto... result) { return KVAcquireSpecialFileByText(category, folder, name, result...); });
}

KSErrorCode CKSPathName::initSpecialFile(KVSpecialCategory category, KVSpecialFolder folder, const char* name) {
  return initWith([&](auto... result) { return KVAcquireSpecialFile(category, folder, name, result...); });
}

KSErrorCode CKSPathName::initUserDataFile(KVSpecialFolder folder, KSConstText name) {
  if (!miImportUserInterface()) return kErrGeneral;
  return initWith([&](auto... result) { return KVAcquireUserDataFile(folder, name, result...); });
}

void CKSPathName::appendFile(const char* name, const char* extension) {
  if (name == nullptr) return;
  miString fileName(name);
  if (extension != nullptr) fileName.append(".").append(extension);
  appendFolder(fileName.c_str());
}

void CKSPathName::appendFile(KSConstText name, const char* extension) {
  CKSText fileName(name);
  if (fileName.isEmpty()) return;
  if (extension != nullptr && *extension != '.') fileName += ".";
  fileName += CKSText(extension, CKSText::kPlatform);
  appendFolder(fileName.get());
}

void CKSPathName::appendFolder(const char* name) { set(FolderPathName_K, path_, name); }

void CKSPathName::appendFolder(KSConstText name) { set(FolderPathNameWithKSText_K, path_, name); }

CKSPathName CKSPathName::getParent() const {
  CKSPathName parent;
  const _miExceptionPushPop guard;
  if (path_ != nullptr) parent.put(KSFileSysAcquireParent(fileSysOrDefault(), path_), fileSys_);
  return parent;
}

void CKSPathName::replaceParts(const char* base, const char* extension) {
  if (base == nullptr && extension == nullptr) return;
  if (path_ == nullptr) return appendFile(base, extension);
  if (isExistingFolder()) return appendFile(base != nullptr ? base : "*", extension);
  CKSPathName sibling = getParent();
  const CKSTextEnclose kept(getNewKSText(base == nullptr ? kBaseName : kExtension));
  if (base == nullptr) {
    sibling.appendFile(kept.get(), extension);
  } else {
    sibling.appendFile(base, extension != nullptr ? extension : kept.getString(nullptr, CKSText::kPlatform));
  }
  swap(sibling);
}

void CKSPathName::replaceParts(KSConstText base, const char* extension) {
  replaceParts(CKSTextRef(base).getString(nullptr, CKSText::kPlatform), extension);
}

bool CKSPathName::createFolder(bool withParents) const {
  const _miExceptionPushPop guard;
  return path_ != nullptr && KSFileSysCreateFolder(fileSysOrDefault(), path_, withParents) == 0;
}

void CKSPathName::rmFile() const {
  const _miExceptionPushPop guard;
  if (path_ != nullptr) KSFileSysRemoveFile(fileSysOrDefault(), path_);
}

bool CKSPathName::getProps(KSItemPropsRec* props) const {
  const _miExceptionPushPop guard;
  return path_ != nullptr && KSFileSysGetItemProps(fileSysOrDefault(), path_, props) == 0;
}

bool CKSPathName::isExisting(KSItemType type) const {
  KSItemPropsRec props;
  return getProps(&props) && props.exists && props.type == type;
}

bool CKSPathName::isExistingFolder() const { return isExisting(KSItemType::kFolder); }

bool CKSPathName::isExistingFile() const { return isExisting(KSItemType::kFile); }

bool CKSPathName::isLocalPath() const {
  if (fileSys_ == nullptr || path_ == nullptr) return false;
  const _miExceptionPushPop guard;
  const KSAtom name = fileSys_->getName != nullptr ? fileSys_->getName() : kNoAtom;
  return name != EWHFileSys_K && name != OLE_K;
}

void CKSPathName::setMacTypeAndCreator(uint32_t type, uint32_t creator) const {
  const _miExceptionPushPop guard;
  if (path_ != nullptr) KSFileSysSetTypeAndCreator(fileSysOrDefault(), path_, type, creator);
}

void CKSPathName::getMacTypeAndCreator(uint32_t* type, uint32_t* creator) const {
  const _miExceptionPushPop guard;
  if (path_ != nullptr) KSFileSysGetTypeAndCreator(fileSysOrDefault(), path_, type, creator);
}
