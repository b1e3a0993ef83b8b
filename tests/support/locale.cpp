/*
 * Builds a Turkish locale in a temporary folder and makes it the process's locale for as long as
 * the object lives.
 */
#include "tests/support/locale.h"

#include <clocale>
#include <cstdlib>
#include <stdexcept>

TurkishLocale::TurkishLocale() {
  constexpr const char* kName = "tr_TR";
  const ProgramResult made = RunProgram({"localedef", "--inputfile=tr_TR", "--charmap=ISO-8859-9", folder_ / kName});
  // Must come before setlocale, which looks for the new locale in this folder.
  setenv("LOCPATH", folder_.path().c_str(), 1);
  if (std::setlocale(LC_ALL, kName) == nullptr) throw std::runtime_error("Cannot make the locale: " + made.err);
  setenv("LC_ALL", kName, 1);
}

TurkishLocale::~TurkishLocale() {
  std::setlocale(LC_ALL, "C");
  unsetenv("LC_ALL");
  unsetenv("LOCPATH");
}
