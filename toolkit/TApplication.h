#pragma once
#include <exception>
#include <functional>
#include <string>
#include <vector>
#include "TComponent.h"

class TForm;
namespace Glib { class MainLoop; }

// When true, creating a form of a class derived from TForm fails unless a layout is registered for it.
extern bool RequireDerivedFormResource;

// The application object: title, the forms it owns, the main form and the event loop.
class TApplication : public TComponent {
public:
  using TFormLayout = std::function<void(TForm&)>;
  using TExceptionEvent = std::function<void(TObject* Sender, const std::exception& E)>;

  TApplication();
  ~TApplication() override;

  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& Value) { FTitle = Value; }
  // True once the main window has first been on screen.
  bool MainFormShown() const { return FMainFormShown; }
  void NoteMainFormShown() { FMainFormShown = true; }

  // Starts GTK, under the application's title, unless it runs already; the first form keeps the
  // command line as given.
  void Initialize();
  void Initialize(int& Argc, char**& Argv);
  // The command-line arguments as the process got them (ParamStr(0) is the program).
  int ParamCount() const { return FParams.empty() ? 0 : static_cast<int>(FParams.size()) - 1; }
  std::string ParamStr(int Index) const;

  // Creates a form owned by the application, builds it from the layout registered for its class,
  // then runs its OnCreate. The first form created becomes the main form. Ref is set before the
  // layout runs, so the creation handler can already use it.
  template <class T> void CreateForm(T*& Ref) {
    T* form = new T(this);
    Ref = form;
    try {
      BuildForm(form);
    } catch (...) {
      Ref = nullptr;
      delete form;
      throw;
    }
    FormCreated(form);
  }
  TForm* MainForm() const { return FMainForm; }

  // Shows the main form and runs the event loop until the main form has closed.
  void Run();
  // Ends the event loop (at once, or as soon as Run starts).
  void Terminate();
  bool Terminated() const { return FTerminated; }
  // Handles the events that are waiting, then returns.
  void ProcessMessages();

  // A layout builds a form of the named class: it creates the components and wires the handlers.
  static void RegisterFormLayout(const std::string& ClassName, TFormLayout Build);
  static bool HasFormLayout(const std::string& ClassName);

  // The default error report: an error dialog with the error's text; the program goes on,
  // unless the user chooses to end it, which closes the main form as its close box does (so its
  // close query may keep it open). OnException, when set, replaces the dialog.
  void HandleException(const std::exception& E);
  TExceptionEvent OnException;

  // Runs an event handler so that an exception leaving it goes to the error report of the global
  // Application instead of ending the program. Every toolkit control calls its handlers through
  // this. Returns false when the handler raised.
  static bool Dispatch(const std::function<void()>& Handler);

private:
  friend class TForm;
  void BuildForm(TForm* Form);
  void FormCreated(TForm* Form);
  void FormDestroyed(TForm* Form);
  void MainFormClosed();

  std::string FTitle;
  bool FMainFormShown = false;
  bool FTerminated = false;
  bool FEnding = false;  // the error report's end is closing the main form
  TForm* FMainForm = nullptr;
  std::vector<std::string> FParams;
  Glib::MainLoop* FLoop = nullptr;
};

extern TApplication* Application;
