// The HDMI mode list follows the group; the boot delay panels follow bootcode_delay.
#include "TLabel.h"
#include "TMemo.h"
#include "confed.h"
#include "hdmimodes.h"
#include "main.h"

void TMainForm::cpHdmiGroupValueChange(TObject*) {
  cpHdmiMode->ClearItems();
  const std::vector<THdmiMode>* modes = nullptr;
  if (cpHdmiGroup->Value() == "1")
    modes = &CeaModes();
  else if (cpHdmiGroup->Value() == "2")
    modes = &DmtModes();
  if (!modes) return;
  cpHdmiMode->SetEnabled(true);
  cpHdmiMode->AddItem("", "");
  for (const THdmiMode& m : *modes) cpHdmiMode->AddItem(m.Value, m.Text);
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
