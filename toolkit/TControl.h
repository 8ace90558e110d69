#pragma once
#include <functional>
#include <string>
#include <utility>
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
  int Width() const {
    if (FSizePending) ResolveSize();
    return FWidth;
  }
  int Height() const {
    if (FSizePending) ResolveSize();
    return FHeight;
  }
  void SetLeft(int Value) { MoveTo(Value, FTop); }
  void SetTop(int Value) { MoveTo(FLeft, Value); }
  void SetWidth(int Value) { SetBounds(FLeft, FTop, Value, Height()); }
  void SetHeight(int Value) { SetBounds(FLeft, FTop, Width(), Value); }
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
  virtual int ClientWidth() const { return Width(); }
  virtual int ClientHeight() const { return Height(); }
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
  // Stands beside Leader, a sibling without an alignment, on its line where the parent's width leaves
  // room for it, else below it at its left edge (a parent that grows with its text grows by as much);
  // nullptr: where its own bounds say.
  void SetFollows(TControl* Leader);

  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& Value);
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool Value);
  const TFont& Font() const { return FFont; }
  void SetFont(const TFont& Value);
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);

  virtual bool IsWindowed() const { return false; }
  // The outer GTK widget, made now (with its container's) if it still waits for its page to be
  // shown; only the toolkit layer looks at it.
  Gtk::Widget* EnsureWidget();
  // The outer widget if it has been made; never makes it.
  Gtk::Widget* MadeWidget() const { return FWidget; }

protected:
  // Takes ownership of the outer widget and hands it the stored properties; called once, by the
  // constructor of a control made at once or through CreateWidget for one made when needed.
  void SetWidget(Gtk::Widget* AWidget);
  // Builds the widget of a control made when needed, with the control's own properties applied.
  virtual Gtk::Widget* CreateWidget() { return nullptr; }
  // Makes the widget now if it is still waiting.
  void HandleNeeded();
  // The widget whose text takes the font; the outer one unless a control says otherwise.
  virtual Gtk::Widget* FontWidget() const { return FWidget; }
  virtual void BoundsChanged(int OldWidth, int OldHeight);
  // Bounds changed by the parent's alignment or by GTK; no re-alignment of the parent.
  void SetBoundsQuiet(int ALeft, int ATop, int AWidth, int AHeight);
  void ApplyHint();
  // A control sized by its content may measure it only once its size is asked for (by the
  // program or by GTK's layout), so that a text changed many times is measured once.
  void DeferAutoSize() { FSizePending = true; }
  // Measures the content now; called with the deferral already cleared.
  virtual void AutoSizeNow() {}
  // A control sized by its text measures it again in the new font.
  virtual void FontChanged() {}
  // Measures what is deferred, before a change that the measurement must not see.
  void ResolveSize() const;

  // How many pixels the control's wrapped text needs beyond its height (less than 0: room to
  // spare), or kNoText for a control whose height does not follow a text.
  static constexpr int kNoText = -(1 << 30);
  virtual int TextOverflow() const { return kNoText; }
  // Tells the parent that the height the text needs may have changed.
  void TextHeightChanged();
  // The height the program gave the control, before any growth for its texts.
  int SetHeightOf() const { return FSetHeight; }

  // Applies the font to a widget that shows the control's text (its own, or one that measures it).
  void ApplyFontTo(Gtk::Widget* W) const;
  // Measures a control without a widget: sets W up as the control's widget would be (its font
  // included, which GTK applies only to a widget on a screen) inside a window never shown, and
  // returns W's size request, width and height; Also runs while W is there.
  std::pair<int, int> MeasureAside(Gtk::Widget& W, Gtk::Widget& FontW, const std::function<void()>& Also = {}) const;

private:
  friend class TWinControl;
  friend class TLayoutBox;
  virtual void OwnChildrenNeeded() {}
  void ApplyFont();
  void ApplyColor();
  // A move keeps a size still to be measured pending: placing a control does not need it.
  void MoveTo(int ALeft, int ATop);
  void ApplyVisible();

  Gtk::Widget* FWidget = nullptr;
  TWinControl* FParent = nullptr;
  int FLeft = 0, FTop = 0, FWidth = 75, FHeight = 25;
  int FSetHeight = 25;
  bool FSizePending = false;
  bool FAttached = false;  // its widget is made and put into the parent's box
  bool FVisible = true;
  bool FEnabled = true;
  TAlign FAlign = alNone;
  TAnchors FAnchors = akLeft | akTop;
  TControl* FFollows = nullptr;
  bool FLeads = false;  // a sibling follows it
  std::string FHint;
  bool FShowHint = false;
  TFont FFont;
  TColor FColor = clDefault;
};
