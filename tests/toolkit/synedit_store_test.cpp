// The editor's document store against a plain list of lines, through the changes that move its
// bytes: lines replaced by other lines of the store itself, insertions, erasures and packing.
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>
#include "TSynEditStore.h"

namespace {
// Checks the count first so the loop never indexes past the model; ASSERT stops at the first
// differing line, and Step names the point of the run that failed.
void ExpectSame(const TSynEditStore& Store, const std::vector<std::string>& Model, int Step) {
  ASSERT_EQ(Store.Count(), static_cast<int>(Model.size())) << "step " << Step;
  for (int i = 0; i < Store.Count(); ++i) ASSERT_EQ(Store.Line(i), Model[static_cast<size_t>(i)]) << "step " << Step;
}
}  // namespace

// A CR followed by LF is one break and a lone CR is a break of its own, so "a\r\r\nb" yields an
// empty middle line; a NUL stays inside its line, and empty data gives no lines.
TEST(SynEditStore, SplitsTheFileAtEveryKindOfLineBreak) {
  const struct {
    std::string Data;
    std::vector<std::string> Lines;
  } cases[] = {
      {"a\nb\n", {"a", "b"}},       {"a\r\nb", {"a", "b"}},          {"a\rb\r", {"a", "b"}},
      {"\n\n", {"", ""}},           {"a\r\r\nb", {"a", "", "b"}},    {std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
      {"", {}},                     {"x", {"x"}},
  };
  for (const auto& c : cases) {
    TSynEditStore s;
    s.Assign(c.Data);
    ExpectSame(s, c.Lines, 0);
  }
}

TEST(SynEditStore, KeepsEveryLineThroughChangesThatMoveAndPackItsBytes) {
  // A fixed seed repeats the same sequence of edits on every run.
  std::mt19937 rng(7);
  std::vector<std::string> model;
  std::string data;
  for (int i = 0; i < 300; ++i) {
    // Line lengths vary from 0 to 39 trailing x's, so lines differ in size.
    model.push_back("line " + std::to_string(i) + std::string(static_cast<size_t>(i % 40), 'x'));
    data += model.back() + "\n";
  }
  TSynEditStore s;
  s.Assign(data);
  for (int step = 0; step < 20000; ++step) {
    // On an empty store i is 0 and only the insertion case changes anything, since the other cases
    // need n.
    int n = s.Count(), i = n ? static_cast<int>(rng() % static_cast<unsigned>(n)) : 0;
    switch (rng() % 5) {
      case 0:
      case 1:
        if (n) {  // a line of the store itself as the new text: its bytes may move while it is copied
          int j = static_cast<int>(rng() % static_cast<unsigned>(n));
          std::string want = model[static_cast<size_t>(j)];
          s.Put(i, s.Line(j));
          model[static_cast<size_t>(i)] = want;
        }
        break;
      case 2: {
        std::string t = "new " + std::to_string(step);
        s.Insert(i, t, 0);
        model.insert(model.begin() + i, t);
        break;
      }
      case 3:
        if (n) {
          // The count is clamped to the lines left from i, e.g. n=5 and i=4 gives 1.
          int count = 1 + static_cast<int>(rng() % 3u);
          count = std::min(count, n - i);
          s.Erase(i, count);
          model.erase(model.begin() + i, model.begin() + i + count);
        }
        break;
      default:
        if (n) {
          std::string t(static_cast<size_t>(rng() % 60), static_cast<char>('a' + step % 26));
          s.Put(i, t);
          model[static_cast<size_t>(i)] = t;
        }
    }
    // Comparing every 97th step, step 0 included, keeps the run fast yet still close to a failure.
    if (step % 97 == 0) ExpectSame(s, model, step);
  }
  ExpectSame(s, model, -1);
  size_t size = 0;
  // Expects one byte per line beyond its text, so "ab" counts 3.
  for (const std::string& l : model) size += l.size() + 1;
  EXPECT_EQ(s.TextSize(), size);
}
