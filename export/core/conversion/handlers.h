// The formats that the plug-in offers in the viewer's save-as machinery.
#pragma once

inline constexpr const char* kRtfHandlerID = "com.torvane.kestrix.rtf";
inline constexpr const char* kDocHandlerID = "com.torvane.kestrix.doc";
inline constexpr const char* kSpreadsheetHandlerID = "com.torvane.kestrix.spreadsheet";
inline constexpr const char* kAccTextHandlerID = "com.torvane.kestrix.accesstext";

/// RTF, under both of its extensions.
void RegisterRtfConvHandler();
void RegisterSpreadsheetConvHandler();
void RegisterAccTextConvHandler();

/// Each destroys the callbacks that its registration made.
void RtfTermProc();
void SpreadsheetTermProc();
void AccTextTermProc();
