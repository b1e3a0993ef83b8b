// The parts of the runtime. Each fills its entries of the host's tables.
#pragma once

namespace host {

void ServeAtoms();
void ServeCabinets();
void ServeCabinetStreams();
void ServeCallbacks();
void ServeDates();
void ServeEncodings();
void ServeErrors();
void ServeFiles();
void ServeFixedPoint();
void ServeMemory();
void ServePaths();
void ServeStreams();
void ServeTables();
void ServeTexts();
void ServeUUIDs();

}  // namespace host
