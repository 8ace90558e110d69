// Switching the interface language and applying its texts.
#include "SysUtils.h"
#include "TActionList.h"
#include "TFileDialog.h"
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
std::string DirectoryWithSlash(const std::string& Path) {
  size_t slash = Path.rfind('/');
  return slash == std::string::npos ? "" : Path.substr(0, slash + 1);
}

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

void TMainForm::ActionLanguageDEExecute(TObject*) {
  Translator->SetLanguage("DE");
  Translator->SaveDefaultLanguage();
  ApplyLanguage();
}

void TMainForm::ActionLanguageENExecute(TObject*) {
  Translator->SetLanguage("EN");
  Translator->SaveDefaultLanguage();
  ApplyLanguage();
}

void TMainForm::ApplyLanguage() {
  Translator->LoadTranslations();
  auto applyStep = [this](int Step) {
    for (const TLanguageKey& k : LanguageKeys())
      if (k.Step == Step)
        SetText(k.Component ? FindComponent(k.Component) : nullptr, k.Target, Translator->GetText(k.Key));
  };
  applyStep(2);

  FTreeReady = false;
  TTreeNodes& nodes = TreeView1->Items();
  nodes.Clear();
  for (const TTreeKey& k : TreeKeys()) {
    std::string text = Translator->GetText(k.Key);
    if (k.Parent < 0)
      nodes.Add(nullptr, text);
    else
      nodes.AddChild(nodes[k.Parent], text);
  }
  FTreeReady = true;

  TreeView1->SetSelected(nodes[2]);
  TreeView1Change(nullptr, TreeView1->Selected());
  applyStep(5);

  std::string catalogue = DirectoryWithSlash(Translator->Filename()) + "lclstrconsts." +
                          LowerCase(Translator->Language()) + ".po";
  if (FileExists(catalogue)) TranslateToolkitStrings(catalogue);
  applyStep(7);

  for (TConfigPanel* p : ConfigPanels()) {
    std::string title = Translator->GetText(p->Prop());
    if (!title.empty()) p->SetTitle(title);
    std::string comment = Translator->GetText(p->Prop() + " comment");
    if (!comment.empty()) p->SetComment(comment);
    p->UpdateInfo();  // the texts for "no entry" and "default" are the new language's
  }
  applyStep(9);
  applyStep(10);
  applyStep(11);
}
