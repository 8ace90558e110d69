/*
 * Describes, as a constant table, every setting panel the main window's layout creates: where it
 * sits, what it shows, which setting key it edits, its edit style and value lists, and an optional
 * handler name. Two helpers in the anonymous namespace turn the over-voltage constants into a list
 * of key values and a matching list of display texts. The five over-voltage combobox rows share
 * these lists. PanelCatalogue builds the table on its first call and afterwards only returns a
 * reference to it, so callers get the one shared table rather than a copy.
 */
#include "catalogue.h"

#include <string>

namespace {

// The over-voltage steps: values -16 to 8, each 0.025 V above the one before, starting at 0.800 V.
constexpr int OverVoltageLow = -16;
// Inclusive upper bound. With the low bound this gives 8 - (-16) + 1 = 25 steps, so both helpers
// return 25 strings.
constexpr int OverVoltageHigh = 8;
// Millivolts of the lowest step, v = -16. Working in whole millivolts lets the text helper format
// with integer division and remainder only.
constexpr int OverVoltageBaseMillivolts = 800;
// Step size in millivolts, so the top step, v = 8, comes to 800 + 24 * 25 = 1400 mV.
constexpr int OverVoltageStepMillivolts = 25;

// Key values for the over-voltage comboboxes, as decimal strings in ascending order.
std::vector<std::string> OverVoltageValues() {
  std::vector<std::string> values;
  // std::to_string yields "-16" for -16 and "0" for 0, so the key strings carry no plus sign and
  // no padding.
  for (int v = OverVoltageLow; v <= OverVoltageHigh; ++v) values.push_back(std::to_string(v));
  return values;
}

// "0,800 V" and so on: three decimals with a decimal comma, as the German list shows them.
std::vector<std::string> OverVoltageTexts() {
  std::vector<std::string> texts;
  // Same bounds as OverVoltageValues, which keeps the two vectors the same length, with text i
  // belonging to value i.
  for (int v = OverVoltageLow; v <= OverVoltageHigh; ++v) {
    // The offset from the low bound, not v itself, sets the number of steps. For example, v = 0
    // gives 800 + 16 * 25 = 1200 mV, and v = -16 gives 800 mV.
    const int mv = OverVoltageBaseMillivolts + (v - OverVoltageLow) * OverVoltageStepMillivolts;
    // Millivolts after the whole volts, 0 to 999. mv stays within 800 to 1400 here, so the
    // remainder is never negative.
    std::string frac = std::to_string(mv % 1000);
    // Left-pads to three digits, so 1000 mV gives "000" and 1025 mV gives "025" instead of "0" or
    // "25". frac never has more than three characters, so the pad count never underflows.
    frac.insert(0, 3 - frac.size(), '0');
    // Whole volts, comma, padded millivolts and unit. For v = 0 this is "1,200 V", the text paired
    // with the key "0" that the over-voltage rows use as default.
    texts.push_back(std::to_string(mv / 1000) + "," + frac + " V");
  }
  return texts;
}

}  // namespace

