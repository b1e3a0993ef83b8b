// The methods through which test scripts save what copy with formatting gives.
//
// Every "Doc" object gets SaveClipboardPage(cInFileName, cFileName, Feat) and SaveClipboardWithBBox(cInFileName,
// cFileName, top, bottom, left, right, Feat). They write the RTF of the page in view, or of a rectangle on it, to the
// file `cFileName` in the feature tests' output folder. `Feat` must be the access text.
#pragma once

/// The key, in the plug-in's section of the preferences, of the access text. Without one the methods refuse every call.
inline constexpr const char* kScriptAccessTextKey = "ScriptAccessText";

/// Does nothing unless the host has both the feature-test table and the scripting plug-in.
void _FeatJSInit();
void _FeatJSTerm();
