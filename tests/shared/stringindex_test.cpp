#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>
#include "TStringIndex.h"

// The first value of each key wins, case decides only when asked to, and nothing is lost as the table grows.
TEST(StringIndex, KeepsTheFirstValueOfEachKey) {
  struct Case {
    bool IgnoreCase;
    std::vector<std::string> Keys;
    std::string Find;
    int Expected;
  };
  const Case cases[] = {
      {false, {"a", "b", "a"}, "a", 0},          {false, {"Key-DE", "key-DE"}, "key-DE", 1},
      {true, {"Key-DE", "key-de"}, "KEY-DE", 0}, {true, {"\xC3\x84", "\xC3\xA4"}, "\xC3\xA4", 1},
      {false, {"", "x"}, "", 0},                  {false, {"x"}, "y", -1},
      {true, {"ab"}, "a", -1},                    {false, {}, "a", -1},
  };
  for (const Case& c : cases) {
    TStringIndex index(c.IgnoreCase);
    for (size_t i = 0; i < c.Keys.size(); ++i) index.Add(c.Keys[i], static_cast<int>(i));
    EXPECT_EQ(index.Find(c.Find), c.Expected) << c.Find;
  }
}

TEST(StringIndex, MatchesAMapAcrossGrowthAndClear) {
  std::vector<std::string> keys;
  for (int i = 0; i < 50000; ++i) keys.push_back("Extra key " + std::to_string(i % 30011) + (i % 2 ? "-EN" : "-DE"));
  TStringIndex index;
  index.Reserve(10);  // far too small: the table must grow while keeping every key
  std::map<std::string, int> model;
  for (size_t i = 0; i < keys.size(); ++i) {
    int first = model.emplace(keys[i], static_cast<int>(i)).first->second;
    ASSERT_EQ(index.Add(keys[i], static_cast<int>(i)), first) << keys[i];
  }
  EXPECT_EQ(index.Count(), model.size());
  for (const auto& [k, v] : model) ASSERT_EQ(index.Find(k), v) << k;
  EXPECT_EQ(index.Find("Extra key 30011-DE"), -1);
  index.Clear();
  EXPECT_EQ(index.Find(keys[0]), -1);
  index.Add(keys[1], 7);
  EXPECT_EQ(index.Find(keys[1]), 7);
}
