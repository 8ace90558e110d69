// The about box's layout.
#include "TApplication.h"
#include "TButton.h"
#include "TImage.h"
#include "TLabel.h"
#include "about.h"

namespace {
// Builds the about box's controls and connects its handlers. The placeholder captions of Label1
// and LabelVersion are replaced when FormCreate runs.
void BuildAboutForm(TForm& Form) {
  auto& F = static_cast<TAboutForm&>(Form);
  F.SetCaption("Info über...");
  F.SetBorderStyle(bsDialog);
  F.SetPosition(poMainFormCenter);
  F.SetClientSize(546, 276);
  // Every label sits at left 20 and keeps the size it already has; only its top and caption
  // differ.
  auto label = [&F](const char* Name, int Top, const char* Caption) {
    auto* l = new TLabel(&F);
    l->SetName(Name);
    l->SetParent(&F);
    l->SetBounds(20, Top, l->Width(), l->Height());
    l->SetCaption(Caption);
    return l;
  };
  F.Label1 = label("Label1", 15, "Label1");
  TFont big;
  big.Height = 30;
  big.Style = fsBold;
  F.Label1->SetFont(big);
  F.LabelVersion = label("LabelVersion", 70, "Version X");
  F.Label2 = label("Label2", 120, "Freie Software, ohne jede Gewährleistung.");
  F.Label3 = label("Label3", 165, "Vandrel im Web");
  TFont link;
  link.Style = fsUnderline;
  link.Color = 0xC00000;
  F.Label3->SetFont(link);
  F.Label3->SetLinkCursor(true);
  // The handlers capture the form by reference, so each one calls into the form that owns these
  // controls.
  F.Label3->OnClick = [&F](TObject* Sender) { F.Label3Click(Sender); };
  F.Button1 = new TButton(&F);
  F.Button1->SetName("Button1");
  F.Button1->SetParent(&F);
  F.Button1->SetBounds(235, 215, 94, 31);
  F.Button1->SetCaption("Ok");
  F.Button1->SetCancel(true);
  F.Button1->OnClick = [&F](TObject* Sender) { F.Button1Click(Sender); };
  F.Image1 = new TImage(&F);
  F.Image1->SetName("Image1");
  F.Image1->SetParent(&F);
  F.Image1->SetBounds(420, 15, 113, 113);
  // The icon is larger than the box: scaled down to fit, not cut off.
  F.Image1->SetCenter(true);
  F.Image1->SetProportional(true);
  F.Image1->SetStretch(true);
  // FormCreate uses Label1, LabelVersion and Image1, which the lines above have already set.
  F.OnCreate = [&F](TObject* Sender) { F.FormCreate(Sender); };
}

// The comma expression gives a constant whose initialization registers the builder under
// "TAboutForm", the name ClassName returns.
const bool kRegistered = (TApplication::RegisterFormLayout("TAboutForm", BuildAboutForm), true);
}  // namespace
