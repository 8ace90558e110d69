#include <fstream>
#include "SysUtils.h"
#include "TLineIndex.h"
#include "mainform_fixture.h"

namespace {
using Lines = std::vector<std::string>;

// Counts the lines the index puts back, so that a line changed back to its text is seen to stay untouched.
class TCountingList : public TStringList {
public:
  void Put(int Index, const std::string& S) override {
    ++Puts;
    TStringList::Put(Index, S);
  }
  int Puts = 0;
};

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

// The index's answers worked out line by line from the rules, for every panel.
class TModel {
public:
  TModel(const std::vector<TConfigPanel*>& Panels, Lines Text) : FPanels(Panels), Text(std::move(Text)) {
    bool filtered = false;
    for (const std::string& l : this->Text) {
      size_t i = 0;
      while (i < l.size() && static_cast<unsigned char>(l[i]) <= 32) ++i;
      bool header = i < l.size() && l[i] == '[';
      if (header) filtered = UpperCase(l.substr(i, 5)) != "[ALL]";
      Conditional.push_back(header || filtered);
    }
  }
  int Owner(const std::string& Line) const {
    for (size_t p = 0; p < FPanels.size(); ++p)
      if (MatchConfigLine(Line, FPanels[p]) == plProp) return static_cast<int>(p);
    return -1;
  }
  std::vector<int> OwnedLines(int Panel) const {
    std::vector<int> lines;
    for (size_t i = 0; i < Text.size(); ++i)
      if (!Conditional[i] && Owner(Text[i]) == Panel) lines.push_back(static_cast<int>(i));
    return lines;
  }
  int FirstCommentedLine(int Panel) const {
    for (size_t i = 0; i < Text.size(); ++i)
      if (!Conditional[i] && MatchConfigLine(Text[i], FPanels[static_cast<size_t>(Panel)]) == plCommentProp)
        return static_cast<int>(i);
    return -1;
  }

  const std::vector<TConfigPanel*>& FPanels;
  Lines Text;
  std::vector<bool> Conditional;
};

void ExpectSame(const TLineIndex& Index, const TModel& Model, const std::string& Stage) {
  ASSERT_EQ(Index.Count(), static_cast<int>(Model.Text.size())) << Stage;
  for (int i = 0; i < Index.Count(); ++i) {
    ASSERT_EQ(Index.Text(i), Model.Text[static_cast<size_t>(i)]) << Stage << ", line " << i;
    EXPECT_EQ(Index.Conditional(i), Model.Conditional[static_cast<size_t>(i)]) << Stage << ", line " << i;
    EXPECT_EQ(Index.Owner(i), Model.Owner(Model.Text[static_cast<size_t>(i)])) << Stage << ", line " << i;
  }
  for (size_t p = 0; p < Model.FPanels.size(); ++p) {
    int n = static_cast<int>(p);
    EXPECT_EQ(Index.OwnedLines(n), Model.OwnedLines(n)) << Stage << ", " << Model.FPanels[p]->Prop();
    EXPECT_EQ(Index.FirstCommentedLine(n), Model.FirstCommentedLine(n)) << Stage << ", " << Model.FPanels[p]->Prop();
  }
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
  TModel model(panels, original);
  ExpectSame(index, model, "as read");
  ASSERT_FALSE(model.OwnedLines(index.PanelIndex(PanelOf("gpu_mem"))).empty());

  auto put = [&](int Line, const std::string& S) {
    index.Put(Line, S);
    model.Text[static_cast<size_t>(Line)] = S;
  };
  const int n = index.Count();
  for (int i = 0; i < n; i += 3)
    if (index.Owner(i) >= 0) put(i, "# " + index.Text(i));  // commented out: the same panels
  ExpectSame(index, model, "commented out");
  for (int i = 1; i < n; i += 7) put(i, original[static_cast<size_t>((i * 13) % n)]);  // other keys, or none
  put(5, "gpu_mem=16 arm_freq=700 hdmi_group=1 hdmi_mode=4 #disable_splash=1");  // several panels at once
  put(n - 2, "hdmi_safe=1");  // in the board section: no panel's line
  ExpectSame(index, model, "other keys");
  for (int i = 0; i < n; i += 6) put(i, original[static_cast<size_t>(i)]);  // changed back
  put(1, "# " + index.Text(1));
  put(1, original[1]);
  ExpectSame(index, model, "changed back");

  index.Append("gpu_mem=64");
  index.Append("arm_freq=900");
  model.Text.insert(model.Text.end(), {"[all]", "gpu_mem=64", "arm_freq=900"});
  model.Conditional.insert(model.Conditional.end(), {true, false, false});
  ExpectSame(index, model, "appended");

  int differ = 0;
  for (int i = 0; i < n; ++i) differ += model.Text[static_cast<size_t>(i)] != original[static_cast<size_t>(i)];
  ASSERT_GT(differ, 0);
  ASSERT_EQ(list.Puts, 0);  // nothing reaches the list before the flush
  index.Flush();
  EXPECT_EQ(list.ToVector(), model.Text);
  EXPECT_EQ(list.Puts, differ);
  ExpectSame(index, model, "flushed");
}
