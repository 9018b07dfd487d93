// Reads the input as the settings file, writes the settings back and checks
// that a second read gives the same lines and values.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_input_file.h"
#include "settings/settings.h"

namespace {

bool SameValues(const Settings& a, const Settings& b)
{
    // Compares the raw lines and every parsed value; the correction options are compared field by
    // field.
    return a.SettingsLines == b.SettingsLines && a.PhotoFolder == b.PhotoFolder &&
           a.DisplayFilter == b.DisplayFilter && a.ReprintFolder == b.ReprintFolder &&
           a.CameraImageFolder == b.CameraImageFolder && a.ImportTargetFolder == b.ImportTargetFolder &&
           a.AttachmentFolder == b.AttachmentFolder && a.AttachmentSize == b.AttachmentSize &&
           a.JpegQuality == b.JpegQuality && a.correctionOptions.white == b.correctionOptions.white &&
           a.correctionOptions.noise == b.correctionOptions.noise &&
           a.correctionOptions.edge == b.correctionOptions.edge &&
           a.correctionOptions.contrast == b.correctionOptions.contrast &&
           a.correctionOptions.color == b.correctionOptions.color && a.WindowWidth == b.WindowWidth &&
           a.WindowHeight == b.WindowHeight && a.MagnificationMode == b.MagnificationMode &&
           a.BrightnessPosition == b.BrightnessPosition;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Static, so one folder serves the whole run and is removed at exit.
    static const FuzzInputFile input("pictrin.ini");
    input.Write(data, size);

    Settings first(input.path());
    // The message from the raw input must come back unchanged after the rewrite, so a save has to
    // reproduce whatever caused it.
    const std::string firstMessage = first.LoadSettings();
    if (!first.SaveSettings().empty())
        return 0;  // no room to write: nothing to compare
    // Reads the file that the save has just rewritten at the same path.
    Settings second(input.path());
    const std::string secondMessage = second.LoadSettings();
    if (secondMessage != firstMessage || !SameValues(first, second))
        __builtin_trap();
    return 0;
}
