// Reading the panels from the text and writing the panels the user changed back into it.
#include "ConfigLine.h"
#include "SysUtils.h"
#include "TLineIndex.h"
#include "TPageControl.h"
#include "TStrings.h"
#include "TSynEdit.h"
#include "TTreeView.h"
#include "confed.h"
#include "language.h"
#include "main.h"

namespace {
// A value list such as dtparam=spi=on,audio=on carries settings no panel shows.
bool HoldsParameterList(const TConfigPanel* Panel, const std::string& Line) {
  std::string value = Panel->LineValue(Trim(Line));
  return value.find(',') != std::string::npos && !Panel->TakesValue(value);
}

// A parameter of the base device tree, which a named overlay before it would take for its own.
bool IsBaseParameter(const TConfigPanel* Panel) { return UpperCase(Panel->Prop()).rfind("DTPARAM=", 0) == 0; }
}  // namespace

void TMainForm::ReadPanelsFromText() {
  std::vector<TConfigPanel*> panels = ConfigPanels();
  for (TConfigPanel* p : panels) {
    p->SetDefault();
    // A panel that refuses its default must not keep a value of the previous text.
    if (p->Value() != p->DefaultValue()) p->ClearToDefault();
  }

  // Per panel: whether a line was offered to it, and whether it accepted a line's value.
  std::vector<char> offered(panels.size()), accepted(panels.size());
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
    }
  };
  offer(false);
  // Lines in the wrong order (a mode before its group) get a second chance; the value each
  // panel is left with then is the one that counts.
  bool again = false;
  for (size_t n = 0; n < panels.size(); ++n) again = again || (offered[n] && !accepted[n]);
  if (again) offer(true);

  cpBootcodeDelayValueChange(nullptr);
  FUserChangesAtRead.clear();
  for (TConfigPanel* p : panels) FUserChangesAtRead[p] = p->UserChanges();
  FPanelsRead = true;
  NoteSyncedState(panels);
}

void TMainForm::SetPanelValue(const std::string& Key, const std::string& Value) {
  for (TConfigPanel* p : ConfigPanels())
    if (p->Prop() == Key && p->LoadValue(Value)) return;
}

void TMainForm::WritePanelsToText() {
  // In rebuild mode the text is made anew from the panels' lines alone; no setting of the program turns it on.
  if (ConfigSetup->RebuildText) Lines().Clear();
  std::vector<TConfigPanel*> panels = ConfigPanels();
  TLineIndex index(Lines(), panels);
  TTreeNodes& nodes = TreeView1->Items();
  for (int i = 0; i < nodes.Count(); ++i)
    if (TTabSheet* page = PageByCaption(Translator->GetKey(nodes[i]->Text()))) WriteControlToText(page, index);
  index.Flush();
  NoteSyncedState(panels);
}

void TMainForm::WriteControlToText(TControl* Control, TLineIndex& Index) {
  if (auto* panel = dynamic_cast<TConfigPanel*>(Control)) {
    if (ConfigSetup->RebuildText) {
      if (ConfigSetup->WriteComments && ConfigSetup->OmitDefaults && panel->Value() != panel->DefaultValue()) {
        Lines().Add("# " + panel->GetTitle());
        Lines().Add("# " + panel->GetComment());
      }
      std::string l = panel->GetConfigLine();
      if (!l.empty()) Lines().Add(l);
    } else {
      WritePanelToText(panel, Index);
    }
  }
  if (auto* container = dynamic_cast<TWinControl*>(Control))
    for (int i = 0; i < container->ControlCount(); ++i)
      if (container->Controls(i)->IsWindowed()) WriteControlToText(container->Controls(i), Index);
}

bool TMainForm::ChangedByUser(const TConfigPanel* Panel) const {
  auto read = FUserChangesAtRead.find(Panel);
  return Panel->UserChanges() != (read == FUserChangesAtRead.end() ? 0 : read->second);
}

void TMainForm::WritePanelToText(TConfigPanel* Panel, TLineIndex& Index) {
  // The firmware honours the lines of a disabled panel all the same.
  if (!Panel->Enabled()) return;
  // Equal to the panel's default is not the firmware's default on every board: only what the user
  // set is written.
  if (!ChangedByUser(Panel)) return;
  int n = Index.PanelIndex(Panel);
  if (n >= 0) WritePanelLines(Index, n, Panel);
}

void TMainForm::WritePanelLines(TLineIndex& Index, int N, TConfigPanel* Panel) {
  std::string l = Panel->GetConfigLine();
  bool found = false, list = false;
  for (int i : Index.OwnedLines(N)) {
    std::string line = Index.Text(i);
    if (HoldsParameterList(Panel, line)) {
      list = true;
      continue;
    }
    if (found)
      Index.Put(i, "# " + line);
    else if (l.empty())
      Index.Put(i, "# " + Trim(line));
    else if (!Panel->ReadsAs(Trim(line)))  // the user's own form of the same value stays as written
      Index.Put(i, l);
    found = true;
  }
  if (found || l.empty()) return;
  // Beside a list line only a later line wins at boot, so the panel's line is appended.
  int commented = list ? -1 : Index.FirstCommentedLine(N);
  if (commented >= 0 && !HoldsParameterList(Panel, Index.Text(commented)) &&
      !(IsBaseParameter(Panel) && Index.InOverlayScope(commented))) {
    Index.Put(commented, l);
    return;
  }
  AppendPanelLine(Index, Panel, l);
}

void TMainForm::AppendPanelLine(TLineIndex& Index, const TConfigPanel* Panel, const std::string& Line) {
  // After a named overlay a dtparam= line is that overlay's; a bare dtoverlay= gives it to the base tree.
  if (IsBaseParameter(Panel) && Index.InOverlayScope(Index.Count())) Index.Append("dtoverlay=");
  Index.Append(Line);
}
