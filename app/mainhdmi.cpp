// The HDMI mode list follows the group; the boot delay panels follow bootcode_delay.
#include "TLabel.h"
#include "TMemo.h"
#include "confed.h"
#include "hdmimodes.h"
#include "main.h"

namespace {
// Whether the mode panel already lists exactly the modes of the group (an empty entry first).
bool ListsModes(TConfigPanel* Panel, const std::vector<THdmiMode>* Modes) {
  const TStringList& values = Panel->Values();
  TStrings& items = Panel->GetItems();
  size_t count = Modes ? Modes->size() + 1 : 0;
  if (static_cast<size_t>(values.Count()) != count || static_cast<size_t>(items.Count()) != count) return false;
  for (size_t i = 1; i < count; ++i) {
    const THdmiMode& m = (*Modes)[i - 1];
    if (values.Get(static_cast<int>(i)) != m.Value || items.Get(static_cast<int>(i)) != m.Text) return false;
  }
  return count == 0 || (values.Get(0).empty() && items.Get(0).empty());
}
}  // namespace

void TMainForm::cpHdmiGroupValueChange(TObject*) {
  const std::vector<THdmiMode>* modes = nullptr;
  if (cpHdmiGroup->Value() == "1")
    modes = &CeaModes();
  else if (cpHdmiGroup->Value() == "2")
    modes = &DmtModes();
  // A group line that repeats the group leaves the list as it is instead of refilling it.
  if (!ListsModes(cpHdmiMode, modes)) {
    cpHdmiMode->ClearItems();
    if (modes) {
      cpHdmiMode->AddItem("", "");
      for (const THdmiMode& m : *modes) cpHdmiMode->AddItem(m.Value, m.Text);
    }
  }
  if (modes) cpHdmiMode->SetEnabled(true);
}

void TMainForm::cpHdmiModeValueChange(TObject*) { MemoHdmiTimings->SetEnabled(cpHdmiMode->Value() == "87"); }

void TMainForm::cpBootcodeDelayValueChange(TObject*) {
  cpBootDelay->SetEnabled(cpBootcodeDelay->Value() == "0x200");
  cpBootDelayMs->SetEnabled(cpBootDelay->Enabled());
  UpdateBootDelay();
}

void TMainForm::cpBootDelayValueChange(TObject*) { UpdateBootDelay(); }

void TMainForm::cpBootDelayMsValueChange(TObject*) { UpdateBootDelay(); }

void TMainForm::UpdateBootDelay() {
  // The sum wraps like the board's 32-bit arithmetic.
  std::uint32_t total = static_cast<std::uint32_t>(ValInt(cpBootDelay->Value())) * 1000u +
                        static_cast<std::uint32_t>(ValInt(cpBootDelayMs->Value()));
  LabelBootDelay->SetCaption(std::to_string(static_cast<std::int32_t>(total)) + " ms");
}
