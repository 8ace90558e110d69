#include <fstream>
#include "TLineIndex.h"
#include "countinglist.h"
#include "lineindexmodel.h"
#include "mainform_fixture.h"

namespace {
using Lines = std::vector<std::string>;

Lines Fixtures() {
  Lines lines;
  for (int round = 0; round < 2; ++round)
    for (const char* name : {"02-pigen-buster-2019.txt", "09-dietpi-2026.txt", "20-retropie-overclock.txt",
                             "31-noobs-crlf.txt", "41-pistorm-atari-sections.txt"}) {
      std::ifstream in(std::string(VANDREL_FIXTURES_DIR) + "/" + name, std::ios::binary);
      for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        lines.push_back(l);
      }
    }
  lines.insert(lines.end(), {"[pi4]", "arm_freq=1800", "#gpu_mem=256"});
  return lines;
}
}  // namespace

// Over several hundred real lines (many blocks of the index), changed in every way writing changes
// them, the index answers as the rules do line by line, and only lines whose text differs reach the list.
TEST_F(MainFormTest, LineIndexFollowsEveryChangeAndPutsBackOnlyChangedLines) {
  const std::vector<TConfigPanel*> panels = F->ConfigPanels();
  const Lines original = Fixtures();
  TCountingList list;
  list.AddStrings(original);
  TLineIndex index(list, panels);
  TLineIndexModel model(panels, original);
  ASSERT_EQ(model.Difference(index), "") << "as read";
  ASSERT_FALSE(index.OwnedLines(index.PanelIndex(PanelOf("gpu_mem"))).empty());

  auto put = [&](int Line, const std::string& S) {
    index.Put(Line, S);
    model.Put(Line, S);
  };
  const int n = index.Count();
  for (int i = 0; i < n; i += 3)
    if (index.Owner(i) >= 0) put(i, "# " + index.Text(i));  // commented out: the same panels
  ASSERT_EQ(model.Difference(index), "") << "commented out";
  for (int i = 1; i < n; i += 7) put(i, original[static_cast<size_t>((i * 13) % n)]);  // other keys, or none
  put(5, "gpu_mem=16 arm_freq=700 hdmi_group=1 hdmi_mode=4 #disable_splash=1");  // several panels at once
  put(n - 2, "hdmi_safe=1");  // in the board section: no panel's line
  put(8, "dtoverlay=vc4-kms-v3d");  // an overlay's scope begins
  put(n / 2, "dtoverlay=");  // and ends
  ASSERT_EQ(model.Difference(index), "") << "other keys";
  for (int i = 0; i < n; i += 6) put(i, original[static_cast<size_t>(i)]);  // changed back
  put(1, "# " + index.Text(1));
  put(1, original[1]);
  put(8, original[8]);  // the overlay's line again what it was
  ASSERT_EQ(model.Difference(index), "") << "changed back";

  for (const char* line : {"gpu_mem=64", "arm_freq=900"}) {
    index.Append(line);
    model.Append(line);
  }
  ASSERT_EQ(index.Text(n), "[all]");
  ASSERT_EQ(model.Difference(index), "") << "appended";

  int differ = 0;
  for (int i = 0; i < n; ++i) differ += model.Text()[static_cast<size_t>(i)] != original[static_cast<size_t>(i)];
  ASSERT_GT(differ, 0);
  ASSERT_EQ(list.Puts, 0);  // nothing reaches the list before the flush
  index.Flush();
  EXPECT_EQ(list.ToVector(), model.Text());
  EXPECT_EQ(list.Puts, differ);
  ASSERT_EQ(model.Difference(index), "") << "flushed";
}
