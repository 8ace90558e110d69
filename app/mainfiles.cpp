// New, open and save, with the backup of the previous file and the guard of unsaved changes.
#include "BackupFile.h"
#include <cstring>
#include "Dialogs.h"
#include "EReadError.h"
#include "SysUtils.h"
#include "TApplication.h"
#include "TFileCalls.h"
#include "TFileDialog.h"
#include "TPageControl.h"
#include "TScreen.h"
#include "TSynEdit.h"
#include "confed.h"
#include "language.h"
#include "main.h"

namespace {
const char* const kBootConfig = "/boot/config.txt";

// Shows the busy cursor for as long as it lives, also when an error passes through.
class TBusyCursor {
public:
  TBusyCursor() { Screen->SetCursor(crHourGlass); }
  ~TBusyCursor() { Screen->SetCursor(crDefault); }
};
}  // namespace

void TMainForm::NewConfig() { OpenConfig("?"); }

void TMainForm::OpenConfig(std::string FileName) {
  TBusyCursor busy;
  if (FileName == "?") {
    FileName = Translator->GetText("neue_config.txt");
    Lines().Clear();
    FNewText = true;
  } else {
    // Taken first: a change made while the file loads is then seen at the next save.
    TFileStamp stamp = TFileStamp::Of(FileName);
    // The editor replaces its lines only once the whole file has been read.
    try {
      SynEdit1->LoadFromFile(FileName);
    } catch (const EReadError& e) {
      throw Exception(Translator->GetText("Msg-ÖffnenFehler") + "\n" + ReadFailure(e));
    }
    FDiskStamp = stamp;
    FNewText = false;
  }
  FFileName = FileName;
  UpdateCaption();
  FFileLines = TTextFingerprint(Lines());
  ReadPanelsFromText();
}

void TMainForm::SaveConfig(const std::string& FileName) {
  UpdateCaption();
  TBusyCursor busy;
  // Another program's or window's change to the file is replaced only when the user says so; a file
  // since removed has nothing to lose.
  const TFileStamp now = TFileStamp::Of(FileName);
  if (now.Exists() && now != FDiskStamp &&
      MessageDlg(Translator->GetText("DateiSpeichern"),
                 Translator->GetText("Msg-DateiAussenGeändert") + "\n\r" + FileName, mtConfirmation, mbYes | mbNo,
                 0, mbNo) != mrYes)
    return;
  // On the text page the text is what the user typed; the panels were written when it was shown.
  if (PageControl1->ActivePage() != TabSheetEditor) WritePanelsToText();
  // Streamed from the editor's lines: a long file is never copied whole for saving.
  std::uint64_t digest = TFileStamp::EmptyDigest;
  int error = SaveWithBackup(FileName, [this, &digest](const std::function<bool(const char*, size_t)>& Put) {
    return SynEdit1->WriteText([&](const char* Data, size_t Size) {
      digest = TFileStamp::AddToDigest(digest, Data, Size);
      return Put(Data, Size);
    });
  });
  if (error != 0) {
    // A save that failed only after its text was in place has still written that text.
    const TFileStamp after = TFileStamp::Of(FileName);
    if (after == TFileStamp::Written(FileName, digest)) FDiskStamp = after;
    MessageDlg(Translator->GetText("DateiSpeichern"),
               Translator->GetText("Msg-SpeichernFehler") + "\n\r" + FileName + "\n" + std::strerror(error),
               mtWarning, mbOK);
  } else {
    FDiskStamp = TFileStamp::Written(FileName, digest);
    FFileLines = TTextFingerprint(Lines());
    SynEdit1->MarkSaved();
  }
}

bool TMainForm::ConfirmDiscard() {
  bool unsaved = SynEdit1->Modified() || PanelsUnsynced() || TTextFingerprint(Lines()) != FFileLines;
  if (!unsaved) return true;
  // No keeps the changes: a quick Enter loses nothing.
  return MessageDlg(Translator->GetText("Datei geändert"), Translator->GetText("Msg-Datei geändert"), mtConfirmation,
                    mbYes | mbNo | mbCancel, 0, mbNo) == mrYes;
}

std::string TMainForm::ReadFailure(const EReadError& E) const {
  const std::string reason = E.Error() == TFileCalls::NotARegularFile ? Translator->GetText("Msg-Keine gewöhnliche Datei")
                                                                       : TFileCalls::ErrorText(E.Error());
  return E.FileName() + "\n" + reason;
}

void TMainForm::UpdateCaption() { SetCaption(Application->Title() + " - " + FFileName); }

void TMainForm::NoteSyncedState(const std::vector<TConfigPanel*>& Panels) {
  FSyncedValues.clear();
  for (TConfigPanel* p : Panels) FSyncedValues.push_back(p->Value());
}

bool TMainForm::PanelsUnsynced() const {
  std::vector<std::string> now;
  for (TConfigPanel* p : ConfigPanels()) now.push_back(p->Value());
  return now != FSyncedValues;
}

void TMainForm::ActionNewConfigExecute(TObject*) {
  if (!ConfirmDiscard()) return;
  if (MessageDlg(Translator->GetText("Neue Config.txt anlegen"), Translator->GetText("Msg-NeueConfig"), mtConfirmation,
                 mbYes | mbNo | mbCancel) == mrYes)
    NewConfig();
}

void TMainForm::ActionOpenConfigExecute(TObject*) {
  if (!ConfirmDiscard()) return;
  if (FileExists(FFileName)) OpenDialog1->SetFileName(FFileName);
  if (!OpenDialog1->Execute()) return;
  OpenConfig(OpenDialog1->FileName());
}

void TMainForm::ActionOpenBootConfigExecute(TObject*) {
  if (!FileExists(kBootConfig)) return;
  if (!ConfirmDiscard()) return;
  OpenConfig(kBootConfig);
}

void TMainForm::ActionSaveConfigAsExecute(TObject*) {
  if (FileExists(FFileName)) SaveDialog1->SetFileName(FFileName);
  if (!SaveDialog1->Execute()) return;
  FFileName = SaveDialog1->FileName();
  FNewText = false;
  // The dialog has asked before an existing file is replaced.
  FDiskStamp = TFileStamp::Of(FFileName);
  SaveConfig(FFileName);
}

void TMainForm::ActionSaveConfigExecute(TObject* Sender) {
  if (FNewText)
    ActionSaveConfigAsExecute(Sender);
  else
    SaveConfig(FFileName);
}

void TMainForm::FormCloseQuery(TObject*, bool& CanClose) {
  if (!ConfirmDiscard()) CanClose = false;
}

void TMainForm::ActionCloseExecute(TObject*) { Close(); }