// Rows in creation order: Name, Parent, Top, Height, Title, Comment, LeftEdit, WidthEdit, Style, Prop,
// Value, DefaultValue, Values, Items, OnValueChange.
const std::vector<TPanelLayout>& PanelCatalogue() {
  // Built once on first call as a function-local static, which C++ initialises exactly once even
  // if first calls race. The five over-voltage rows each call both helpers during that one
  // initialisation. Rows fill TPanelLayout positionally, so reordering its members would reassign
  // these values wherever the types still fit. Every checkbox has two Values, every spin edit two
  // numeric strings with the smaller first, and every plain edit none. Every combobox has as many
  // Values as Items, paired by index, and cpHdmiMode's lists are both empty.
  static const std::vector<TPanelLayout> catalogue = {
      // 1
      {"cpDtparamI2CARM", "Panel3", 0, 105, "I2C Interface aktivieren",
       "Hardware-Schnittstelle I2C aktivieren oder deaktivieren",
       20, 0, cpsCheckbox, "dtparam=i2c_arm", nullptr, "", {"", "on"}, {}, nullptr},
      // 2
      {"cpDtparamI2S", "Panel3", 105, 105, "I2S Interface aktivieren",
       "Hardware-Schnittstelle I2S aktivieren oder deaktivieren",
       20, 0, cpsCheckbox, "dtparam=i2s", nullptr, "", {"", "on"}, {}, nullptr},
      // 3
      {"cpDtparamSPI", "Panel3", 210, 105, "SPI Interface aktivieren",
       "Hardware-Schnittstelle SPI aktivieren oder deaktivieren",
       20, 0, cpsCheckbox, "dtparam=spi", nullptr, "", {"", "on"}, {""}, nullptr},
      // 4
      {"cpDtparamAudio", "Panel3", 315, 105, "Audio Interface aktivieren",
       "Hardware-Schnittstelle Audio aktivieren oder deaktivieren",
       20, 0, cpsCheckbox, "dtparam=audio", nullptr, "", {"", "on"}, {""}, nullptr},
      // 5
      {"cpDisableCameraLed", "Panel4", 0, 105, "Kamera LED deaktivieren",
       "Mit dieser Option kann die LED des Kamera-Moduls bei Aufnahmen deaktiviert werden.",
       20, 100, cpsCheckbox, "disable_camera_led", nullptr, "0", {"0", "1"}, {}, nullptr},
      // 6
      {"cpDisableL2Cache", "Panel6", 0, 105, "ARM Zugriff auf L2-Cache deaktivieren",
       "Deaktiviert den ARM-Zugriff auf den L2-Cache der GPU. Benötigt entsprechenden L2-deaktivierten Kernel. ",
       20, 100, cpsCheckbox, "disable_l2cache", nullptr, "0", {"0", "1"}, {}, nullptr},
      // 7
      {"cpGPUMem", "Panel6", 105, 105, "GPU Memory (MB)", nullptr,
       200, 70, cpsSpinEdit, "gpu_mem", "64", "64", {"16", "192"}, {}, nullptr},
      // 8
      {"cpGPUMem256", "Panel6", 210, 105, "GPU Memory-256 (MB)", nullptr,
       200, 70, cpsSpinEdit, "gpu_mem_256", "64", "64", {"16", "192"}, {}, nullptr},
      // 9
      {"cpGPUMem512", "Panel6", 315, 105, "GPU Memory-512 (MB)", nullptr,
       200, 70, cpsSpinEdit, "gpu_mem_512", "64", "64", {"16", "448"}, {}, nullptr},
      // 10
      {"cpGPUMem1024", "Panel6", 420, 105, "GPU Memory-1024 (MB)", nullptr,
       200, 70, cpsSpinEdit, "gpu_mem_1024", "64", "64", {"16", "944"}, {}, nullptr},
      // 11
      {"cpMaxUsbCurrent", "Panel15", 0, 105, "USB Strom erhöhen von 600 mA auf 1200 mA",
       "Erhöht dem Strom an allen 4 USB-Porsts",
       20, 100, cpsCheckbox, "max_usb_current", nullptr, "0", {"0", "1"}, {}, nullptr},
      // 12
      {"cpUsbBootMode", "Panel15", 105, 105, "Raspberry Pi auf Booten am USB-Port umstellen",
       "Stellt den Pi so ein, dass er von USB gebootet werden kann.",
       20, 100, cpsCheckbox, "program_usb_boot_mode", nullptr, "0", {"0", "1"}, {}, nullptr},
      // 13
      {"cpDisableAudioDither", "Panel16", 0, 105, "Audio dithering deaktivieren",
       "Deaktivieren des Ditherings des PWM-Audioalgorithmus. Kann helfen, wenn Probleme mit Rauschen an der Audiobuchse auftreten.",
       20, 100, cpsCheckbox, "disable_audio_dither", nullptr, "0", {"0", "1"}, {}, nullptr},
      // 14
      {"cpSdTVMode", "Panel21", 0, 105, "Modus", nullptr,
       200, 400, cpsCombobox, "sdtv_mode", nullptr, "0",
       {"0", "1", "2", "3", "16", "18"},
       {"Normal NTSC", "Japanese NTSC", "Normal PAL", "Brasilianisches PAL", "Progressive Scan NTSC",
        "Progressive Scan PAL"}, nullptr},
      // 15
      {"cpSdTVAspect", "Panel21", 105, 105, "Seitenverhältnis", nullptr,
       200, 400, cpsCombobox, "sdtv_aspect", nullptr, "1", {"1", "2", "3"}, {"4:3", "14:9", "16:9"}, nullptr},
      // 16
      {"cpSdtvDisableColourburst", "Panel21", 210, 105, "Colourburst deaktivieren",
       "Wechselt zum monochromen Bild, dafür ist es schärfer.",
       20, 100, cpsCheckbox, "sdtv_disable_colourburst", nullptr, "", {"0", "1"}, {}, nullptr},
      // 17
      {"cpHdmiSafe", "Panel22", 0, 105, "HDMI Safe",
       "Setzt verschiedene Parameter, um mit maximaler HDMI Kompatibilität zu booten.",
       20, 100, cpsCheckbox, "hdmi_safe", nullptr, "", {"", "1"}, {}, nullptr},
      // 18
      {"cpCecOsdName", "Panel22", 105, 105, "CEC Name", nullptr,
       200, 400, cpsEdit, "cec_osd_name", nullptr, "", {}, {}, nullptr},
      // 19
      {"ConfigPanel1", "Panel22", 210, 105, "Pixel encoding", nullptr,
       200, 400, cpsCombobox, "hdmi_pixel_encoding", nullptr, "0",
       {"0", "1", "2", "3", "4"},
       {"RGB limited for CEA, RGB full for DMT (Standard)", "RGB limited (16-235)", "RGB full (0-255)",
        "YCbCr limited (16-235)", "YCbCr full (0-255)"}, nullptr},
      // 20
      {"cpHdmiBlanking", "Panel22", 315, 105, "HDMI blanking", nullptr,
       200, 400, cpsCombobox, "hdmi_blanking", nullptr, "0",
       {"0", "1"},
       {"HDMI Output will blank instead of being disabled ",
        "HDMI Output will be disabled rather than just blanking "}, nullptr},
      // 21
      {"cpHdmiDrive", "Panel22", 420, 105, "HDMI drive", nullptr,
       200, 400, cpsCombobox, "hdmi_drive", nullptr, "",
       {"", "1", "2"},
       {"", "Normal DVI mode (no sound) ",
        "Normal HDMI mode (sound will be sent if supported and enabled) "}, nullptr},
      // 22
      {"cpConfigHdmiBoost", "Panel22", 525, 105, "Signal Strength", nullptr,
       200, 400, cpsCombobox, "config_hdmi_boost", nullptr, "0",
       {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"},
       {"0 - Standard", "1", "2 - Standard für Model B and A", "3", "4", "5 - Standard für Model B+ und später",
        "6", "7 - bei HDMI Fehlern versuchen", "8", "9", "10", "11 - sehr lange HDMI-Kabel"}, nullptr},
      // 23
      {"cpHdmiGroup", "Panel22", 630, 105, "HDMI Gruppe", nullptr,
       200, 400, cpsCombobox, "hdmi_group", nullptr, "",
       {"", "0", "1", "2"}, {"", "Auto-detect from EDID ", "CEA", "DMT"}, "cpHdmiGroupValueChange"},
      // 24
      {"cpHdmiMode", "Panel22", 735, 105, "HDMI Mode", nullptr,
       200, 400, cpsCombobox, "hdmi_mode", nullptr, "", {}, {}, "cpHdmiModeValueChange"},
      // 25
      {"cpHdmiIgnoreEdid", "Panel24", 0, 105, "Ignorieren EDID/display", nullptr,
       20, 100, cpsCheckbox, "hdmi_ignore_edid", nullptr, "", {"", "0xa5000080"}, {}, nullptr},
      // 26
      {"cpHdmiEdidFile", "Panel24", 105, 105, "GPU liest EDID Daten von edit.dat, anstelle vom Monitor", nullptr,
       20, 100, cpsCheckbox, "hdmi_edid_file", nullptr, "", {"", "1"}, {}, nullptr},
      // 27
      {"cpHdmiForceEdidAudio", "Panel24", 210, 105, "pretends that all audio formats are unsupported by the display", nullptr,
       20, 100, cpsCheckbox, "hdmi_force_edid_audio", nullptr, "", {"", "1"}, {}, nullptr},
      // 28
      {"cpHdmiForceEdid3d", "Panel24", 315, 105, "pretends that all CEA modes support 3D", nullptr,
       20, 100, cpsCheckbox, "hdmi_force_edid_3d", nullptr, "", {"", "1"}, {}, nullptr},
      // 29
      {"cpHdmiIgnoreCecInit", "Panel24", 420, 105, "stop the initial active source message being sent during bootup", nullptr,
       20, 100, cpsCheckbox, "hdmi_ignore_cec_init", nullptr, "", {"", "1"}, {}, nullptr},
      // 30
      {"cpHdmiIgnoreCec", "Panel24", 525, 105, "stop the initial active source message being sent during bootup", nullptr,
       20, 100, cpsCheckbox, "hdmi_ignore_cec", nullptr, "", {"", "1"}, {}, nullptr},
      // 31
      {"cpDisplayRotate", "Panel28", 0, 105, "Drehung",
       "Funktioniert erst ab 16M GPU",
       200, 300, cpsCombobox, "display_rotate", nullptr, "0",
       {"0", "1", "2", "3", "0x10000", "0x20000"},
       {"Normal", "90 °", "180 °", "270 °", "Horizontal flip", "Vertical flip"}, nullptr},
      // 32
      {"cpOverscanLeft", "Panel28", 105, 105, "Overscan Links (Pixel)", nullptr,
       200, 100, cpsSpinEdit, "overscan_left", nullptr, "0", {"-1000", "1000"}, {}, nullptr},
      // 33
      {"cpOverscanBottom", "Panel28", 420, 105, "Overscan Unten (Pixel)", nullptr,
       200, 100, cpsSpinEdit, "overscan_bottom", nullptr, "0", {"-1000", "1000"}, {}, nullptr},
      // 34
      {"cpOverscanTop", "Panel28", 315, 105, "Overscan Oben (Pixel)", nullptr,
       200, 100, cpsSpinEdit, "overscan_top", nullptr, "0", {"-1000", "1000"}, {}, nullptr},
      // 35
      {"cpOverscanRight", "Panel28", 210, 105, "Overscan Rechts (Pixel)", nullptr,
       200, 100, cpsSpinEdit, "overscan_right", nullptr, "0", {"-1000", "1000"}, {}, nullptr},
      // 36
      {"cpDisableOverscan", "Panel28", 525, 105, "Overscan deaktivieren", nullptr,
       20, 100, cpsCheckbox, "disable_overscan", nullptr, "", {"", "1"}, {}, nullptr},
      // 37
      {"cpFramebufferWidth", "Panel28", 630, 105, "framebuffer_width (Pixel)", nullptr,
       200, 100, cpsSpinEdit, "framebuffer_width", nullptr, "0", {"0", "1000"}, {}, nullptr},
      // 38
      {"cpFramebufferHeight", "Panel28", 735, 105, "framebuffer_height (Pixel)", nullptr,
       200, 100, cpsSpinEdit, "framebuffer_height", nullptr, "0", {"0", "1000"}, {}, nullptr},
      // 39
      {"cpFramebufferDepth", "Panel28", 840, 105, "framebuffer_depth", nullptr,
       200, 300, cpsCombobox, "framebuffer_depth", nullptr, "16",
       {"8", "16", "24", "32"}, {"8bit ", "16bit", "24bit", "32bit "}, nullptr},
      // 40
      {"cpFramebufferIgnoreAlpha", "Panel28", 945, 105, "framebuffer_ignore_alpha", nullptr,
       20, 100, cpsCheckbox, "framebuffer_ignore_alpha", nullptr, "0", {"0", "1"}, {"0", "1"}, nullptr},
      // 41
      {"cpStartFile", "Panel18", 260, 105, "Start_file",
       "Gibt die zu verwendende Videocore-Firmware-Datei (VC4) an.",
       90, 200, cpsEdit, "start_file", nullptr, "", {}, {}, nullptr},
      // 42
      {"cpFixupFile", "Panel18", 365, 105, "Fixup_file",
       "specifies the file used to fix up memory locations used in the start_file to match the GPU memory split",
       90, 200, cpsEdit, "fixup_file", nullptr, "", {}, {}, nullptr},
      // 43
      {"cpDisableSplash", "Panel18", 470, 105, "Keinen Splash Screen anzeigen",
       "Ist die Einstellung aktiviert, wird beim Starten kein Splash screen anzeigt",
       20, 100, cpsCheckbox, "disable_splash", nullptr, "0", {"0", "1"}, {}, nullptr},
      // 44
      {"cpBootcodeDelay", "Panel18", 575, 105, "Booten verzögern",
       "Ist die Einstellung aktiviert, wird das Booten verzögern um diese Zeit:",
       20, 100, cpsCheckbox, "bootcode_delay", nullptr, "0", {"0", "0x200"}, {}, "cpBootcodeDelayValueChange"},
      // 45
      {"cpBootDelayMs", "Panel20", 105, 105, "Boot_delay_ms (ms)", nullptr,
       220, 100, cpsSpinEdit, "boot_delay_ms", nullptr, "0", {"0", "999"}, {}, "cpBootDelayMsValueChange"},
      // 46
      {"cpBootDelay", "Panel20", 0, 105, "Boot_delay (s)", nullptr,
       220, 100, cpsSpinEdit, "boot_delay", nullptr, "0", {"0", "11"}, {}, "cpBootDelayValueChange"},
      // 47
      {"cpStartX", "Panel18", 50, 105, "Start_x",
       "Setzt start_file=start_x.elf fixup_file=fixup_x.dat",
       20, 100, cpsCheckbox, "start_x", nullptr, "0", {"0", "1"}, {"0", "1"}, nullptr},
      // 48
      {"cpStartDebug", "Panel18", 155, 105, "Start_debug",
       "Setzt start_file=start_x.elf fixup_file=fixup_x.dat",
       20, 100, cpsCheckbox, "start_debug", nullptr, "0", {"0", "1"}, {"0", "1"}, nullptr},
      // 49
      {"ConfigPanel2", "Panel25", 0, 105, "ARM Frequenz (MHz)",
       "Standard is 1000 für den Pi Zero, 700 für Pi 1, 900 für Pi2, 1200 für Pi 3, 1400 für Pi 3B+",
       200, 100, cpsSpinEdit, "arm_freq", "0", "0", {"0", "1400"}, {}, nullptr},
      // 50
      {"ConfigPanel3", "Panel25", 105, 105, "GPU Frequenz (MHz)",
       "Sets core_freq, h264_freq, isp_freq, and v3d_freq together.",
       200, 100, cpsSpinEdit, "gpu_freq", "0", "0", {"0", "1400"}, {}, nullptr},
      // 51
      {"ConfigPanel4", "Panel25", 210, 105, "Kern Frequenz (MHz)",
       "Frequency of the GPU processor core",
       200, 100, cpsSpinEdit, "core_freq", "0", "0", {"0", "1400"}, {}, nullptr},
      // 52
      {"ConfigPanel5", "Panel25", 315, 105, "H264 Frequenz (MHz)",
       "Frequency of the hardware video block",
       200, 100, cpsSpinEdit, "h264_freq", "0", "0", {"0", "1400"}, {}, nullptr},
      // 53
      {"ConfigPanel6", "Panel25", 420, 105, "ISP Frequenz (MHz)",
       "requency of the image sensor pipeline block",
       200, 100, cpsSpinEdit, "isp_freq", "0", "0", {"0", "1400"}, {}, nullptr},
      // 54
      {"ConfigPanel7", "Panel25", 525, 105, "V3D Frequenz (MHz)",
       "Frequency of the 3D block",
       200, 100, cpsSpinEdit, "v3d_freq", "0", "0", {"0", "1400"}, {}, nullptr},
      // 55
      {"ConfigPanel8", "Panel25", 630, 105, "SDRAM Frequenz (MHz)",
       "Frequency of the SDRAM",
       200, 100, cpsSpinEdit, "sdram_freq", "0", "0", {"0", "1400"}, {}, nullptr},
      // 56
      {"ConfigPanel9", "Panel26", 0, 105, "Over Voltage",
       "Values above 6 are only allowed when force_turbo is specified",
       200, 300, cpsCombobox, "over_voltage", nullptr, "0", OverVoltageValues(), OverVoltageTexts(), nullptr},
      // 57
      {"ConfigPanel10", "Panel26", 105, 105, "Over Voltage SDRAM",
       "Sets over_voltage_sdram_c, over_voltage_sdram_i, and over_voltage_sdram_p together.",
       200, 300, cpsCombobox, "over_voltage_sdram", nullptr, "0",
       OverVoltageValues(), OverVoltageTexts(), nullptr},
      // 58
      {"ConfigPanel11", "Panel26", 210, 105, "Over Voltage SDRAM",
       "SDRAM controller voltage adjustment",
       200, 300, cpsCombobox, "over_voltage_sdram_c", nullptr, "0",
       OverVoltageValues(), OverVoltageTexts(), nullptr},
      // 59
      {"ConfigPanel12", "Panel26", 315, 105, "Over Voltage SDRAM I/O",
       "SDRAM I/O voltage adjustment",
       200, 300, cpsCombobox, "over_voltage_sdram_i", nullptr, "0",
       OverVoltageValues(), OverVoltageTexts(), nullptr},
      // 60
      {"ConfigPanel13", "Panel26", 420, 105, "Over Voltage SDRAM phy",
       "SDRAM phy voltage adjustment",
       200, 300, cpsCombobox, "over_voltage_sdram_p", nullptr, "0",
       OverVoltageValues(), OverVoltageTexts(), nullptr},
      // 61
      {"ConfigPanel14", "Panel26", 525, 105, "Force Turbo",
       "Forces turbo mode frequencies even when the ARM cores are not busy.",
       20, 100, cpsCheckbox, "force_turbo", nullptr, "0", {"0", "1"}, {"0", "1"}, nullptr},
      // 62
      {"ConfigPanel15", "Panel26", 630, 105, "Initial Turbo",
       "Enables turbo mode from boot for the given value in seconds, or until cpufreq sets a frequency.",
       200, 100, cpsSpinEdit, "initial_turbo", "0", "0", {"0", "60"}, {}, nullptr},
      // 63
      {"cpAvoidWarnings", "Panel27", 0, 105, "Warnungen vermeiden",
       "The warning symbols can be disabled using this option, although this is not advised.",
       200, 400, cpsCombobox, "avoid_warnings", nullptr, "0",
       {"0", "1", "2"}, {"Warnungen anzeigen", "Nur Warnungen im Turbo Mode", "Keine Warnungen"}, nullptr},
      // 64
      {"cpArmControl", "Panel17", 0, 105, "ARMv8 aktivieren",
       "Ist die Option aktiviert, wird im ARMv8 Modus gestartet.",
       20, 100, cpsCheckbox, "arm_control", nullptr, "", {"", "0x200"}, {}, nullptr},
      // 65
      {"cpDecodeMPG2", "Panel5", 0, 105, "MP2 Lizenz", nullptr,
       230, 400, cpsEdit, "decode_MPG2", nullptr, "", {}, {}, nullptr},
      // 66
      {"cpDecodeWVC1", "Panel5", 105, 105, "Hardware VC-1 decoding Lizenz", nullptr,
       230, 400, cpsEdit, "decode_WVC1", nullptr, "", {}, {}, nullptr},
  };
  // The reference stays valid until program exit. Every row is 105 high, and each parent's Tops
  // step by 105 from 0, or from 50 in Panel18. Where Tops run out of sequence, stacking order
  // differs from creation order: start_x and start_debug sit above start_file, boot_delay sits
  // above boot_delay_ms, and the Panel28 overscan rows run left, right, top, bottom. Value is
  // non-null only on the GPU memory rows ("64") and on the frequency and initial_turbo rows ("0").
  // OnValueChange is set only on hdmi_group, hdmi_mode, bootcode_delay, boot_delay_ms and
  // boot_delay.
  return catalogue;
}
