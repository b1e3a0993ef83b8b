// The owner of a host path name and the file system that it belongs to.
#pragma once

#include <cstdint>
#include <string>

#include "sdk/kest_support.h"

using KVSpecialCategory = int32_t;
using KVSpecialFolder = int32_t;

/// An open host file, which stays its opener's.
struct CKSFile {
  KSFile file = nullptr;
};

/// Owns a path, or none. A null file system is the default one. What the host reports as a failure gives false, null or
/// something empty; what it raises leaves as `_miExceptionInfo`, or from the members that make strings and texts or
/// compare, as `miGuarded` has it.
class CKSPathName {
 public:
  enum pathType { kDisplayString, kDIPath, kMDPath, kURL, kFileName, kBaseName, kExtension };
  enum PDFKind { kPDF, kFDF, kPDFOrFDF };

  /// The extensions that the host is told of when it splits a name. With none, its own rules apply.
  static inline int32_t fNumExt = 0;
  static inline const char* const* fExtList = nullptr;

  CKSPathName() = default;
  /// Holds a copy of `path`, which may be null.
  CKSPathName(KSPathName path, KSFileSys fileSys);
  /// From a device-independent path, or else one of the platform. An empty string gives no path.
  CKSPathName(const char* string, bool deviceIndependent) { set(string, deviceIndependent); }
  CKSPathName(KSConstText text, bool deviceIndependent) { set(text, deviceIndependent); }
  explicit CKSPathName(const CKSFile& file) { set(file); }
  CKSPathName(const CKSPathName& other) : CKSPathName(other.path_, other.fileSys_) {}
  CKSPathName(CKSPathName&& other) noexcept { swap(other); }
  CKSPathName& operator=(CKSPathName other) noexcept;
  ~CKSPathName();

  KSPathName path() const { return path_; }
  KSFileSys fileSys() const { return fileSys_; }

  // Setting. The new value may be made from the old one.

  /// A null `fileSys` keeps the one held.
  void set(KSPathName path, KSFileSys fileSys);
  /// The same, but takes over `path`.
  void put(KSPathName path, KSFileSys fileSys);
  /// As `KSFileSysCreatePathName`.
  void set(KSAtom type, const void* first, const void* second);
  void set(const char* string, bool deviceIndependent);
  void set(KSConstText text, bool deviceIndependent);
  void set(const CKSFile& file);
  /// Both hand a path to the caller.
  [[nodiscard]] KSPathName detachPath();
  [[nodiscard]] KSPathName copyOfPath() const;

  bool makeTemp();
  KSErrorCode initSpecialFolder(KVSpecialCategory category, KVSpecialFolder folder, bool create);
  KSErrorCode initSpecialFile(KVSpecialCategory category, KVSpecialFolder folder, KSConstText name);
  KSErrorCode initSpecialFile(KVSpecialCategory category, KVSpecialFolder folder, const char* name);
  KSErrorCode initUserDataFile(KVSpecialFolder folder, KSConstText name);

  // Composing. An extension may be null, and comes without its dot.

  void appendFile(const char* name, const char* extension);
  /// Here the extension may have its dot.
  void appendFile(KSConstText name, const char* extension);
  void appendFolder(const char* name);
  void appendFolder(KSConstText name);
  CKSPathName getParent() const;
  /// Replaces those parts of a file's name that are not null. A folder gets a child, named "*" for want of a base.
  void replaceParts(const char* base, const char* extension);
  void replaceParts(KSConstText base, const char* extension);

  // The item on the disk

  bool createFolder(bool withParents) const;
  void rmFile() const;
  bool getProps(KSItemPropsRec* props) const;
  bool isExistingFolder() const;
  bool isExistingFile() const;
  bool isLocalPath() const;
  bool haveFullAccess() const { return true; }
  void setMacTypeAndCreator(uint32_t type, uint32_t creator) const;
  void getMacTypeAndCreator(uint32_t* type, uint32_t* creator) const;
  /// By the extension, and with `sniff` by the file's header as well.
  bool isPDF(bool sniff, PDFKind kind) const;

  // The name

  bool getBaseNameAndExtension(std::string& base, std::string& extension) const;
  /// The strings are host blocks, or null.
  bool getBaseNameAndExtension(char** base, char** extension) const;
  bool getBaseNameAndExtension(KSText base, char** extension) const;
  std::string getBaseName() const;
  std::string getExtension() const;
  std::string getFilename() const;
  std::string diPath() const;
  std::string mdPath() const { return diPath(); }
  std::string urlPath() const;
  void displayString(KSText result) const;
  /// A new text, or null when it would be empty.
  [[nodiscard]] KSText getNewKSText(pathType type) const;

  bool operator==(const CKSPathName& other) const;

 private:
  void swap(CKSPathName& other) noexcept;
  KSFileSys fileSysOrDefault() const;
  bool isExisting(KSItemType type) const;
  /// Takes over the file system and the path that `acquire` stores, and returns its result.
  template <typename Acquire>
  KSErrorCode initWith(Acquire acquire);

  KSFileSys fileSys_ = nullptr;
  KSPathName path_ = nullptr;
};
