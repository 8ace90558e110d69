// Classifying lines, reading the panels from the text and writing them back.
#include <memory>
#include "SysUtils.h"
#include "TLineIndex.h"
#include "TPageControl.h"
#include "TStrings.h"
#include "TSynEdit.h"
#include "TTreeView.h"
#include "confed.h"
#include "language.h"
#include "main.h"

bool IsWordByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

namespace {
// Whether the key found at Pos is a setting: not the tail of a longer word, and followed by blanks and "=".
bool ValidOccurrence(const std::string& Line, size_t Pos, size_t KeyLength) {
  if (Pos > 0 && IsWordByte(Line[Pos - 1])) return false;
  for (size_t i = Pos + KeyLength; i < Line.size(); ++i) {
    if (Line[i] == '=') return true;
    if (Line[i] != ' ') return false;
  }
  return false;
}

char UpperByte(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Where the key first occurs in the line, ignoring ASCII case, without copying the line.
size_t FindKey(const std::string& Line, const std::string& Key) {
  if (Key.empty() || Key.size() > Line.size()) return std::string::npos;
  for (size_t i = 0; i + Key.size() <= Line.size(); ++i) {
    size_t j = 0;
    while (j < Key.size() && UpperByte(Line[i + j]) == UpperByte(Key[j])) ++j;
    if (j == Key.size()) return i;
  }
  return std::string::npos;
}

bool Blank(const std::string& Line, size_t End) {
  for (size_t i = 0; i < End; ++i)
    if (static_cast<unsigned char>(Line[i]) > 32) return false;
  return true;
}

// A value list such as dtparam=spi=on,audio=on carries settings no panel shows.
bool HoldsParameterList(const TConfigPanel* Panel, const std::string& Line) {
  std::string value = Panel->LineValue(Trim(Line));
  return value.find(',') != std::string::npos && !Panel->TakesValue(value);
}
}  // namespace

TPropLine MatchConfigLine(const std::string& Line, const TConfigPanel* Panel) {
  const std::string& key = Panel->Prop();
  size_t h = Line.find('#');
  size_t k = FindKey(Line, key);
  bool valid = k != std::string::npos && ValidOccurrence(Line, k, key.size());
  if (h != std::string::npos) {
    if (!valid) return plCommentNoProp;
    if (k > h) {
      // Only a line that is nothing but a comment can be a commented-out setting.
      return Blank(Line, h) ? plCommentProp : plCommentNoProp;
    }
    return plProp;
  }
  return valid ? plProp : plNone;
}

void TMainForm::ReadPanelsFromText() {
  std::vector<TConfigPanel*> panels = ConfigPanels();
  FUnshownValues.clear();
  for (TConfigPanel* p : panels) {
    p->SetDefault();
    // A panel that refuses its default must not keep a value of the previous text.
    if (p->Value() != p->DefaultValue()) p->ClearToDefault();
  }

  // Per panel: whether it accepted a line's value, and whether a line left it a value it does not show.
  std::vector<char> offered(panels.size()), accepted(panels.size()), unshown(panels.size());
  TLineIndex index(Lines(), panels);
  auto offer = [&](bool Again) {
    for (int i = 0; i < index.Count(); ++i) {
      // Lines of a board filter section are for those boards only, not for the panels.
      if (index.Conditional(i)) continue;
      int n = index.Owner(i);
      if (n < 0 || (Again && accepted[static_cast<size_t>(n)])) continue;
      std::string t = Trim(index.Text(i));
      if (t.empty() || t[0] == '#') continue;
      TConfigPanel* p = panels[static_cast<size_t>(n)];
      p->ReadFromLine(t);
      if (!Again) {
        offered[static_cast<size_t>(n)] = true;
        if (p->ValueAccepted()) accepted[static_cast<size_t>(n)] = true;
      }
      if (p->Value() != p->LineValue(t)) unshown[static_cast<size_t>(n)] = true;
    }
  };
  offer(false);
  // Lines in the wrong order (a mode before its group) get a second chance; the value each
  // panel is left with then is the one that counts.
  bool again = false;
  for (size_t n = 0; n < panels.size(); ++n)
    if (offered[n] && !accepted[n]) {
      again = true;
      unshown[n] = false;
    }
  if (again) offer(true);
  for (size_t n = 0; n < panels.size(); ++n)
    if (unshown[n]) FUnshownValues[panels[n]] = {panels[n]->Value(), panels[n]->UserChanges()};

  cpBootcodeDelayValueChange(nullptr);
  FPanelsRead = true;
  NoteSyncedState(panels);
}

void TMainForm::SetPanelValue(const std::string& Key, const std::string& Value) {
  for (TConfigPanel* p : ConfigPanels())
    if (p->Prop() == Key && p->LoadValue(Value)) return;
}

void TMainForm::WritePanelsToText() {
  if (ConfigSetup->RebuildText) Lines().Clear();
  std::vector<TConfigPanel*> panels = ConfigPanels();
  TLineIndex index(Lines(), panels);
  FWriteIndex = &index;
  TTreeNodes& nodes = TreeView1->Items();
  for (int i = 0; i < nodes.Count(); ++i) {
    std::string key = Translator->GetKey(nodes[i]->Text());
    for (int p = 0; p < PageControl1->PageCount(); ++p) {
      if (PageControl1->Pages(p)->Caption() == key) {
        WriteControlToText(PageControl1->Pages(p));
        break;
      }
    }
  }
  FWriteIndex = nullptr;
  index.Flush();
  NoteSyncedState(panels);
}

void TMainForm::WriteControlToText(TControl* Control) {
  if (auto* panel = dynamic_cast<TConfigPanel*>(Control)) {
    if (ConfigSetup->RebuildText) {
      if (ConfigSetup->WriteComments && ConfigSetup->OmitDefaults && panel->Value() != panel->DefaultValue()) {
        Lines().Add("# " + panel->GetTitle());
        Lines().Add("# " + panel->GetComment());
      }
      std::string l = panel->GetConfigLine();
      if (!l.empty()) Lines().Add(l);
    } else {
      WritePanelToText(panel);
    }
  }
  if (auto* container = dynamic_cast<TWinControl*>(Control))
    for (int i = 0; i < container->ControlCount(); ++i)
      if (container->Controls(i)->IsWindowed()) WriteControlToText(container->Controls(i));
}

void TMainForm::WritePanelToText(TConfigPanel* Panel) {
  // The firmware honours the lines of a disabled panel all the same.
  if (!Panel->Enabled()) return;
  auto unshown = FUnshownValues.find(Panel);
  if (unshown != FUnshownValues.end() && unshown->second.Value == Panel->Value() &&
      unshown->second.UserChanges == Panel->UserChanges())
    return;

  std::vector<TConfigPanel*> panels;
  std::unique_ptr<TLineIndex> own;
  TLineIndex* index = FWriteIndex;
  if (!index) {
    panels = ConfigPanels();
    own = std::make_unique<TLineIndex>(Lines(), panels);
    index = own.get();
  }
  int n = index->PanelIndex(Panel);
  if (n >= 0) WritePanelLines(*index, n, Panel);
  if (own) own->Flush();
}

void TMainForm::WritePanelLines(TLineIndex& Index, int N, TConfigPanel* Panel) {
  std::string l = Panel->GetConfigLine();
  bool found = false, list = false;
  for (int i : Index.ActiveLines(N)) {
    std::string line = Index.Text(i);
    if (HoldsParameterList(Panel, line)) {
      list = true;
      continue;
    }
    if (!found)
      Index.Put(i, l.empty() ? "# " + Trim(line) : l);
    else
      Index.Put(i, "# " + line);
    found = true;
  }
  if (found) return;
  // Beside a list line only a later line wins at boot, so the panel's line is appended.
  int commented = list ? -1 : Index.FirstCommentedLine(N);
  if (commented >= 0 && !HoldsParameterList(Panel, Index.Text(commented))) {
    if (!l.empty()) Index.Put(commented, l);
    return;
  }
  if (!l.empty()) Index.Append(l);
}

