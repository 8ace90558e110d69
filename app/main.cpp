// The main window: its panels, its text and its start-up.
#include "main.h"
#include "SysUtils.h"
#include "TActionList.h"
#include "TApplication.h"
#include "TPageControl.h"
#include "TSpeedButton.h"
#include "TSynEdit.h"
#include "TTreeView.h"
#include "about.h"
#include "confed.h"
#include "language.h"

TMainForm* MainForm = nullptr;

TMainForm::TMainForm(TComponent* AOwner) : TForm(AOwner) {}

// Scans every owned component and keeps those whose dynamic type is TConfigPanel, in component
// order. The list is rebuilt on each call, so panels created later are included.
std::vector<TConfigPanel*> TMainForm::ConfigPanels() const {
  std::vector<TConfigPanel*> panels;
  for (int i = 0; i < ComponentCount(); ++i)
    if (auto* p = dynamic_cast<TConfigPanel*>(Components(i))) panels.push_back(p);
  return panels;
}

TStrings& TMainForm::Lines() const { return SynEdit1->Lines(); }

void TMainForm::FormCreate(TObject*) {
  PageControl1->SetShowTabs(false);
  ActionOpenBootConfig->SetEnabled(FileExists(BootConfigFile));
  // Selects tree item index 2 and shows the page named by that item's text. This happens before
  // ApplyLanguage runs further down.
  TreeView1->SetSelected(TreeView1->Items()[2]);
  ShowPage(TreeView1->Selected()->Text());

  Translator->SetFilename(ExecutableDirectory() + "language.conf");
  Translator->LoadLanguages();
  Translator->LoadDefaultLanguage();
  Translator->LoadTranslations();
  ApplyLanguage();  // with the marks of the language in force

  ConfigSetup->OmitDefaults = true;
  ConfigSetup->RebuildText = false;
  ConfigSetup->WriteComments = true;
  NewConfig();
  // Only the first command-line argument is considered, and only when it names an existing file.
  // Otherwise the configuration NewConfig just set up stays.
  if (Application->ParamCount() >= 1 && FileExists(Application->ParamStr(1))) OpenConfig(Application->ParamStr(1));
}

void TMainForm::ActionAboutExecute(TObject*) { AboutForm->ShowModal(); }
