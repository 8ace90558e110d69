// The line index's packed parts, each against a plain container doing the same job.
#include <gtest/gtest.h>
#include <climits>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>
#include "TBlockOffsets.h"
#include "TChangeText.h"
#include "TDistanceList.h"
#include "TLineRecords.h"
#include "TPanelLines.h"

namespace {
template <class List> std::vector<int> AllOf(const List& L) {
  std::vector<int> all;
  L.ForEach([&](int N) {
    all.push_back(N);
    return false;
  });
  return all;
}

// The numbers up to the first one Stop says to stop at, that one included.
template <class List> std::vector<int> UpTo(const List& L, int Stop) {
  std::vector<int> seen;
  L.ForEach([&](int N) {
    seen.push_back(N);
    return N >= Stop;
  });
  return seen;
}
}  // namespace

// Distances across every width of the packing come back as the numbers, and stopping stops.
TEST(TDistanceList, GivesBackEveryNumberAcrossEachPackedWidth) {
  const std::vector<std::vector<int>> cases = {
      {},
      {0},
      {5},
      {0, 1, 2, 3},
      {126, 127, 255, 256},                     // a distance of 127, the last that fits a byte, then 128
      {16382, 32765, 32766, 49150},             // 16383, the last two-byte distance, then 16384
      {0, 2097151, 2097152, 270000000, INT_MAX},  // three, four and five bytes
  };
  for (const std::vector<int>& numbers : cases) {
    TDistanceList list;
    for (int n : numbers) list.Add(n);
    EXPECT_EQ(AllOf(list), numbers);
    EXPECT_EQ(list.Empty(), numbers.empty());
  }
  std::mt19937 random(20);
  std::vector<int> numbers;
  TDistanceList list;
  for (int n = -1; numbers.size() < 5000;) {
    n += 1 + static_cast<int>(random() % (random() % 4 == 0 ? 100000 : 40));
    numbers.push_back(n);
    list.Add(n);
  }
  list.ShrinkToFit();
  EXPECT_EQ(AllOf(list), numbers);
  std::vector<int> head(numbers.begin(), numbers.begin() + 1001);
  EXPECT_EQ(UpTo(list, numbers[1000]), head);
}

// The point of the packing: lines a few apart cost a byte each, the first line's number included.
TEST(TDistanceList, KeepsNearbyNumbersInAByteEach) {
  const struct {
    int First, Step, Count;
    size_t Bytes;
  } cases[] = {{0, 1, 1000, 1000}, {126, 127, 100, 100}, {127, 128, 100, 200}, {0, 16384, 10, 28}};
  for (const auto& c : cases) {
    TDistanceList list;
    for (int i = 0; i < c.Count; ++i) list.Add(c.First + i * c.Step);
    EXPECT_EQ(list.Bytes(), c.Bytes) << "step " << c.Step;
  }
}

// The lines found while reading and those gained later come as one ascending list, each line once.
TEST(TPanelLines, GivesTheReadAndTheGainedLinesInOrderEachOnce) {
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    TPanelLines lines;
    std::set<int> model;
    int n = -1;
    const int read = static_cast<int>(random() % 30);
    for (int i = 0; i < read; ++i) {
      n += 1 + static_cast<int>(random() % 5);
      lines.Add(n);
      model.insert(n);
    }
    const int gained = static_cast<int>(random() % 30);
    for (int i = 0; i < gained; ++i) {
      // Before, between, on and after the read lines.
      int line = static_cast<int>(random() % static_cast<unsigned>(n + 10));
      lines.Gain(line);
      model.insert(line);
    }
    const std::vector<int> all(model.begin(), model.end());
    ASSERT_EQ(AllOf(lines), all) << "round " << round;
    for (size_t stop = 0; stop < all.size(); stop += 3) {
      std::vector<int> head(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(stop) + 1);
      ASSERT_EQ(UpTo(lines, all[stop]), head) << "round " << round << ", stop at " << all[stop];
    }
  }
}

// Every item's start is the sum of the counts before it, on both sides of each block's edge.
TEST(TBlockOffsets, StartsAreTheSumsOfTheCountsBefore) {
  std::mt19937 random(64);
  for (int items : {0, 1, TBlockOffsets::kBlock - 1, TBlockOffsets::kBlock, TBlockOffsets::kBlock + 1, 1000}) {
    TBlockOffsets offsets;
    offsets.Reserve(static_cast<size_t>(items));
    std::vector<size_t> counts;
    for (int i = 0; i < items; ++i) {
      // Mostly none or few, as lines hold keys; sometimes the most a byte holds.
      size_t c = random() % 8 == 0 ? 255 - random() % 2 : random() % 3;
      counts.push_back(c);
      offsets.Add(static_cast<std::uint8_t>(c));
    }
    ASSERT_EQ(offsets.Items(), items);
    size_t sum = 0;
    for (int i = 0; i < items; ++i) {
      ASSERT_EQ(offsets.Count(i), counts[static_cast<size_t>(i)]) << "item " << i << " of " << items;
      ASSERT_EQ(offsets.Start(i), sum) << "item " << i << " of " << items;
      sum += counts[static_cast<size_t>(i)];
    }
    EXPECT_EQ(offsets.Total(), sum);
  }
}

