#include "host/runtime/suites.h"

#include <string>
#include <utility>

#include "host/runtime/errors.h"
#include "host/runtime/host.h"
#include "host/runtime/plug_in.h"
#include "host/runtime/table.h"
#include "host/runtime/texts.h"
#include "sdk/kest_view_ui.h"

namespace host {
namespace {

struct Suites {
  std::map<std::pair<std::string, int32_t>, const void*> offered;
  std::map<KSExtension, PWPlugin> plugIns;
  /// The texts that plug-ins have given to keys.
  std::map<std::string, std::u16string> added;
};

const void* FindSuite(const char* name, int32_t version) {
  const auto& offered = State<Suites>().offered;
  const auto found = offered.find({name, version});
  return found != offered.end() ? found->second : nullptr;
}

KSErrorCode AcquireSuite(const char* name, int32_t version, const void** suite) {
  *suite = FindSuite(name, version);
  return *suite != nullptr ? 0 : kErrBadParameter;
}

KSErrorCode ReleaseSuite(const char* name, int32_t version) {
  return FindSuite(name, version) != nullptr ? 0 : kErrBadParameter;
}

PWPluginRef GetPlugIn(KSExtension extension) {
  if (extension == nullptr) Raise(kErrBadParameter);
  const auto [found, isNew] = State<Suites>().plugIns.try_emplace(extension, PWPlugin{extension->module});
  if (isNew) AtUnload(extension, [extension] { State<Suites>().plugIns.erase(extension); });
  return &found->second;
}

KSBool AddString(const char* key, KSConstText text) { return State<Suites>().added.emplace(key, Units(text)).second; }

KSBool LookUpString(KStringDictionary dictionary, const char* key, KSText result) {
  const std::u16string* text = dictionary->Find(key);
  const auto& added = State<Suites>().added;
  if (const auto found = added.find(key); text == nullptr && found != added.end()) text = &found->second;
  if (text != nullptr) SetText(result, *text);
  return text != nullptr;
}

constexpr PWBasicSuite kBasicSuite{&AcquireSuite, &ReleaseSuite};
constexpr PWAccessSuite kAccessSuite{.GetDictionary = &DictionaryOf};

}  // namespace

void ServeSuites() {
  const auto plumwick = Table<KestViewPlumwickTable>::Serve();
  plumwick.Bind<PWGetBasicSuite>([] { return &kBasicSuite; });
  plumwick.Bind<PWGetPlugIn>(&GetPlugIn);
  plumwick.Bind<PWGetResourceContext>([](PWPluginRef plugIn, KSModule* module) { *module = plugIn->resourceContext; });
  plumwick.Bind<PWSetResourceContext>([](PWPluginRef plugIn, KSModule module) { plugIn->resourceContext = module; });
  plumwick.Ignore<PWProcessEvents>();

  const auto userInterface = Table<KestViewUserInterfaceTable>::Serve();
  userInterface.Bind<KStringAdd>(&AddString);
  userInterface.Bind<KStringLookUp>(&LookUpString);
  OfferSuite(PWAccessSuite::kName, PWAccessSuite::kVersion, &kAccessSuite);
}

void OfferSuite(std::string_view name, int32_t version, const void* suite) {
  State<Suites>().offered[{std::string(name), version}] = suite;
}

KStringDictionary DictionaryOf(PWPluginRef plugIn) {
  KSModule module = plugIn->resourceContext;
  if (!plugIn->dictionaries.contains(module)) plugIn->dictionaries[module] = ReadDictionaries(module);
  return &plugIn->dictionaries[module];
}

}  // namespace host
