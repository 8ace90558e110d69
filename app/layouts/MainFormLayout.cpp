// The main window's layout: frame, tool panel, menus, actions and the setting pages.
#include <map>
#include "TActionList.h"
#include "TApplication.h"
#include "TFileDialog.h"
#include "TImageList.h"
#include "TLabel.h"
#include "TMemo.h"
#include "TMenus.h"
#include "TPageControl.h"
#include "TPanel.h"
#include "TRadioGroup.h"
#include "TSpeedButton.h"
#include "TSplitter.h"
#include "TStatusBar.h"
#include "TSynEdit.h"
#include "TTreeView.h"
#include "catalogue.h"
#include "confed.h"
#include "main.h"

namespace {
using THandler = void (TMainForm::*)(TObject*);

// Handlers the layout names, found by name as the window connects them.
THandler HandlerByName(const std::string& Name) {
  // Built once, on the first call. Every OnExecute and OnValueChange name in the layout must
  // appear here.
  static const std::map<std::string, THandler> handlers = {
      {"ActionNewConfigExecute", &TMainForm::ActionNewConfigExecute},
      {"ActionOpenConfigExecute", &TMainForm::ActionOpenConfigExecute},
      {"ActionOpenBootConfigExecute", &TMainForm::ActionOpenBootConfigExecute},
      {"ActionSaveConfigExecute", &TMainForm::ActionSaveConfigExecute},
      {"ActionSaveConfigAsExecute", &TMainForm::ActionSaveConfigAsExecute},
      {"ActionCloseExecute", &TMainForm::ActionCloseExecute},
      {"ActionHelpExecute", &TMainForm::ActionHelpExecute},
      {"ActionAboutExecute", &TMainForm::ActionAboutExecute},
      {"ActionRasperryWebExecute", &TMainForm::ActionRasperryWebExecute},
      {"ActionKestrowExecute", &TMainForm::ActionKestrowExecute},
      {"ActionLanguageDEExecute", &TMainForm::ActionLanguageDEExecute},
      {"ActionLanguageENExecute", &TMainForm::ActionLanguageENExecute},
      {"cpHdmiGroupValueChange", &TMainForm::cpHdmiGroupValueChange},
      {"cpHdmiModeValueChange", &TMainForm::cpHdmiModeValueChange},
      {"cpBootcodeDelayValueChange", &TMainForm::cpBootcodeDelayValueChange},
      {"cpBootDelayValueChange", &TMainForm::cpBootDelayValueChange},
      {"cpBootDelayMsValueChange", &TMainForm::cpBootDelayMsValueChange},
  };
  auto it = handlers.find(Name);
  // A misspelt handler name stops the layout from being built instead of leaving an event
  // unconnected.
  if (it == handlers.end()) throw Exception("Handler " + Name + " not found");
  return it->second;
}

// The event keeps a reference to the form, so it must not be called after the form is gone; the
// member pointer is copied.
TNotifyEvent Bind(TMainForm& F, const std::string& Name) {
  THandler h = HandlerByName(Name);
  return [&F, h](TObject* Sender) { (F.*h)(Sender); };
}

// One action of the layout. An empty ShortCut or Hint means none is set, and actions with the same
// nonzero GroupIndex form one group.
struct TActionLayout {
  const char* Name;
  const char* Caption;
  int ImageIndex;
  const char* ShortCut;
  const char* Hint;
  int GroupIndex;
  bool Checked;
};

// CreateActions binds each row to Name + "Execute", so every name here needs that entry in
// HandlerByName. Only the two language actions share group 1, with German checked.
const TActionLayout kActions[] = {
    {"ActionNewConfig", "Neue config.txt", 0, "", "", 0, false},
    {"ActionOpenConfig", "Config.txt öffnen...", 1, "", "Open", 0, false},
    {"ActionOpenBootConfig", "/boot/config.txt öffnen", 6, "", "", 0, false},
    {"ActionSaveConfig", "Config.txt speichern", 2, "Ctrl+S", "", 0, false},
    {"ActionSaveConfigAs", "Config.txt speichern unter...", 7, "", "", 0, false},
    {"ActionClose", "Beenden", -1, "", "", 0, false},
    {"ActionHelp", "Hilfe", 4, "", "", 0, false},
    {"ActionAbout", "Info...", 8, "", "", 0, false},
    {"ActionRasperryWeb", "raspberrypi.com", 5, "", "", 0, false},
    {"ActionKestrow", "vandrel.example.org", 9, "", "", 0, false},
    {"ActionLanguageDE", "Deutsch", 10, "", "", 1, true},
    {"ActionLanguageEN", "English", 11, "", "", 1, false},
};

// A picture's position is its index in the 48-pixel icon list; the menu list below holds 24-pixel
// pictures in the same way.
const char* const kIconPictures[] = {"gtk-new", "gtk-open", "gtk-save", "gtk-properties", "gtk-help", "vandrel-berry"};
const char* const kMenuPictures[] = {"gtk-new",      "gtk-open",     "gtk-save",        "gtk-properties",
                                     "gtk-help",     "vandrel-berry", "vandrel-board",  "gtk-save-as",
                                     "gtk-about",    "vandrel-logo", "vandrel-flag-de", "vandrel-flag-en"};

// A tool button. Group names one of the group panels that BuildToolPanel creates, and Left and Top
// are measured within that panel.
struct TButtonLayout {
  const char* Name;
  const char* Group;
  const char* Action;
  int Left, Top, Width, Height;
  const char* Caption;  // nullptr: the action's
  const char* Glyph;    // nullptr: the action's picture above the caption
  int GroupIndex;
  bool ShowHint;
  bool Visible;
};

// Rows with a Glyph get a 24-pixel picture beside the caption, and the others show the action's
// picture above it. SpeedButton7 is created hidden, and the two language buttons share group 1.
const TButtonLayout kButtons[] = {
    {"SpeedButton1", "Panel19", "ActionNewConfig", 8, 5, 53, 80, "Neu", nullptr, 0, true, true},
    {"SpeedButton2", "Panel19", "ActionOpenConfig", 64, 5, 69, 80, "Öffnen", nullptr, 0, true, true},
    {"SpeedButton3", "Panel19", "ActionSaveConfig", 136, 5, 72, 80, "Speichern", nullptr, 0, true, true},
    {"SpeedButton12", "Panel19", "ActionOpenBootConfig", 210, 5, 200, 32, nullptr, "vandrel-board", 0, false, true},
    {"SpeedButton13", "Panel19", "ActionSaveConfigAs", 210, 37, 200, 32, nullptr, "gtk-save-as", 0, false, true},
    {"SpeedButton10", "Panel30", "ActionLanguageDE", 8, 8, 104, 32, nullptr, "vandrel-flag-de", 1, false, true},
    {"SpeedButton11", "Panel30", "ActionLanguageEN", 8, 40, 104, 32, nullptr, "vandrel-flag-en", 1, false, true},
    {"SpeedButton4", "Panel29", "ActionHelp", 8, 5, 53, 80, nullptr, nullptr, 0, true, true},
    {"SpeedButton5", "Panel29", "ActionRasperryWeb", 64, 5, 113, 80, nullptr, nullptr, 0, false, true},
    {"SpeedButton6", "Panel29", "ActionAbout", 184, 8, 80, 32, nullptr, "gtk-about", 0, false, true},
    {"SpeedButton7", "Panel29", "ActionKestrow", 184, 40, 159, 32, nullptr, "vandrel-logo", 0, false, false},
};

// One menu entry. Caption, Action and Bitmap may each be nullptr, and then that property is left
// alone.
struct TMenuLayout {
  const char* Name;
  const char* Parent;  // nullptr: a menu of the menu bar
  const char* Caption;
  const char* Action;
  const char* Bitmap;
};

// A parent must come before its children, because CreateMainMenu looks it up by name while adding
// each child.
const TMenuLayout kMenus[] = {
    {"MenuItem1", nullptr, "&Datei", nullptr, nullptr},
    {"MenuItem10", "MenuItem1", nullptr, "ActionNewConfig", nullptr},
    {"N4", "MenuItem1", "-", nullptr, nullptr},
    {"MenuItem3", "MenuItem1", nullptr, "ActionOpenConfig", nullptr},
    {"MenuItem2", "MenuItem1", nullptr, "ActionOpenBootConfig", "vandrel-board"},
    {"N1", "MenuItem1", "-", nullptr, nullptr},
    {"MenuItem5", "MenuItem1", nullptr, "ActionSaveConfig", nullptr},
    {"MenuItem6", "MenuItem1", nullptr, "ActionSaveConfigAs", "gtk-save-as"},
    {"N2", "MenuItem1", "-", nullptr, nullptr},
    {"MenuItem7", "MenuItem1", nullptr, "ActionClose", nullptr},
    {"MenuItem13", nullptr, "&Sprache", nullptr, nullptr},
    {"MenuItem14", "MenuItem13", nullptr, "ActionLanguageDE", "vandrel-flag-de"},
    {"MenuItem15", "MenuItem13", nullptr, "ActionLanguageEN", "vandrel-flag-en"},
    {"MenuItem4", nullptr, "&Hilfe", nullptr, nullptr},
    {"MenuItem8", "MenuItem4", nullptr, "ActionHelp", nullptr},
    {"MenuItem12", "MenuItem4", nullptr, "ActionKestrow", "vandrel-logo"},
    {"MenuItem11", "MenuItem4", nullptr, "ActionRasperryWeb", nullptr},
    {"N3", "MenuItem4", "-", nullptr, nullptr},
    {"MenuItem9", "MenuItem4", nullptr, "ActionAbout", "gtk-about"},
};

// The tree as the layout stores it: text and parent index.
const std::pair<const char*, int> kLayoutTree[] = {
    {"Editor", -1},      {"Einstellungen", -1}, {"Raspberry Pi", 1}, {"Hardware", 1}, {"Kamera", 3},
    {"Memory", 1},       {"USB", 1},            {"Audio", 1},        {"Video", 1},    {"SDTV", 8},
    {"HDMI (1)", 8},     {"HDMI (2)", 8},       {"Display", 8},      {"Codecs", 1},   {"Boot", 1},
    {"Overclocking", 1}, {"Warnungen", 1},      {"Verschiedene", 1}, {"Unbekannte Einstellungen", -1},
};

// One setting page. Children are created in the order listed, inside the Holder panel when there
// is one.
struct TPageLayout {
  const char* Name;
  const char* Caption;
  int Tag;
  const char* Holder;  // the plain panel filling the page, nullptr when the page holds its controls itself
  std::vector<const char*> Children;
};

// Built once, on the first call, and kept for the rest of the program.
const std::vector<TPageLayout>& SettingPages() {
  static const std::vector<TPageLayout> pages = {
      {"TabSheet1", "Raspberry Pi", 0, nullptr, {"Label28", "Label29", "RadioGroupPi"}},
      {"TabSheet3", "Hardware", 7, "Panel3", {"cpDtparamI2CARM", "cpDtparamI2S", "cpDtparamSPI", "cpDtparamAudio"}},
      {"TabSheet16", "Kamera", 5, "Panel4", {"cpDisableCameraLed"}},
      {"TabSheet4", "Speicher", 1, "Panel6",
       {"cpDisableL2Cache", "cpGPUMem", "cpGPUMem256", "cpGPUMem512", "cpGPUMem1024"}},
      {"TabSheet5", "USB", 0, "Panel15", {"cpMaxUsbCurrent", "cpUsbBootMode", "Label10"}},
      {"TabSheet6", "Audio", 4, "Panel16", {"cpDisableAudioDither"}},
      {"TabSheet7", "SDTV", 3, "Panel21", {"cpSdTVMode", "cpSdTVAspect", "cpSdtvDisableColourburst"}},
      {"TabSheet9", "HDMI", 3, "Panel22",
       {"cpHdmiSafe", "cpCecOsdName", "ConfigPanel1", "cpHdmiBlanking", "cpHdmiDrive", "cpConfigHdmiBoost",
        "cpHdmiGroup", "cpHdmiMode"}},
      {"TabSheet18", "HDMI Weitere", 3, "Panel24",
       {"cpHdmiIgnoreEdid", "cpHdmiEdidFile", "cpHdmiForceEdidAudio", "cpHdmiForceEdid3d", "cpHdmiIgnoreCecInit",
        "cpHdmiIgnoreCec"}},
      {"TabSheet19", "HDMI Timings", 3, "Panel23", {"Label89", "MemoHdmiTimings", "Label1"}},
      {"TabSheet14", "Display", 11, "Panel28",
       {"cpDisplayRotate", "cpOverscanLeft", "cpOverscanBottom", "cpOverscanTop", "cpOverscanRight",
        "cpDisableOverscan", "cpFramebufferWidth", "cpFramebufferHeight", "cpFramebufferDepth",
        "cpFramebufferIgnoreAlpha"}},
      {"TabSheet10", "Boot", 6, "Panel18",
       {"cpStartFile", "cpFixupFile", "cpDisableSplash", "cpBootcodeDelay", "Panel20", "cpStartX", "cpStartDebug",
        "Label12"}},
      {"TabSheet11", "Overclocking", 9, "Panel25",
       {"ConfigPanel2", "ConfigPanel3", "ConfigPanel4", "ConfigPanel5", "ConfigPanel6", "ConfigPanel7",
        "ConfigPanel8"}},
      {"TabSheet17", "Overvoltage", 9, "Panel26",
       {"ConfigPanel9", "ConfigPanel10", "ConfigPanel11", "ConfigPanel12", "ConfigPanel13", "ConfigPanel14",
        "ConfigPanel15"}},
      {"TabSheet12", "Warnungen", 11, "Panel27", {"cpAvoidWarnings"}},
      {"TabSheet13", "Verschiedene", 11, "Panel17", {"cpArmControl", "Label34"}},
      {"TabSheet15", "Codecs", 2, "Panel5", {"cpDecodeMPG2", "cpDecodeWVC1"}},
  };
  return pages;
}

// The layout's sample text: 27 comments, 2 empty lines and 12 settings.
const char* const kSampleText[] = {
    "# Vandrel sample configuration",
    "# For more options and information see",
    "# the board maker's documentation on config.txt",
    "# Some settings may impact device functionality. See link above for details",
    "",
    "# uncomment if you get no picture on HDMI for a default \"safe\" mode",
    "#hdmi_safe=1",
    "# uncomment this if your display has a black border of unused pixels visible",
    "# and your display can output without overscan",
    "#disable_overscan=1",
    "# uncomment the following to adjust overscan. Use positive numbers if console",
    "# goes off screen, and negative if there is too much border",
    "#overscan_left=16",
    "#overscan_right=16",
    "#overscan_top=16",
    "#overscan_bottom=16",
    "# uncomment to force a console size. By default it will be display's size minus",
    "# overscan.",
    "#framebuffer_width=1280",
    "#framebuffer_height=720",
    "# uncomment if hdmi display is not detected and composite is being output",
    "#hdmi_force_hotplug=1",
    "# uncomment to force a specific HDMI mode (this will force VGA)",
    "#hdmi_group=1",
    "#hdmi_mode=1",
    "# uncomment to increase signal to HDMI, if you have interference, blanking, or",
    "# no display",
    "#config_hdmi_boost=4",
    "arm_freq=1000",
    "dtparam=i2c_arm=on",
    "START_X=1",
    "gpu_mem=128",
    "dtparam=spi=on",
    "dtparam=i2c_arm=on",
    "dtparam=audio=on",
    "core_freq=500",
    "sdram_freq=500",
    "over_voltage=2",
    "",
    "disable_splash=1",
    "disable_camera_led=1   ",
};

// Components the program reaches through a field of the window.
const std::pair<const char*, TConfigPanel* TMainForm::*> kNamedPanels[] = {
    {"cpHdmiGroup", &TMainForm::cpHdmiGroup},         {"cpHdmiMode", &TMainForm::cpHdmiMode},
    {"cpBootcodeDelay", &TMainForm::cpBootcodeDelay}, {"cpBootDelay", &TMainForm::cpBootDelay},
    {"cpBootDelayMs", &TMainForm::cpBootDelayMs},     {"cpDtparamI2CARM", &TMainForm::cpDtparamI2CARM},
    {"cpDtparamI2S", &TMainForm::cpDtparamI2S},       {"cpDtparamSPI", &TMainForm::cpDtparamSPI},
    {"cpDtparamAudio", &TMainForm::cpDtparamAudio}};
// Only the buttons the program uses directly. SpeedButton6, 7, 12 and 13 are created but get no
// field.
const std::pair<const char*, TSpeedButton* TMainForm::*> kNamedButtons[] = {
    {"SpeedButton1", &TMainForm::SpeedButton1},   {"SpeedButton2", &TMainForm::SpeedButton2},
    {"SpeedButton3", &TMainForm::SpeedButton3},   {"SpeedButton4", &TMainForm::SpeedButton4},
    {"SpeedButton5", &TMainForm::SpeedButton5},   {"SpeedButton10", &TMainForm::SpeedButton10},
    {"SpeedButton11", &TMainForm::SpeedButton11}};
// Filled right after every action has been created, so each name here must also appear in
// kActions.
const std::pair<const char*, TAction* TMainForm::*> kNamedActions[] = {
    {"ActionNewConfig", &TMainForm::ActionNewConfig},       {"ActionOpenConfig", &TMainForm::ActionOpenConfig},
    {"ActionOpenBootConfig", &TMainForm::ActionOpenBootConfig}, {"ActionSaveConfig", &TMainForm::ActionSaveConfig},
    {"ActionSaveConfigAs", &TMainForm::ActionSaveConfigAs}, {"ActionClose", &TMainForm::ActionClose},
    {"ActionHelp", &TMainForm::ActionHelp},                 {"ActionAbout", &TMainForm::ActionAbout},
    {"ActionRasperryWeb", &TMainForm::ActionRasperryWeb},   {"ActionKestrow", &TMainForm::ActionKestrow},
    {"ActionLanguageDE", &TMainForm::ActionLanguageDE},     {"ActionLanguageEN", &TMainForm::ActionLanguageEN}};

// Finds a component the layout created earlier. A missing name and a component of another type
// both throw, so the order of the build steps matters.
template <class T> T* Named(TMainForm& F, const char* Name) {
  auto* c = dynamic_cast<T*>(F.FindComponent(Name));
  if (!c) throw Exception(std::string("Layout component ") + Name + " not found");
  return c;
}

// Every component is owned by the form. Only controls get the parent, so image lists, actions and
// dialogs are created without one.
template <class T> T* Create(TMainForm& F, const char* Name, TWinControl* Parent = nullptr) {
  T* c = new T(&F);
  c->SetName(Name);
  if constexpr (std::is_base_of_v<TControl, T>)
    if (Parent) c->SetParent(Parent);
  return c;
}

// Size becomes the width for alLeft and the height for alTop and is ignored otherwise; alClient
// holders pass 0.
TPanel* CreatePlainPanel(TMainForm& F, const char* Name, TWinControl* Parent, TAlign Align, int Size,
                         int Border = 0, TBevelCut Bevel = bvNone) {
  auto* p = Create<TPanel>(F, Name, Parent);
  p->SetBevelOuter(Bevel);
  p->SetBorderWidth(Border);
  if (Align == alLeft) p->SetWidth(Size);
  if (Align == alTop) p->SetHeight(Size);
  p->SetAlign(Align);
  return p;
}

// The label keeps its own size and is only moved.
TLabel* CreateLabel(TMainForm& F, const char* Name, TWinControl* Parent, const std::string& Caption, int Left,
                    int Top) {
  auto* l = Create<TLabel>(F, Name, Parent);
  l->SetBounds(Left, Top, l->Width(), l->Height());
  l->SetCaption(Caption);
  return l;
}

// A fixed-height note across the parent's width. AutoSize is off so the wrapped text keeps the
// given height.
TLabel* CreateTopNote(TMainForm& F, const char* Name, TWinControl* Parent, const std::string& Caption, int Top,
                      int Height) {
  auto* l = Create<TLabel>(F, Name, Parent);
  l->SetAutoSize(false);
  l->SetWordWrap(true);
  l->SetBounds(0, Top, Parent->ClientWidth(), Height);
  l->SetAlign(alTop);
  l->SetCaption(Caption);
  return l;
}

// The panel takes the parent's width less its border on both sides. For example, a holder with
// border 10 on a page 700 wide gives 680. Comment and Value are set only when not null,
// DefaultValue only when not empty.
void CreateConfigPanel(TMainForm& F, const TPanelLayout& Row, TWinControl* Parent) {
  auto* p = Create<TConfigPanel>(F, Row.Name, Parent);
  p->SetBevelOuter(bvNone);
  p->SetBounds(0, Row.Top, Parent->ClientWidth() - 2 * Parent->BorderWidth(), Row.Height);
  p->SetAlign(alTop);
  p->SetTitle(Row.Title);
  if (Row.Comment) p->SetComment(Row.Comment);
  p->SetLeftEdit(Row.LeftEdit);
  p->SetWidthEdit(Row.WidthEdit);
  p->SetStyle(Row.Style);
  p->SetProp(Row.Prop);
  if (Row.Value) p->SetValue(Row.Value);
  if (*Row.DefaultValue) p->SetDefaultValue(Row.DefaultValue);
  p->Values().AddStrings(Row.Values);
  p->GetItems().AddStrings(Row.Items);
  // The handler name must be one that HandlerByName knows.
  if (Row.OnValueChange) p->OnValueChange = Bind(F, Row.OnValueChange);
}

// Declared here because the Panel20 maker below calls it for its own children.
void CreatePageControl(TMainForm& F, const std::string& Name, TWinControl* Parent);

using TPageControlMaker = void (*)(TMainForm& F, TWinControl* Parent);

// The controls of the setting pages that are not setting panels, by name.
const std::map<std::string, TPageControlMaker>& PageControlMakers() {
  // Built once, on the first call. Makers that store a control in a field of the window do it
  // here, because no later lookup fills those fields.
  static const std::map<std::string, TPageControlMaker> makers = {
      {"Label28",
       [](TMainForm& F, TWinControl* P) {
         CreateLabel(F, "Label28", P, "Für welchen Raspberry Pi gilt diese Konfiguration?", 30, 30);
       }},
      {"Label29",
       [](TMainForm& F, TWinControl* P) {
         // The caption is set first and the bounds again afterwards, so the wrapped text gets 700
         // by 80 instead of the label's own size.
         auto* l = CreateLabel(F, "Label29", P,
                               "Manche Einstellungen gelten nur für bestimme Versionen des Raspberry Pi.  Mit dieser "
                               "Einstellung werden ungültige Konfigurationen vermieden. \r\nDer Wert wird als "
                               "Bemerkung in der config.txt gespeichert.",
                               30, 290);
         l->SetWordWrap(true);
         l->SetBounds(30, 290, 700, 80);
         l->SetAnchors(akLeft | akTop | akRight);  // a narrow page breaks it within sight, in more lines
       }},
      {"RadioGroupPi",
       [](TMainForm& F, TWinControl* P) {
         auto* r = Create<TRadioGroup>(F, "RadioGroupPi", P);
         r->SetBounds(30, 60, 320, 210);
         r->Items().AddStrings({"Raspberry Pi 1", "Raspberry Pi 2", "Raspberry Pi B+", "Raspberry Pi 3B",
                                "Raspberry Pi Zero", "Anderer Pi"});
         // The second entry, "Raspberry Pi 2", is selected at first.
         r->SetItemIndex(1);
       }},
      {"Label10",
       [](TMainForm& F, TWinControl* P) {
         F.Label10 = CreateTopNote(F, "Label10", P, "Diese Einstellungen gelten ab dem Raspberry Pi B+", 1000, 30);
       }},
      {"Label34",
       [](TMainForm& F, TWinControl* P) {
         F.Label34 = CreateTopNote(F, "Label34", P, "Diese Einstellungen gelten ab dem Raspberry Pi 3B", 1000, 30);
       }},
      {"Label12",
       [](TMainForm& F, TWinControl* P) {
         F.Label12 = CreateTopNote(F, "Label12", P,
                                   "Wird die Raspberry Kamera verwendet, sollte start_x eingestellt werden und der GPU "
                                   "Memory mindestens 128 MB betragen.",
                                   0, 50);
       }},
      {"Label89", [](TMainForm& F, TWinControl* P) { CreateLabel(F, "Label89", P, "HDMI Timings", 0, 70); }},
      {"MemoHdmiTimings",
       [](TMainForm& F, TWinControl* P) {
         auto* m = Create<TMemo>(F, "MemoHdmiTimings", P);
         m->SetBounds(120, 70, P->ClientWidth() - 140, 300);
         m->SetAnchors(akLeft | akTop | akRight);
         TFont font;
         font.Name = "Courier New";
         font.Height = 17;
         m->SetFont(font);
         F.MemoHdmiTimings = m;
       }},
      {"Label1",
       [](TMainForm& F, TWinControl* P) {
         CreateTopNote(F, "Label1", P,
                       "Diese Einstellungen sind nur möglich, wenn der HDMI Mode auf HDMI_timings (87) und die HDMI "
                       "Gruppe auf DMT (2) gesetzt wurde.",
                       0, 50);
       }},
      {"Panel20",
       [](TMainForm& F, TWinControl* P) {
         // Its four children are placed while aligning is held off and are aligned together once
         // EnableAlign runs.
         TPanel* p = CreatePlainPanel(F, "Panel20", P, alTop, 280, 20);
         p->SetTop(680);
         p->SetGrowsWithText(true);  // the sum below the two delays moves down as they grow
         p->DisableAlign();
         // Label14 must come before LabelBootDelay, whose maker reads F.Label14.
         for (const char* child : {"Label14", "LabelBootDelay", "cpBootDelayMs", "cpBootDelay"})
           CreatePageControl(F, child, p);
         p->EnableAlign();
       }},
      {"Label14",
       [](TMainForm& F, TWinControl* P) {
         // Anchored to the bottom so it keeps its distance from the panel's lower edge as the
         // panel grows.
         F.Label14 = CreateLabel(F, "Label14", P, "Verzögerung = (1000 x boot_delay) + boot_delay_ms =", 20, 240);
         F.Label14->SetAnchors(akLeft | akBottom);
       }},
      {"LabelBootDelay",
       [](TMainForm& F, TWinControl* P) {
         F.LabelBootDelay = CreateLabel(F, "LabelBootDelay", P, "0 ms", 530, 240);
         F.LabelBootDelay->SetFollows(F.Label14);  // the total stays in sight on a narrow page
       }},
  };
  return makers;
}

// A control of a setting page: one of the table above or a setting panel of the catalogue.
void CreatePageControl(TMainForm& F, const std::string& Name, TWinControl* Parent) {
  const auto& makers = PageControlMakers();
  if (auto it = makers.find(Name); it != makers.end()) return it->second(F, Parent);
  for (const TPanelLayout& row : PanelCatalogue())
    if (row.Name == Name) return CreateConfigPanel(F, row, Parent);
  // A page listing a name that neither source knows stops the build.
  throw Exception("Layout names an unknown control " + Name);
}

// Builds the tool strip: three groups, each followed by a thin lowered separator, then fills them
// with the buttons of kButtons.
void BuildToolPanel(TMainForm& F) {
  // Height 112 matches the top of PageControl1 in BuildMainForm.
  TPanel* tools = CreatePlainPanel(F, "Panel1", &F, alTop, 112, 3);
  tools->SetColor(clMenu);
  tools->DisableAlign();
  struct TGroup { const char* Name; int Width; const char* Label; const char* Caption; const char* Separator; };
  const TGroup groups[] = {{"Panel19", 410, "Label2", "Datei", "Panel31"},
                           {"Panel30", 111, "Label4", "Einstellungen", "Panel32"},
                           {"Panel29", 262, "Label3", "Hilfe und Info", "Panel33"}};
  int left = 0;
  for (const TGroup& g : groups) {
    TPanel* group = CreatePlainPanel(F, g.Name, tools, alLeft, g.Width);
    // Left grows by one per panel, from 0 to 5, so the left-aligned panels keep the order group,
    // separator, group.
    group->SetLeft(left++);
    TLabel* label = Create<TLabel>(F, g.Label, group);
    label->SetAutoSize(false);
    label->SetAlignment(taCenter);
    TFont font;
    font.Height = 14;
    font.Color = clGrayText;
    label->SetFont(font);
    label->SetHeight(19);
    label->SetAlign(alBottom);
    label->SetShowAccelChar(true);  // its text is also a menu caption
    label->SetCaption(g.Caption);
    TPanel* sep = CreatePlainPanel(F, g.Separator, tools, alLeft, 2, 0, bvLowered);
    sep->SetLeft(left++);
  }
  tools->EnableAlign();
  // The group labels are created in the loop and only fetched into their fields here, by name.
  F.Label2 = Named<TLabel>(F, "Label2");
  F.Label3 = Named<TLabel>(F, "Label3");
  F.Label4 = Named<TLabel>(F, "Label4");

  // Each button looks up its group panel and its action, so CreateActions must run before this.
  for (const TButtonLayout& b : kButtons) {
    auto* button = Create<TSpeedButton>(F, b.Name, Named<TPanel>(F, b.Group));
    button->SetBounds(b.Left, b.Top, b.Width, b.Height);
    button->SetAction(Named<TAction>(F, b.Action));
    if (b.Caption) button->SetCaption(b.Caption);
    if (b.Glyph) {
      // A small picture beside the caption, with a 2-pixel margin.
      button->SetGlyph(b.Glyph, 24, 24);
      button->SetMargin(2);
    } else {
      button->SetLayout(blGlyphTop);
      TFont small;
      small.Height = 13;  // the large buttons are narrow
      button->SetFont(small);
    }
    button->SetGroupIndex(b.GroupIndex);
    button->SetShowHint(b.ShowHint);
    button->SetVisible(b.Visible);
  }
}

// Must run before CreateActions, CreateMainMenu and BuildTreePanel, which find these lists by
// name.
void CreateImageLists(TMainForm& F) {
  auto* icons = Create<TImageList>(F, "ImageListIcon");
  icons->SetWidth(48);
  icons->SetHeight(48);
  for (const char* p : kIconPictures) icons->Add(p);
  auto* menuPictures = Create<TImageList>(F, "ImageListMenue");
  menuPictures->SetWidth(24);
  menuPictures->SetHeight(24);
  for (const char* p : kMenuPictures) menuPictures->Add(p);
  auto* treePictures = Create<TImageList>(F, "ImageList1");
  // The tree's list keeps the default picture size.
  treePictures->Add("gtk-directory");
}

// Each action goes into ActionList1 and gets its handler by name, so a row without a matching
// handler throws here.
void CreateActions(TMainForm& F) {
  auto* actions = Create<TActionList>(F, "ActionList1");
  actions->SetImages(Named<TImageList>(F, "ImageListIcon"));
  for (const TActionLayout& a : kActions) {
    auto* action = Create<TAction>(F, a.Name);
    action->SetActionList(actions);
    action->SetCaption(a.Caption);
    action->SetImageIndex(a.ImageIndex);
    if (*a.ShortCut) action->SetShortCut(a.ShortCut);
    if (*a.Hint) action->SetHint(a.Hint);
    action->SetGroupIndex(a.GroupIndex);
    action->SetChecked(a.Checked);
    action->OnExecute = Bind(F, std::string(a.Name) + "Execute");
  }
  // Every action exists by now, so each lookup finds its component.
  for (const auto& [name, member] : kNamedActions) F.*member = Named<TAction>(F, name);
}

// Top-level rows go into the menu bar and the others into the parent item named in the row.
void CreateMainMenu(TMainForm& F) {
  auto* menu = Create<TMainMenu>(F, "MainMenu1");
  menu->SetImages(Named<TImageList>(F, "ImageListMenue"));
  for (const TMenuLayout& m : kMenus) {
    auto* item = Create<TMenuItem>(F, m.Name);
    if (m.Caption) item->SetCaption(m.Caption);
    if (m.Action) item->SetAction(Named<TAction>(F, m.Action));
    if (m.Bitmap) item->SetBitmap(m.Bitmap);
    (m.Parent ? Named<TMenuItem>(F, m.Parent) : menu->Items())->Add(item);
  }
  // Only the three top-level menus are kept in fields.
  F.MenuItem1 = Named<TMenuItem>(F, "MenuItem1");
  F.MenuItem4 = Named<TMenuItem>(F, "MenuItem4");
  F.MenuItem13 = Named<TMenuItem>(F, "MenuItem13");
}

// The tree panel on the left with the layout's tree, and the splitter beside it.
void BuildTreePanel(TMainForm& F) {
  // Width 266 matches the splitter's left and the page area's left edge in BuildMainForm.
  TPanel* treePanel = CreatePlainPanel(F, "Panel2", &F, alLeft, 266);
  treePanel->SetLeft(0);
  F.TreeView1 = Create<TTreeView>(F, "TreeView1", treePanel);
  F.TreeView1->SetImages(Named<TImageList>(F, "ImageList1"));
  F.TreeView1->SetAlign(alClient);
  // The nodes in kLayoutTree's order. A row's parent index must point to an earlier row: "Kamera"
  // at 4 hangs under 3, "Hardware", which hangs under 1, "Einstellungen".
  std::vector<TTreeNode*> layoutNodes;
  for (const auto& [text, parent] : kLayoutTree)
    layoutNodes.push_back(parent < 0 ? F.TreeView1->Items().Add(nullptr, text)
                                     : F.TreeView1->Items().AddChild(layoutNodes[parent], text));
  // Opens "Einstellungen", "Hardware" and "Video".
  for (int expanded : {1, 3, 8}) layoutNodes[expanded]->SetExpanded(true);
  F.TreeView1->OnChange = [&F](TObject* Sender, TTreeNode* Node) { F.TreeView1Change(Sender, Node); };

  auto* splitter = Create<TSplitter>(F, "Splitter2", &F);
  // 8 pixels wide, which is the 8 added to the page area's left edge.
  splitter->SetBounds(266, 0, 8, 100);
  splitter->SetAlign(alLeft);
}

// The two pages before the setting pages: the empty page and the text editor's.
void BuildFirstPages(TMainForm& F) {
  // PageControl1 must exist already. These two pages are added before BuildSettingPages runs, so
  // they come before the setting pages.
  F.TabSheetEmpty = Create<TTabSheet>(F, "TabSheetEmpty");
  F.TabSheetEmpty->SetPageControl(F.PageControl1);
  F.TabSheetEmpty->SetCaption("leer");
  F.Label30 = Create<TLabel>(F, "Label30", F.TabSheetEmpty);
  F.Label30->SetAutoSize(false);
  F.Label30->SetWordWrap(true);
  F.Label30->SetAlignment(taCenter);
  F.Label30->SetBounds(30, 50, 820, 118);
  F.Label30->SetAnchors(akLeft | akTop | akRight);
  F.Label30->SetCaption("Auf dieser Seite gibt es keine Einstellungen. Schauen Sie eine Ebene tiefer.");

  F.TabSheetEditor = Create<TTabSheet>(F, "TabSheetEditor");
  F.TabSheetEditor->SetPageControl(F.PageControl1);
  F.TabSheetEditor->SetCaption("Editor");
  F.SynEdit1 = Create<TSynEdit>(F, "SynEdit1", F.TabSheetEditor);
  F.SynEdit1->SetBorderStyle(bsNone);
  F.SynEdit1->SetAlign(alClient);
  // Fills the editor with the sample text, line by line.
  for (const char* line : kSampleText) F.SynEdit1->Lines().Add(line);
}

// Creates each setting page in SettingPages order. A page with a holder gets an alClient panel
// with border 10, and the page's controls are built inside it while aligning is held off.
void BuildSettingPages(TMainForm& F) {
  for (const TPageLayout& page : SettingPages()) {
    auto* sheet = Create<TTabSheet>(F, page.Name);
    sheet->SetPageControl(F.PageControl1);
    sheet->SetCaption(page.Caption);
    sheet->SetTag(page.Tag);
    TWinControl* holder = sheet;
    if (page.Holder) {
      holder = CreatePlainPanel(F, page.Holder, sheet, alClient, 0, 10);
      holder->DisableAlign();
    }
    for (const char* child : page.Children) CreatePageControl(F, child, holder);
    if (page.Holder) holder->EnableAlign();
  }
  // Done after all pages, because cpBootDelay and cpBootDelayMs are only created inside Panel20 on
  // the Boot page.
  for (const auto& [name, member] : kNamedPanels) F.*member = Named<TConfigPanel>(F, name);
}

void CreateFileDialogs(TMainForm& F) {
  F.OpenDialog1 = Create<TOpenDialog>(F, "OpenDialog1");
  F.SaveDialog1 = Create<TSaveDialog>(F, "SaveDialog1");
  // Both dialogs get the same settings: ".txt", "config.txt" and a filter for that name or any
  // file.
  for (TFileDialog* d : {static_cast<TFileDialog*>(F.OpenDialog1), static_cast<TFileDialog*>(F.SaveDialog1)}) {
    d->SetDefaultExt(".txt");
    d->SetFileName("config.txt");
    d->SetFilter("(nur config.txt files)|config.txt|Alle Dateien (*.*)|*.*");
  }
}

// Builds the whole window. The order is fixed by the name lookups: image lists, then actions, then
// menu, then the regions, and last the pages that fill PageControl1.
void BuildMainForm(TForm& Form) {
  auto& F = static_cast<TMainForm&>(Form);
  F.DisableAlign();
  F.SetCaption("Vandrel");
  F.SetBounds(430, 58, 1164, 885);
  F.SetClientSize(1164, 885);

  CreateImageLists(F);
  CreateActions(F);
  CreateMainMenu(F);

  // The regions in the order in which they take their edge: status bar, tool panel, tree, pages.
  auto* status = Create<TStatusBar>(F, "StatusBar1", &F);
  status->SetHeight(23);
  status->SetAlign(alBottom);
  BuildToolPanel(F);
  // The speed buttons now exist, since BuildToolPanel created them.
  for (const auto& [name, member] : kNamedButtons) F.*member = Named<TSpeedButton>(F, name);
  BuildTreePanel(F);
  F.PageControl1 = Create<TPageControl>(F, "PageControl1", &F);
  // The place alignment will give it, already while the pages are built (aligning waits until the
  // whole layout stands): controls anchored to a page's right edge keep their margin from it.
  F.PageControl1->SetBounds(266 + 8, 112, 1164 - 266 - 8, 885 - 112 - 23);
  F.PageControl1->SetAlign(alClient);
  F.EnableAlign();

  BuildFirstPages(F);
  BuildSettingPages(F);
  CreateFileDialogs(F);

  // The form's own startup and close checks are connected last, once every field they may use is
  // set.
  F.OnCreate = [&F](TObject* Sender) { F.FormCreate(Sender); };
  F.OnCloseQuery = [&F](TObject* Sender, bool& CanClose) { F.FormCloseQuery(Sender, CanClose); };
}

// Registers the builder under "TMainForm" during static initialization of this file, as the about
// box does.
const bool kRegistered = (TApplication::RegisterFormLayout("TMainForm", BuildMainForm), true);
}  // namespace
