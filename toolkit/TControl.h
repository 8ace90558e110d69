#pragma once
#include <string>
#include "TComponent.h"
#include "TGraphics.h"

namespace Gtk { class Widget; }
class TWinControl;

// A visible control: a GTK widget placed in pixels inside its parent's client area.
class TControl : public TComponent {
public:
  explicit TControl(TComponent* AOwner);
  ~TControl() override;

  int Left() const { return FLeft; }
  int Top() const { return FTop; }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  void SetLeft(int Value) { SetBounds(Value, FTop, FWidth, FHeight); }
  void SetTop(int Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
  void SetWidth(int Value) { SetBounds(FLeft, FTop, Value, FHeight); }
  void SetHeight(int Value) { SetBounds(FLeft, FTop, FWidth, Value); }
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
  virtual int ClientWidth() const { return FWidth; }
  virtual int ClientHeight() const { return FHeight; }
  virtual void SetClientSize(int AWidth, int AHeight) { SetBounds(FLeft, FTop, AWidth, AHeight); }

  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign Value);
  TAnchors Anchors() const { return FAnchors; }
  void SetAnchors(TAnchors Value) { FAnchors = Value; }
  TWinControl* Parent() const { return FParent; }
  void SetParent(TWinControl* AParent);

  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& Value);
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool Value);
  const TFont& Font() const { return FFont; }
  void SetFont(const TFont& Value);
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);

  virtual bool IsWindowed() const { return false; }
  // The outer GTK widget; only the toolkit layer looks at it.
  Gtk::Widget* Widget() const { return FWidget; }

protected:
  // Takes ownership of the outer widget; called once by each concrete control.
  void SetWidget(Gtk::Widget* AWidget);
  // The widget whose text takes the font; the outer one unless a control says otherwise.
  virtual Gtk::Widget* FontWidget() const { return FWidget; }
  virtual void BoundsChanged(int OldWidth, int OldHeight);
  // Bounds changed by the parent's alignment or by GTK; no re-alignment of the parent.
  void SetBoundsQuiet(int ALeft, int ATop, int AWidth, int AHeight);
  void ApplyHint();

private:
  friend class TWinControl;
  void ApplyFont();
  void ApplyColor();
  void ApplyVisible();

  Gtk::Widget* FWidget = nullptr;
  TWinControl* FParent = nullptr;
  int FLeft = 0, FTop = 0, FWidth = 75, FHeight = 25;
  bool FVisible = true;
  bool FEnabled = true;
  TAlign FAlign = alNone;
  TAnchors FAnchors = akLeft | akTop;
  std::string FHint;
  bool FShowHint = false;
  TFont FFont;
  TColor FColor = clDefault;
};
