/*
 * Checks that InPlainWords turns each text of reflow's error families into different words that
 * end with a full stop, and leaves a reason that is already worded as it is.
 */
#include "host/cli/refusal_words.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "reflow/content/errors/error_texts.h"

namespace {

TEST(RefusalWords, SayEveryReasonThatReflowGivesInWordsThatAReaderUnderstands) {
  size_t count = 0;
  for (const std::span<const char* const> family : kErrorFamilyTexts) {
    for (const std::string note : family) {
      const std::string words = host::InPlainWords(note);
      EXPECT_NE(words, note);
      EXPECT_TRUE(words.ends_with('.')) << words;
      ++count;
    }
  }
  // Without any texts the loops above would pass and prove nothing.
  EXPECT_GT(count, 0U);
  // A reason in words already stays as it is.
  const std::string worded = "Cannot reflow this page because it contains interactive annotation(s).";
  EXPECT_EQ(host::InPlainWords(worded), worded);
}

}  // namespace
