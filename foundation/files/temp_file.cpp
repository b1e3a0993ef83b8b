#include "foundation/files/temp_file.h"

#include "foundation/files/path_name.h"
#include "foundation/text/ks_text.h"

namespace {

/// A new folder beside a temporary path, or no path.
CKSPathName CreateTempFolder(KSFileSys fileSys) {
  CKSPathName unused(nullptr, fileSys);
  if (!unused.makeTemp()) return {};
  unused.rmFile();
  const CKSTextEnclose name(unused.getNewKSText(CKSPathName::kFileName));
  if (name.isEmpty()) return {};
  CKSPathName folder = unused.getParent();
  folder.appendFile(name.get(), "dir");
  // The host makes a folder for its owner alone, and refuses one that is there already.
  return folder.createFolder(false) ? folder : CKSPathName();
}

}  // namespace

KSPathName miCreateKSTempFile(KSConstText name, KSFileSys* fileSys) {
  *fileSys = KSGetPreferredFileSys();
  if (*fileSys == nullptr) *fileSys = KSGetDefaultFileSys();
  const std::u16string_view whole = CKSTextRef(name).units();
  const std::u16string_view last = whole.substr(whole.rfind(u'/') + 1);
  if (last.empty() || last == u"." || last == u"..") return nullptr;
  const CKSText fileName(last);

  const CKSPathName folder = CreateTempFolder(*fileSys);
  if (folder.path() == nullptr) return nullptr;
  CKSPathName file = folder;
  file.appendFile(fileName.get(), nullptr);
  if (file.path() == nullptr) KSFileSysRemoveFolder(*fileSys, folder.path());
  return file.detachPath();
}

void miDestroyTempFile(KSFileSys fileSys, KSPathName path) {
  CKSPathName file;
  file.put(path, fileSys);
  file.rmFile();
  const CKSPathName folder = file.getParent();
  if (folder.path() != nullptr) KSFileSysRemoveFolder(folder.fileSys(), folder.path());
}
