/*
 * Loads the plug-in into a test host and checks what it registers, which function table it offers
 * and which host tables it can start without. Tables are withheld before LoadLinked, because the
 * outcome of loading is what those tests observe.
 */
#include "export/core/plug_in/own_table.h"
#include "host/runtime/table.h"
#include "host/viewer/conversions.h"
#include "sdk/core.h"
#include "sdk/forms.h"
#include "sdk/pixwend.h"
#include "sdk/tectra.h"
#include "sdk/trelli.h"
#include "tests/export/support/export_test.h"

namespace {

using LifeCycle = HostTest;

HFT FindTable(const char* name, uint32_t version) { return KSGetHFT(KSAtomFromString(name), version); }

TEST_F(LifeCycle, RegistersFourHandlers) {
  LoadLinked();
  std::vector<std::string> handlers;
  for (const KVConversionHandlerRec* handler : host::ConversionHandlers()) {
    handlers.push_back(std::string(handler->filters->extension) + ": " +
                       KSTextGetEncoded(handler->displayName, nullptr) +
                       (handler->convertsToStreams ? ", streams" : ""));
  }
  EXPECT_THAT(handlers, ElementsAre("rtf: Rich Text Format, streams", "doc: Microsoft Word Document, streams",
                                    "txt: Text (Accessible)", "xml: Tables in Excel Spreadsheet"));
}

TEST_F(LifeCycle, OffersOneTableUpToItsVersion) {
  LoadLinked();
  // A request one above the offered version finds nothing, while one as low as 1 yields the same
  // table.
  EXPECT_EQ(FindTable("TRVN_Ruvelo", 0x60001), nullptr);
  HFT table = FindTable("TRVN_Ruvelo", 0x60000);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(FindTable("TRVN_Ruvelo", 1), table);
  // Table entries are called through a cast, which has to match the function's real signature.
  EXPECT_EQ(reinterpret_cast<int32_t (*)()>(table[1])(), 1);
  EXPECT_EQ(reinterpret_cast<int32_t (*)()>(table[2])(), 0);
}

TEST_F(LifeCycle, StartsWithoutTheOptionalTables) {
  for (const char* name : {TectraTable::kName, PixwendTable::kName, FormsTable::kName}) host::Withhold(name);
  EXPECT_NO_THROW(LoadLinked());
}

// Unlike the three tables above, this one is required, and loading without it throws.
TEST_F(LifeCycle, RefusesAHostWithoutTheStructureService) {
  host::Withhold(TrelliPrivTable::kName);
  EXPECT_ANY_THROW(LoadLinked());
}

}  // namespace
