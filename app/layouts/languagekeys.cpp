#include "languagekeys.h"

const std::vector<TLanguageKey>& LanguageKeys() {
  static const std::vector<TLanguageKey> keys = {
      {2, "Datei", "MenuItem1", ktCaption},
      {2, "NeueDatei", "ActionNewConfig", ktCaption},
      {2, "DateiOeffnen", "ActionOpenConfig", ktCaption},
      {2, "BootConfigOeffnen", "ActionOpenBootConfig", ktCaption},
      {2, "DateiSpeichern", "ActionSaveConfig", ktCaption},
      {2, "DateiSpeichernUnter", "ActionSaveConfigAs", ktCaption},
      {2, "Beenden", "ActionClose", ktCaption},
      {2, "Hilfe", "MenuItem4", ktCaption},
      {2, "Hilfe", "ActionHelp", ktCaption},
      {2, "Info", "ActionAbout", ktCaption},
      {2, "BoardWebsite", "ActionRasperryWeb", ktCaption},
      {2, "KestrowWebsite", "ActionKestrow", ktCaption},
      {2, "Sprache", "MenuItem13", ktCaption},
      {2, "DateiOeffnen", "OpenDialog1", ktTitle},
      {2, "OpenDialogFilter", "OpenDialog1", ktFilter},
      {2, "DateiSpeichernUnter", "SaveDialog1", ktTitle},
      {2, "OpenDialogFilter", "SaveDialog1", ktFilter},
      {5, "Msg-Keine Einstellungen", "Label30", ktCaption},
      {7, "Msg-Kein Eintrag in config.txt", nullptr, ktNoEntryText},
      {7, "Standard", nullptr, ktDefaultText},
      {9, "dtparam-i2c", "cpDtparamI2CARM", ktTitle},
      {9, "dtparam-i2c comment", "cpDtparamI2CARM", ktComment},
      {9, "dtparam-i2s", "cpDtparamI2S", ktTitle},
      {9, "dtparam-i2s comment", "cpDtparamI2S", ktComment},
      {9, "dtparam-spi", "cpDtparamSPI", ktTitle},
      {9, "dtparam-spi comment", "cpDtparamSPI", ktComment},
      {9, "dtparam-audio", "cpDtparamAudio", ktTitle},
      {9, "dtparam-audio comment", "cpDtparamAudio", ktComment},
      {10, "Txt-Verzögerung", "Label14", ktCaption},
      {10, "Msg-start_x mit Kamera", "Label12", ktCaption},
      {10, "Msg_Einstellung ab B+", "Label10", ktCaption},
      {10, "Msg_Einstellung ab 3B", "Label34", ktCaption},
      {10, "Datei", "Label2", ktCaption},
      {10, "Einstellungen", "Label4", ktCaption},
      {10, "Hilfe und Info", "Label3", ktCaption},
      {11, "Neu", "SpeedButton1", ktCaption},
      {11, "Öffnen", "SpeedButton2", ktCaption},
      {11, "Speichern", "SpeedButton3", ktCaption},
      {11, "Hilfe", "SpeedButton4", ktCaption},
      {11, "BoardWebsite", "SpeedButton5", ktCaption},
  };
  return keys;
}

const std::vector<TTreeKey>& TreeKeys() {
  static const std::vector<TTreeKey> keys = {
      {"Editor", -1},       {"Einstellungen", -1}, {"Boot", 1},          {"Hardware", 1},     {"Kamera", 3},
      {"Speicher", 1},      {"USB", 1},            {"Audio", 1},         {"Video", 1},        {"SDTV", 8},
      {"HDMI", 8},          {"HDMI Weitere", 10},  {"HDMI Display", 10}, {"Codecs", 1},       {"Overclocking", 1},
      {"Overvoltage", 14},  {"Warnungen", 1},      {"Verschiedene", 1},
  };
  return keys;
}
