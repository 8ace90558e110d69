#include "TApplication.h"
#include <fontconfig/fontconfig.h>
#include <gtkmm.h>
#include <iostream>
#include <map>
#include <thread>
#include <typeinfo>
#include "Dialogs.h"
#include "TApplicationIcon.h"
#include "TForm.h"

bool RequireDerivedFormResource = false;
TApplication* Application = nullptr;

namespace {
std::map<std::string, TApplication::TFormLayout>& Layouts() {
  static std::map<std::string, TApplication::TFormLayout> layouts;
  return layouts;
}

void Report(const std::exception& E) {
  if (Application)
    Application->HandleException(E);
  else
    std::cerr << E.what() << std::endl;
}

// Exceptions that leave a GTK signal handler not run through Dispatch end up here.
void ReportCurrentException() {
  try {
    throw;
  } catch (const std::exception& e) {
    Report(e);
  } catch (const Glib::Exception& e) {
    Report(Exception(e.what()));
  } catch (...) {
    Report(Exception("Unknown error"));
  }
}
}  // namespace

TApplication::TApplication() : TComponent(nullptr) {
  static bool handlerAdded = false;
  if (!handlerAdded) {
    Glib::add_exception_handler(sigc::ptr_fun(&ReportCurrentException));
    handlerAdded = true;
  }
}

TApplication::~TApplication() = default;

void TApplication::Initialize() {
  int argc = 0;
  char** argv = nullptr;
  Initialize(argc, argv);
}

void TApplication::Initialize(int& Argc, char**& Argv) {
  if (FParams.empty())
    for (int i = 0; i < Argc; ++i) FParams.emplace_back(Argv[i] ? Argv[i] : "");
  if (!Gtk::Main::instance()) {
    // Fontconfig reads its configuration and caches while GTK starts, instead of at the first
    // text measured; it is safe to start from any thread.
    std::thread fonts([] { FcInit(); });
    // GTK stays up until the process ends, past the destruction of the forms.
    try {
      new Gtk::Main(Argc, Argv);
    } catch (...) {
      fonts.join();
      throw;
    }
    fonts.join();
    // GLib takes the application name once in a process: from the application that starts GTK.
    if (!FTitle.empty()) Glib::set_application_name(FTitle);
  }
  Gtk::Window::set_default_icon(TApplicationIcon::Pixbuf());
}

std::string TApplication::ParamStr(int Index) const {
  if (Index < 0 || Index >= static_cast<int>(FParams.size())) return "";
  return FParams[static_cast<size_t>(Index)];
}

void TApplication::RegisterFormLayout(const std::string& ClassName, TFormLayout Build) {
  Layouts()[ClassName] = std::move(Build);
}

bool TApplication::HasFormLayout(const std::string& ClassName) { return Layouts().count(ClassName) > 0; }

void TApplication::BuildForm(TForm* Form) {
  std::string name = Form->ClassName();
  auto it = Layouts().find(name);
  if (it == Layouts().end()) {
    if (RequireDerivedFormResource && typeid(*Form) != typeid(TForm))
      throw Exception("Form resource " + name + " not found");
    return;
  }
  Form->DisableAlign();
  try {
    it->second(*Form);
  } catch (...) {
    Form->EnableAlign();
    throw;
  }
  Form->EnableAlign();
}

void TApplication::FormCreated(TForm* Form) {
  Dispatch([Form] {
    if (Form->OnCreate) Form->OnCreate(Form);
  });
  if (!FMainForm) {
    FMainForm = Form;
    Form->GtkWindow()->signal_map().connect([this] { NoteMainFormShown(); });
  }
}

void TApplication::FormDestroyed(TForm* Form) {
  if (FMainForm == Form) FMainForm = nullptr;
}

void TApplication::MainFormClosed() { Terminate(); }

void TApplication::Run() {
  if (!FMainForm || FTerminated) return;
  FMainForm->Show();
  if (FTerminated) return;
  Glib::RefPtr<Glib::MainLoop> loop = Glib::MainLoop::create();
  FLoop = loop.operator->();
  loop->run();
  FLoop = nullptr;
}

void TApplication::Terminate() {
  FTerminated = true;
  if (FLoop) FLoop->quit();
}

void TApplication::ProcessMessages() {
  while (Gtk::Main::events_pending()) Gtk::Main::iteration(false);
}

void TApplication::HandleException(const std::exception& E) {
  if (OnException) {
    OnException(this, E);
    return;
  }
  if (MessageDlg(FTitle, E.what(), mtError, mbOK | mbAbort) != mrAbort) return;
  // Ended through the main form's close, whose query guards unsaved work; where that query itself
  // fails, or there is no main form yet, the loop simply ends.
  if (FMainForm && !FEnding) {
    FEnding = true;
    FMainForm->Close();
    FEnding = false;
  } else {
    Terminate();
  }
}

bool TApplication::Dispatch(const std::function<void()>& Handler) {
  try {
    Handler();
    return true;
  } catch (...) {
    ReportCurrentException();
  }
  return false;
}
