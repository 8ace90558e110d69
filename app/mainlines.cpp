// Classifying lines, reading the panels from the text and writing them back.
#include <set>
#include "SysUtils.h"
#include "TPageControl.h"
#include "TStrings.h"
#include "TSynEdit.h"
#include "TTreeView.h"
#include "confed.h"
#include "language.h"
#include "main.h"

namespace {
bool IsWordByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Whether the key found at Pos is a setting: not the tail of a longer word, and followed by blanks and "=".
bool ValidOccurrence(const std::string& Line, size_t Pos, size_t KeyLength) {
  if (Pos > 0 && IsWordByte(Line[Pos - 1])) return false;
  for (size_t i = Pos + KeyLength; i < Line.size(); ++i) {
    if (Line[i] == '=') return true;
    if (Line[i] != ' ') return false;
  }
  return false;
}
}  // namespace

TPropLine MatchConfigLine(const std::string& Line, const TConfigPanel* Panel) {
  const std::string& key = Panel->Prop();
  size_t h = Line.find('#');
  size_t k = FindIgnoringAsciiCase(Line, key);
  bool valid = k != std::string::npos && ValidOccurrence(Line, k, key.size());
  if (h != std::string::npos) {
    if (!valid) return plCommentNoProp;
    if (k > h) {
      // Only a line that is nothing but a comment can be a commented-out setting.
      return Trim(Line.substr(0, h)).empty() ? plCommentProp : plCommentNoProp;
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

  struct Offer {
    TConfigPanel* Panel;
    std::string Line;
    bool Accepted;
    bool Kept;  // the panel's value is the line's value after its last offer
  };
  std::vector<Offer> offers;
  TStrings& lines = Lines();
  for (int i = 0; i < lines.Count(); ++i) {
    std::string t = Trim(lines.Get(i));
    if (t.empty() || t[0] == '#') continue;
    for (TConfigPanel* p : panels) {
      if (MatchConfigLine(t, p) != plProp) continue;
      p->ReadFromLine(t);
      offers.push_back({p, t, p->ValueAccepted(), p->Value() == p->LineValue(t)});
      break;
    }
  }

  // Lines in the wrong order (a mode before its group) get a second chance.
  std::set<TConfigPanel*> tookOne;
  for (const Offer& o : offers)
    if (o.Accepted) tookOne.insert(o.Panel);
  for (Offer& o : offers) {
    if (tookOne.count(o.Panel)) continue;
    o.Panel->ReadFromLine(o.Line);
    o.Accepted = o.Panel->ValueAccepted();
    o.Kept = o.Panel->Value() == o.Panel->LineValue(o.Line);
  }
  for (const Offer& o : offers)
    if (!o.Kept) FUnshownValues[o.Panel] = o.Panel->Value();

  cpBootcodeDelayValueChange(nullptr);
  NoteSyncedState();
}

void TMainForm::SetPanelValue(const std::string& Key, const std::string& Value) {
  for (TConfigPanel* p : ConfigPanels())
    if (p->Prop() == Key && p->LoadValue(Value)) return;
}

void TMainForm::WritePanelsToText() {
  if (ConfigSetup->RebuildText) Lines().Clear();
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
  NoteSyncedState();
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
  auto unshown = FUnshownValues.find(Panel);
  if (unshown != FUnshownValues.end() && unshown->second == Panel->Value()) return;

  TStrings& lines = Lines();
  std::string l = Panel->GetConfigLine();
  bool found = false;
  for (int i = 0; i < lines.Count(); ++i) {
    std::string line = lines.Get(i);
    if (MatchConfigLine(line, Panel) != plProp) continue;
    if (!found)
      lines.Put(i, l.empty() ? "# " + Trim(line) : l);
    else
      lines.Put(i, "# " + line);
    found = true;
  }
  if (found) return;
  for (int i = 0; i < lines.Count(); ++i) {
    if (MatchConfigLine(lines.Get(i), Panel) != plCommentProp) continue;
    if (!l.empty()) lines.Put(i, l);
    return;
  }
  if (!l.empty()) AppendPanelLine(l);
}

void TMainForm::AppendPanelLine(const std::string& Line) {
  TStrings& lines = Lines();
  // Lines after a board filter such as [pi4] apply only to those boards.
  for (int i = lines.Count() - 1; i >= 0; --i) {
    std::string t = Trim(lines.Get(i));
    if (t.size() >= 2 && t.front() == '[' && t.back() == ']') {
      if (UpperCase(t) != "[ALL]") lines.Add("[all]");
      break;
    }
  }
  lines.Add(Line);
}
