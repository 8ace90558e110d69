#pragma once
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "TApplication.h"
#include "TStrings.h"
#include "TSynEdit.h"
#include "confed.h"
#include "dialogs.h"
#include "language.h"
#include "main.h"
#include "tempfolder.h"

// A main window created as the program creates it, with the language file beside the test program;
// a switch of the language goes to the test's own copy of it.
class MainFormTest : public ::testing::Test {
protected:
  void SetUp() override {
    delete Application;
    Application = new TApplication;
    Application->SetTitle("Vandrel");
    ConfigSetup = new TConfigSetup;
    Translator = new TTranslate;
    RequireDerivedFormResource = true;
    Application->CreateForm(MainForm);
    F = MainForm;
    Translator->SetFilename(FLanguage.CopyLanguageFiles());
    PumpEvents(30);
  }
  void TearDown() override {
    delete Application;  // frees the windows
    Application = new TApplication;
    MainForm = nullptr;
    delete Translator;
    Translator = nullptr;
    delete ConfigSetup;
    ConfigSetup = nullptr;
  }

public:
  void SetText(const std::vector<std::string>& Lines) {
    F->SynEdit1->Lines().Clear();
    for (const auto& l : Lines) F->SynEdit1->Lines().Add(l);
  }
  std::vector<std::string> Text() const { return F->SynEdit1->Lines().ToVector(); }
  TConfigPanel* Panel(const std::string& Name) const {
    auto* p = dynamic_cast<TConfigPanel*>(F->FindComponent(Name));
    EXPECT_NE(p, nullptr) << Name;
    return p;
  }
  TConfigPanel* PanelOf(const std::string& Prop) const {
    for (TConfigPanel* p : F->ConfigPanels())
      if (p->Prop() == Prop) return p;
    ADD_FAILURE() << "no panel for " << Prop;
    return nullptr;
  }
  // Reads the text into the panels, lets the test change them, and writes them back.
  std::vector<std::string> ReadThenWrite(const std::vector<std::string>& Lines,
                                         const std::function<void()>& Change = {}) {
    SetText(Lines);
    F->ReadPanelsFromText();
    if (Change) Change();
    F->WritePanelsToText();
    return Text();
  }

  TMainForm* F = nullptr;

private:
  TempFolder FLanguage{"vandrel-language"};
};
