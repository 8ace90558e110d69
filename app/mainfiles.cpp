// New, open and save, with the backup of the previous file and the guard of unsaved changes.
#include "BackupFile.h"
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
#include "reasonkeys.h"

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
  const std::string title = Translator->GetText("DateiSpeichern");
  // Another program's or window's change to the file is replaced only when the user says so; a file
  // since removed has nothing to lose, one that cannot be read is asked about with the reason.
  const TFileStamp now = TFileStamp::Of(FileName);
  if (now.Error() != 0) {
    if (MessageDlg(title,
                   Translator->GetText("Msg-DateiNichtLesbar") + "\n\r" + FileName + "\n" + ReasonText(now.Error()),
                   mtConfirmation, mbYes | mbNo, 0, mbNo) != mrYes)
      return;
  } else if (now.Exists() && now != FDiskStamp &&
             MessageDlg(title, Translator->GetText("Msg-DateiAussenGeändert") + "\n\r" + FileName, mtConfirmation,
                        mbYes | mbNo, 0, mbNo) != mrYes) {
    return;
  }
  // On the text page the text is what the user typed; the panels were written when it was shown.
  if (PageControl1->ActivePage() != TabSheetEditor) WritePanelsToText();
  // Streamed from the editor's lines: a long file is never copied whole for saving.
  std::uint64_t digest = TFileStamp::EmptyDigest;
  std::int64_t size = 0;
  const TSaveResult result =
      SaveWithBackup(FileName, [this, &digest, &size](const std::function<bool(const char*, size_t)>& Put) {
        return SynEdit1->WriteText([&](const char* Data, size_t Size) {
          digest = TFileStamp::AddToDigest(digest, Data, Size);
          size += static_cast<std::int64_t>(Size);
          return Put(Data, Size);
        });
      });
  // A text in place is saved, also where its folder could not be flushed after it.
  if (result.Saved) {
    FDiskStamp = TFileStamp::Written(FileName, digest, size);
    FFileLines = TTextFingerprint(Lines());
    SynEdit1->MarkSaved();
  }
  if (result.Error == 0) return;
  const char* said = result.Saved        ? "Msg-GespeichertNichtSicher"
                     : result.Unreadable ? "Msg-SpeichernNichtLesbar"
                                         : "Msg-SpeichernFehler";
  std::string message = Translator->GetText(said) + "\n\r" + FileName + "\n";
  if (result.Path != FileName) message += result.Path + "\n";  // the backup or the folder that refused
  message += ReasonText(result.Error);
  if (!result.KeptBackup.empty())
    message += "\n" + Translator->GetText("Msg-VorherigeSicherung") + "\n" + result.KeptBackup;
  MessageDlg(title, message, mtWarning, mbOK);
}

bool TMainForm::ConfirmDiscard() {
  bool unsaved = SynEdit1->Modified() || PanelsUnsynced() || TTextFingerprint(Lines()) != FFileLines;
  if (!unsaved) return true;
  // No keeps the changes: a quick Enter loses nothing.
  return MessageDlg(Translator->GetText("Datei geändert"), Translator->GetText("Msg-Datei geändert"), mtConfirmation,
                    mbYes | mbNo | mbCancel, 0, mbNo) == mrYes;
}

std::string TMainForm::ReasonText(int Error) const {
  for (const TReasonKey& r : ReasonKeys()) {
    if (r.Error != Error) continue;
    std::string text = Translator->GetText(r.Key);
    if (!text.empty()) return text;  // a language file without it leaves the system's words
    break;
  }
  return TFileCalls::ErrorText(Error);
}

std::string TMainForm::ReadFailure(const EReadError& E) const { return E.FileName() + "\n" + ReasonText(E.Error()); }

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
