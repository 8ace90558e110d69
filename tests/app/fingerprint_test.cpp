/*
 * Checks that a TTextFingerprint, built from a TStringList through the Of helper, compares equal
 * for two texts exactly when their sequences of lines are equal. Empty texts, empty lines, letter
 * case, line order and embedded NUL bytes all count. It then checks that replacing one line
 * changes the fingerprint and that restoring the line restores equality.
 */
#include <gtest/gtest.h>
#include "TStrings.h"
#include "TTextFingerprint.h"

namespace {
TTextFingerprint Of(const std::vector<std::string>& Lines) {
  TStringList list;
  list.AddStrings(Lines);
  return TTextFingerprint(list);
}
}  // namespace

// Texts that differ only in where their bytes fall across lines, or by an empty line, tell apart.
TEST(TextFingerprint, EqualForTheSameLinesOnlyAndAnyByteCounts) {
  const std::vector<std::vector<std::string>> texts = {
      {},
      {""},
      {"", ""},
      {"gpu_mem=128"},
      {"gpu_mem=12", "8"},
      {"gpu_mem=128", ""},
      {"", "gpu_mem=128"},
      {"gpu_mem=129"},
      {"GPU_MEM=128"},
      {"gpu_mem=128", "arm_freq=900"},
      {"arm_freq=900", "gpu_mem=128"},
      {std::string("a\0b", 3)},
      {std::string("a\0c", 3)},
  };
  // Every ordered pair is compared, so each of the thirteen texts must match itself and differ
  // from the twelve others.
  for (size_t a = 0; a < texts.size(); ++a)
    for (size_t b = 0; b < texts.size(); ++b)
      EXPECT_EQ(Of(texts[a]) == Of(texts[b]), a == b) << "texts " << a << " and " << b;
  TStringList changed;
  changed.AddStrings({"gpu_mem=128", "arm_freq=900"});
  TTextFingerprint before(changed);
  changed.Put(1, "arm_freq=1000");
  EXPECT_FALSE(TTextFingerprint(changed) == before);
  changed.Put(1, "arm_freq=900");
  EXPECT_TRUE(TTextFingerprint(changed) == before);  // changed back
}
