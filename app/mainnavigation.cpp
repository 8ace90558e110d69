// Showing pages from the tree, help and web pages.
#include <iterator>
#include "Dialogs.h"
#include "OpenURL.h"
#include "TPageControl.h"
#include "TTreeView.h"
#include "language.h"
#include "main.h"
#include "websites.h"

namespace {
// Help pages by the help number of the page on show.
const char* const kHelpPaths[] = {
    nullptr,
    "/documentation/configuration/config-txt/memory.md",
    "/documentation/configuration/config-txt/codeclicence.md",
    "/documentation/configuration/config-txt/video.md",
    "/documentation/configuration/config-txt/audio.md",
    "/documentation/configuration/config-txt/camera.md",
    "/documentation/configuration/config-txt/boot.md",
    "/documentation/configuration/device-tree.md",
    "/documentation/configuration/config-txt/gpio.md",
    "/documentation/configuration/config-txt/overclocking.md",
    "/documentation/configuration/config-txt/conditional.md",
    "/documentation/configuration/config-txt/misc.md",
};
}  // namespace

void OpenWebPage(const std::string& URL) {
  if (OpenURL(URL)) return;
  // Without a browser the user can still reach the page: the address is there to copy.
  AddressDlg(Translator->GetText("Achtung"), Translator->GetText("Msg-Kein Browser"), URL, mtWarning);
}

TTabSheet* TMainForm::PageByCaption(const std::string& Caption) const {
  for (int i = 0; i < PageControl1->PageCount(); ++i)
    if (PageControl1->Pages(i)->Caption() == Caption) return PageControl1->Pages(i);
  return nullptr;
}

void TMainForm::ShowPage(const std::string& Caption) {
  TTabSheet* page = PageByCaption(Caption);
  if (!page) page = TabSheetEmpty;
  // Only the text page changes the text and only the setting pages change the panels, so a
  // switch between setting pages keeps what the user set on them.
  bool fromText = PageControl1->ActivePage() == TabSheetEditor;
  PageControl1->SetActivePage(page);
  if (page == TabSheetEditor) {
    if (!fromText) WritePanelsToText();
  } else if (fromText || !FPanelsRead) {
    ReadPanelsFromText();
  }
}

void TMainForm::TreeView1Change(TObject*, TTreeNode* Node) {
  if (!FTreeReady || !Node) return;
  ShowPage(Translator->GetKey(Node->Text()));
}

void TMainForm::ActionHelpExecute(TObject*) {
  int tag = PageControl1->ActivePage() ? PageControl1->ActivePage()->Tag() : 0;
  // Help number 0 stands for no help page.
  if (tag >= 1 && tag < static_cast<int>(std::size(kHelpPaths))) {
    OpenWebPage(std::string(WebSites::Documentation) + kHelpPaths[tag]);
    return;
  }
  MessageDlg(Translator->GetText("Info"), Translator->GetText("Msg-Keine Hilfe"), mtInformation, mbOK, 0);
}

void TMainForm::ActionRasperryWebExecute(TObject*) { OpenWebPage(std::string(WebSites::BoardHome) + "/"); }

void TMainForm::ActionKestrowExecute(TObject*) { OpenWebPage(std::string(WebSites::Program) + "/vandrel"); }
