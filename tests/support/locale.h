// A locale that differs from "C" wherever code may lean on it.
#pragma once

#include "tests/support/files.h"

/// While it lives, this process and the programs that it runs are in a Turkish locale: numbers have a decimal comma,
/// the lower case of "I" is not "i", and text is in ISO 8859-9.
class TurkishLocale {
 public:
  TurkishLocale();
  TurkishLocale(const TurkishLocale&) = delete;
  TurkishLocale& operator=(const TurkishLocale&) = delete;
  ~TurkishLocale();

 private:
  TempFolder folder_;
};
