#pragma once
#include "TForm.h"

class TLabel;
class TButton;
class TImage;
class TFileVersionInfo;

// The about box: title, version, icon, rights line and a link to the program's web page.
class TAboutForm : public TForm {
public:
  explicit TAboutForm(TComponent* AOwner) : TForm(AOwner) {}
  std::string ClassName() const override { return "TAboutForm"; }

  TLabel* Label1 = nullptr;
  TLabel* LabelVersion = nullptr;
  TLabel* Label2 = nullptr;
  TLabel* Label3 = nullptr;
  TButton* Button1 = nullptr;
  TImage* Image1 = nullptr;

  void FormCreate(TObject* Sender);
  void Button1Click(TObject* Sender);
  void Label3Click(TObject* Sender);
};

extern TAboutForm* AboutForm;
extern TFileVersionInfo* FileVerInfo;