// Lines set again to as many records, to more, to fewer and to none keep exactly what was set,
// and no line's records disturb another's.
TEST(TLineRecords, EachLineKeepsTheRecordsLastSet) {
  using TRecord = TLineRecords::TRecord;
  std::mt19937 random(3);
  auto someRecords = [&] {
    std::vector<TRecord> r(random() % 4 == 0 ? random() % 6 : 0);
    for (TRecord& x : r) x = static_cast<TRecord>(random() % 66 | (random() % 2 ? 0x8000 : 0));
    return r;
  };
  const int count = 500;
  TLineRecords records;
  records.Reserve(count);
  std::vector<std::vector<TRecord>> model;
  for (int i = 0; i < count; ++i) {
    model.push_back(someRecords());
    records.Add(model.back());
  }
  model[7] = std::vector<TRecord>(66, 1);  // as many as there are panels
  records.Set(7, model[7]);
  records.ShrinkToFit();
  auto same = [&](const std::string& Stage) {
    for (int i = 0; i < static_cast<int>(model.size()); ++i) {
      std::span<const TRecord> got = records.Get(i);
      ASSERT_EQ(std::vector<TRecord>(got.begin(), got.end()), model[static_cast<size_t>(i)]) << Stage << ", line " << i;
    }
  };
  same("as added");
  for (int round = 0; round < 2000; ++round) {
    int line = static_cast<int>(random() % count);
    std::vector<TRecord> r = model[static_cast<size_t>(line)];
    if (random() % 2 && !r.empty())
      for (TRecord& x : r) x ^= 0x8000;  // commented out or in: as many records
    else
      r = someRecords();
    model[static_cast<size_t>(line)] = r;
    records.Set(line, r);
  }
  same("set again");
  for (int i = 0; i < 70; ++i) {  // lines appended after the packing was made to fit
    model.push_back(someRecords());
    records.Add(model.back());
  }
  for (int i = count; i < count + 70; i += 3) {
    model[static_cast<size_t>(i)] = someRecords();
    records.Set(i, model[static_cast<size_t>(i)]);
  }
  same("appended");
}

// A change reads back as its text whatever its length, with the editor's line after the head
// exactly where the text ends in it; the last change of a line counts; clearing forgets all.
TEST(TChangeText, EachChangedLineReadsBackAsItsLastText) {
  std::mt19937 random(11);
  std::vector<std::string> editor;
  TChangeText changes;
  for (int i = 0; i < 300; ++i) {
    editor.push_back(i % 5 == 0 ? "" : "gpu_mem=" + std::to_string(i) + std::string(i % 3 * 70, 'x'));
    changes.AddLine();
  }
  EXPECT_FALSE(changes.Find(0));
  std::map<int, std::string> model;
  auto put = [&](int Line, const std::string& S) {
    const std::string* own = Line < static_cast<int>(editor.size()) ? &editor[static_cast<size_t>(Line)] : nullptr;
    changes.Put(Line, S, own);
    model[Line] = S;
  };
  auto text = [&](int Line, const TChangeText::TChange& C) {
    std::string t(C.Head);
    if (C.EndsInEditorLine) t += editor[static_cast<size_t>(Line)];
    return t;
  };
  const std::vector<std::string> heads = {"", "# ", std::string(63, '#'), std::string(64, '#'), std::string(300, '#')};
  for (int round = 0; round < 1000; ++round) {
    int line = static_cast<int>(random() % 300);
    const std::string& own = editor[static_cast<size_t>(line)];
    const std::string& head = heads[random() % heads.size()];
    switch (random() % 3) {
      case 0: put(line, head + own); break;                              // commented out
      case 1: put(line, head + own.substr(0, own.size() / 2)); break;    // ends otherwise
      case 2: put(line, own.empty() ? head : own + head); break;          // the editor's line first
    }
  }
  for (int i = 300; i < 310; ++i) {  // lines the editor does not have yet
    changes.AddLine();
    put(i, i % 2 ? "arm_freq=900" : "");
  }
  for (int i = 0; i < 310; ++i) {
    auto found = model.find(i);
    std::optional<TChangeText::TChange> c = changes.Find(i);
    ASSERT_EQ(c.has_value(), found != model.end()) << "line " << i;
    if (!c) continue;
    ASSERT_EQ(c->EndsInEditorLine ? std::string(c->Head) + editor[static_cast<size_t>(i)] : std::string(c->Head),
              found->second) << "line " << i;
    const std::string& own = i < 300 ? editor[static_cast<size_t>(i)] : "";
    bool endsInOwn = i < 300 && found->second.size() >= own.size() &&
                     found->second.compare(found->second.size() - own.size(), own.size(), own) == 0;
    EXPECT_EQ(c->EndsInEditorLine, endsInOwn) << "line " << i;
  }
  std::map<int, std::string> walked;
  int last = -1;
  changes.ForEach([&](int Line, const TChangeText::TChange& C) {
    EXPECT_GT(Line, last);
    last = Line;
    walked[Line] = Line < 300 ? text(Line, C) : std::string(C.Head);
  });
  EXPECT_EQ(walked, model);
  changes.Clear();
  for (int i = 0; i < 310; ++i) ASSERT_FALSE(changes.Find(i)) << "line " << i;
  changes.AddLine();
  put(310, "# a line after the clearing");
  ASSERT_TRUE(changes.Find(310));
  EXPECT_EQ(changes.Find(310)->Head, "# a line after the clearing");
}
