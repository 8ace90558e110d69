// Switching the interface language and applying its texts.
#include <optional>
#include <string_view>
#include "Dialogs.h"
#include "EReadError.h"
#include "SysUtils.h"
#include "TActionList.h"
#include "TFileDialog.h"
#include "TIniFile.h"
#include "TLabel.h"
#include "TMenus.h"
#include "TSpeedButton.h"
#include "TTreeView.h"
#include "ToolkitCatalogue.h"
#include "confed.h"
#include "language.h"
#include "languagekeys.h"
#include "main.h"

namespace {
void SetText(TComponent* Component, TKeyTarget Target, const std::string& Text) {
  if (!Component) {
    if (Target == ktNoEntryText) ConfigSetup->NoEntryText = Text;
    if (Target == ktDefaultText) ConfigSetup->DefaultText = Text;
    return;
  }
  if (auto* panel = dynamic_cast<TConfigPanel*>(Component)) {
    if (Target == ktTitle) panel->SetTitle(Text);
    if (Target == ktComment) panel->SetComment(Text);
  } else if (auto* dialog = dynamic_cast<TFileDialog*>(Component)) {
    if (Target == ktTitle) dialog->SetTitle(Text);
    if (Target == ktFilter) dialog->SetFilter(Text);
  } else if (auto* item = dynamic_cast<TMenuItem*>(Component)) {
    item->SetCaption(Text);
  } else if (auto* action = dynamic_cast<TAction*>(Component)) {
    action->SetCaption(Text);
  } else if (auto* label = dynamic_cast<TLabel*>(Component)) {
    label->SetCaption(Text);
  } else if (auto* button = dynamic_cast<TSpeedButton*>(Component)) {
    button->SetCaption(Text);
  }
}
}  // namespace

void TMainForm::ActionLanguageDEExecute(TObject*) { SwitchLanguage("DE"); }

void TMainForm::ActionLanguageENExecute(TObject*) { SwitchLanguage("EN"); }

// The texts are read, and the file read again to store the choice, before the window changes, so
// that a file that cannot be read leaves the language in force whole. A file that cannot be written
// costs only the next start's choice: the window takes the language first, so that the message about
// it comes in the language chosen.
void TMainForm::SwitchLanguage(const std::string& Code) {
  const std::string before = Translator->Language();
  Translator->SetLanguage(Code);
  std::optional<TIniFile::EWriteError> notKept;
  try {
    Translator->LoadTranslations();
    Translator->SaveDefaultLanguage();
  } catch (const EReadError& e) {
    Translator->SetLanguage(before);
    ShowLanguageMarks();  // the button just pressed comes up again
    MessageDlg(Translator->GetText("Sprache nicht gelesen"),
               Translator->GetText("Msg-Sprache nicht gelesen") + "\n" + ReadFailure(e), mtWarning, mbOK);
    return;
  } catch (const TIniFile::EWriteError& e) {
    notKept = e;
  }
  ApplyLanguage();
  if (!notKept) return;
  // Stored, the choice is kept, though its folder could not be flushed after it.
  const std::string key = notKept->Stored() ? "Sprache gespeichert" : "Sprache nicht gespeichert";
  const std::string message = notKept->Stored() ? "Msg-Sprache nicht sicher gespeichert" : "Msg-Sprache nicht gespeichert";
  std::string why = notKept->FileName() + "\n";
  if (notKept->Path() != notKept->FileName()) why += notKept->Path() + "\n";  // the folder that refused
  why += ReasonText(notKept->Error());
  if (key + why == FLanguageNotKeptTold) return;  // the user knows already
  FLanguageNotKeptTold = key + why;
  MessageDlg(Translator->GetText(key), Translator->GetText(message) + "\n" + why, mtWarning, mbOK);
}

// Texts are applied in groups. Two orders matter: the large tool buttons come after the actions,
// whose new captions would otherwise replace the buttons' own; and the settings texts come before
// the panels redraw their info lines with them. The other groups set texts that nothing else here
// sets, so their place is free.
void TMainForm::ApplyLanguage() {
  auto applyGroup = [this](TKeyGroup Group) {
    for (const TLanguageKey& k : LanguageKeys())
      if (k.Group == Group)
        SetText(k.Component ? FindComponent(k.Component) : nullptr, k.Target, Translator->GetText(k.Key));
  };
  applyGroup(kgMenus);

  TreeView1->SetSelected(RebuildTree());
  TreeView1Change(nullptr, TreeView1->Selected());
  applyGroup(kgEmptyPage);

  // Each language starts from the toolkit's own English texts, so that none of the last one stays.
  RestoreToolkitStrings();
  std::string catalogue = ExtractFilePath(Translator->Filename()) + "lclstrconsts." +
                          LowerCase(Translator->Language()) + ".po";
  if (FileExists(catalogue)) TranslateToolkitStrings(catalogue);
  applyGroup(kgSettingsTexts);

  for (TConfigPanel* p : ConfigPanels()) {
    std::string title = Translator->GetText(p->Prop());
    if (!title.empty()) p->SetTitle(title);
    std::string comment = Translator->GetText(p->Prop() + " comment");
    if (!comment.empty()) p->SetComment(comment);
    p->UpdateInfo();  // the texts for "no entry" and "default" are the new language's
  }
  applyGroup(kgDtparamPanels);
  applyGroup(kgLabels);
  applyGroup(kgToolButtons);
  ShowLanguageMarks();
}

// The tree's nodes anew in the language in force, unheeded by the page switch while they come;
// returns the node of the start page.
TTreeNode* TMainForm::RebuildTree() {
  FTreeReady = false;
  TTreeNodes& nodes = TreeView1->Items();
  nodes.Clear();
  TTreeNode* start = nullptr;
  for (const TTreeKey& k : TreeKeys()) {
    std::string text = Translator->GetText(k.Key);
    TTreeNode* node = k.Parent < 0 ? nodes.Add(nullptr, text) : nodes.AddChild(nodes[k.Parent], text);
    if (std::string_view(k.Key) == StartTreeKey) start = node;
  }
  FTreeReady = true;
  return start;
}

// The menu's marks and the pressed tool button name the language in force, whichever way it came.
void TMainForm::ShowLanguageMarks() {
  const std::string& language = Translator->Language();
  ActionLanguageDE->SetChecked(language == "DE");
  ActionLanguageEN->SetChecked(language == "EN");
  if (language == "DE") SpeedButton10->SetDown(true);
  if (language == "EN") SpeedButton11->SetDown(true);
}
