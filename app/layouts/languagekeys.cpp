/*
 * Holds two translation tables. The first lists the texts a language applies, each with its group,
 * key, target component and target property; the second is the navigation tree as key and
 * parent-index pairs. Both are built once as function-local statics and returned by reference. A
 * key can feed several components, such as "Hilfe" for a menu item, an action and a tool button,
 * so keys are not unique in the list.
 */
#include "languagekeys.h"

// The two kgSettingsTexts entries name no component. Each file dialog gets two entries on the same
// component, a title and a filter, and both dialogs take their filter from the one
// "OpenDialogFilter" key.
const std::vector<TLanguageKey>& LanguageKeys() {
  static const std::vector<TLanguageKey> keys = {
      {kgMenus, "Datei", "MenuItem1", ktCaption},
      {kgMenus, "NeueDatei", "ActionNewConfig", ktCaption},
      {kgMenus, "DateiOeffnen", "ActionOpenConfig", ktCaption},
      {kgMenus, "BootConfigOeffnen", "ActionOpenBootConfig", ktCaption},
      {kgMenus, "DateiSpeichern", "ActionSaveConfig", ktCaption},
      {kgMenus, "DateiSpeichernUnter", "ActionSaveConfigAs", ktCaption},
      {kgMenus, "Beenden", "ActionClose", ktCaption},
      {kgMenus, "Hilfe", "MenuItem4", ktCaption},
      {kgMenus, "Hilfe", "ActionHelp", ktCaption},
      {kgMenus, "Info", "ActionAbout", ktCaption},
      {kgMenus, "BoardWebsite", "ActionRasperryWeb", ktCaption},
      {kgMenus, "KestrowWebsite", "ActionKestrow", ktCaption},
      {kgMenus, "Sprache", "MenuItem13", ktCaption},
      {kgMenus, "DateiOeffnen", "OpenDialog1", ktTitle},
      {kgMenus, "OpenDialogFilter", "OpenDialog1", ktFilter},
      {kgMenus, "DateiSpeichernUnter", "SaveDialog1", ktTitle},
      {kgMenus, "OpenDialogFilter", "SaveDialog1", ktFilter},
      {kgEmptyPage, "Msg-Keine Einstellungen", "Label30", ktCaption},
      {kgSettingsTexts, "Msg-Kein Eintrag in config.txt", nullptr, ktNoEntryText},
      {kgSettingsTexts, "Standard", nullptr, ktDefaultText},
      {kgDtparamPanels, "dtparam-i2c", "cpDtparamI2CARM", ktTitle},
      {kgDtparamPanels, "dtparam-i2c comment", "cpDtparamI2CARM", ktComment},
      {kgDtparamPanels, "dtparam-i2s", "cpDtparamI2S", ktTitle},
      {kgDtparamPanels, "dtparam-i2s comment", "cpDtparamI2S", ktComment},
      {kgDtparamPanels, "dtparam-spi", "cpDtparamSPI", ktTitle},
      {kgDtparamPanels, "dtparam-spi comment", "cpDtparamSPI", ktComment},
      {kgDtparamPanels, "dtparam-audio", "cpDtparamAudio", ktTitle},
      {kgDtparamPanels, "dtparam-audio comment", "cpDtparamAudio", ktComment},
      {kgLabels, "Txt-Verzögerung", "Label14", ktCaption},
      {kgLabels, "Msg-start_x mit Kamera", "Label12", ktCaption},
      {kgLabels, "Msg_Einstellung ab B+", "Label10", ktCaption},
      {kgLabels, "Msg_Einstellung ab 3B", "Label34", ktCaption},
      {kgLabels, "Datei", "Label2", ktCaption},
      {kgLabels, "Einstellungen", "Label4", ktCaption},
      {kgLabels, "Hilfe und Info", "Label3", ktCaption},
      {kgToolButtons, "Neu", "SpeedButton1", ktCaption},
      {kgToolButtons, "Öffnen", "SpeedButton2", ktCaption},
      {kgToolButtons, "Speichern", "SpeedButton3", ktCaption},
      {kgToolButtons, "Hilfe", "SpeedButton4", ktCaption},
      {kgToolButtons, "BoardWebsite", "SpeedButton5", ktCaption},
  };
  return keys;
}

// Matches the key at index 2 of TreeKeys, the "Boot" node under "Einstellungen".
const char* const StartTreeKey = "Boot";

// Parent is an index into this same vector and is always lower than the child's own index, so a
// front-to-back walk meets every parent before its children. For example, "Kamera" (4) hangs under
// "Hardware" (3), and "HDMI Weitere" (11) hangs under "HDMI" (10). Only "Editor" and
// "Einstellungen" are roots.
const std::vector<TTreeKey>& TreeKeys() {
  static const std::vector<TTreeKey> keys = {
      {"Editor", -1},       {"Einstellungen", -1}, {"Boot", 1},          {"Hardware", 1},     {"Kamera", 3},
      {"Speicher", 1},      {"USB", 1},            {"Audio", 1},         {"Video", 1},        {"SDTV", 8},
      {"HDMI", 8},          {"HDMI Weitere", 10},  {"HDMI Display", 10}, {"Codecs", 1},       {"Overclocking", 1},
      {"Overvoltage", 14},  {"Warnungen", 1},      {"Verschiedene", 1},
  };
  return keys;
}
