/*
 * Keeps the settings file as a list of lines with a fixed position for each value, mirrored in
 * named member variables. Construction and LoadSettings fill both from built-in defaults, with the
 * file's lines taking their place when it can be read. TakeVariablesFromLines then parses the
 * value lines into the variables in SettingsLine order. Each setter updates its variable and its
 * line through PutSettingsLine, and SaveSettings writes every line back with CR LF endings,
 * headers and extra lines included.
 */
#include "settings/settings.h"

#include <filesystem>
#include <pwd.h>
#include <unistd.h>

#include "common/atomic_file.h"
#include "common/file_bytes.h"
#include "common/number_text.h"
#include "folder/folder_path.h"

namespace {

// The 41 lines line up with SettingsLine: index 1 holds the start folder, 4 "0", 19 "600", 25 to
// 29 "-1 -1 0 0 0", 32 and 33 the window size, and 39 "5". Every value matches SetDefaults.
std::vector<std::string> DefaultLines(const std::string& folder)
{
    return {
        "[Start Folder]", folder, "",
        "[Show Mode]", "0", "",
        "[Folder Name for DPE]", folder, "",
        "[Location of DSC image Folder]", folder, "",
        "[DSC Loading Target Folder]", folder, "",
        "[Internet Data Saving Folder]", folder, "",
        "[Internet Data Size]", "600", "",
        "[Internet Data Compressing ratio]", "80", "",
        "[Automatic Image Modification]", "-1", "-1", "0", "0", "0", "",
        "[Window Size]", "818", "731", "",
        "[Magnitude]", "3", "",
        "[Gamma Position]", "5", "",
    };
}

// Splits on CR LF, LF or a lone CR; a final line ending opens no extra line.
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string current;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(std::move(current));
            current.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            current.push_back(c);
        }
    }
    // Text without a final line ending keeps its last piece; after a final ending the piece is
    // empty and adds nothing.
    if (!current.empty())
        lines.push_back(std::move(current));
    return lines;
}

// A file shorter than the layout gets each missing line from the defaults,
// header or value, so that a cut-off file loads and saves back whole.
void CompleteFromDefaults(std::vector<std::string>& lines, const std::vector<std::string>& defaults)
{
    for (std::size_t n = lines.size(); n < defaults.size(); ++n)
        lines.push_back(defaults[n]);
}

}  // namespace

std::string SettingsFilePath(const std::string& executablePath)
{
    const auto slash = executablePath.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // The dot is searched only within the file name, so "/opt/a.b/prog" gives "/opt/a.b/prog.ini",
    // and "x.tar.gz" gives "x.ini".
    const auto dot = executablePath.find('.', nameStart);
    if (dot == std::string::npos)
        return executablePath + ".ini";
    return executablePath.substr(0, dot + 1) + "ini";
}

std::string DefaultFolder()
{
    const passwd* entry = ::getpwuid(::getuid());
    // A missing password entry or an empty home directory falls back to "/".
    if (entry && entry->pw_dir && entry->pw_dir[0] != '\0')
        return entry->pw_dir;
    return "/";
}

Settings::Settings(std::string filePath) : filePath_(std::move(filePath))
{
    // Both the variables and the lines start from defaults, so a Settings that is never loaded
    // still saves a complete file.
    SetDefaults();
    SettingsLines = DefaultLines(DefaultFolder());
}

void Settings::SetDefaults()
{
    const std::string folder = DefaultFolder();
    PhotoFolder = ReprintFolder = CameraImageFolder = ImportTargetFolder = AttachmentFolder = folder;
    DisplayFilter = 0;
    AttachmentSize = 600;
    JpegQuality = 80;
    correctionOptions = CorrectionOptions{};
    WindowWidth = 818;
    WindowHeight = 731;
    MagnificationMode = 3;
    BrightnessPosition = 5;
}

std::string Settings::LoadSettings()
{
    // Resets the variables first, so values from an earlier load cannot survive a load that stops
    // at a bad number.
    SetDefaults();
    const std::vector<std::string> defaults = DefaultLines(DefaultFolder());
    std::string text;
    if (ReadFileBytes(filePath_, text)) {
        SettingsLines = SplitLines(text);
        CompleteFromDefaults(SettingsLines, defaults);
    } else {
        // A file that cannot be read leaves exactly the default lines, which a later save writes
        // out.
        SettingsLines = defaults;
    }
    return TakeVariablesFromLines();
}

std::string Settings::Line(int n) const
{
    // A line past the end of the list reads as "".
    return n < static_cast<int>(SettingsLines.size()) ? SettingsLines[n] : std::string();
}

std::string Settings::TakeVariablesFromLines()
{
    // In increasing line order; a number that does not convert ends the load.
    struct Step {
        int line;
        std::string* text;
        int32_t* number;
    };
    // Each step has exactly one non-null target: a text line is copied as it is, and a number line
    // is parsed.
    const Step steps[] = {
        {SettingsLine::PhotoFolder, &PhotoFolder, nullptr},
        {SettingsLine::DisplayFilter, nullptr, &DisplayFilter},
        {SettingsLine::ReprintFolder, &ReprintFolder, nullptr},
        {SettingsLine::CameraImageFolder, &CameraImageFolder, nullptr},
        {SettingsLine::ImportTargetFolder, &ImportTargetFolder, nullptr},
        {SettingsLine::AttachmentFolder, &AttachmentFolder, nullptr},
        {SettingsLine::AttachmentSize, nullptr, &AttachmentSize},
        {SettingsLine::JpegQuality, nullptr, &JpegQuality},
        {SettingsLine::CorrectionWhite, nullptr, &correctionOptions.white},
        {SettingsLine::CorrectionWhite + 1, nullptr, &correctionOptions.noise},
        {SettingsLine::CorrectionWhite + 2, nullptr, &correctionOptions.edge},
        {SettingsLine::CorrectionWhite + 3, nullptr, &correctionOptions.contrast},
        {SettingsLine::CorrectionWhite + 4, nullptr, &correctionOptions.color},
        {SettingsLine::WindowWidth, nullptr, &WindowWidth},
        {SettingsLine::WindowHeight, nullptr, &WindowHeight},
        {SettingsLine::MagnificationMode, nullptr, &MagnificationMode},
        {SettingsLine::BrightnessPosition, nullptr, &BrightnessPosition},
    };
    for (const Step& step : steps) {
        const std::string text = Line(step.line);
        if (step.text) {
            *step.text = text;
            continue;
        }
        const auto value = ParseDecimalInteger(text);
        // The variables taken before this line keep their new values; the failing one and all
        // later ones keep their defaults.
        if (!value)
            return NotAnIntegerMessage(text);
        *step.number = *value;
    }
    return {};
}

std::string Settings::SaveSettings() const
{
    std::string text;
    // Every line, the last included, ends with CR LF; since a final ending opens no extra line,
    // reloading gives back the same number of lines.
    for (const std::string& line : SettingsLines) {
        text += line;
        text += "\r\n";
    }
    // The user's configuration folder may not exist before the first save; a
    // folder that cannot be made shows as the write's own failure.
    std::error_code ignored;
    std::filesystem::create_directories(SplitPickedPath(filePath_).folder, ignored);
    std::string error;
    if (!WriteFileAtomically(filePath_, text, error))
        return "設定ファイルに書き込めません。\n" + error;
    return {};
}

void Settings::PutSettingsLine(int n, const std::string& text)
{
    // A negative index is ignored.
    if (n < 0)
        return;
    if (n >= static_cast<int>(SettingsLines.size()))
        SettingsLines.resize(n + 1);
    SettingsLines[n] = text;
}

void Settings::SetPhotoFolder(const std::string& folder)
{
    PhotoFolder = folder;
    PutSettingsLine(SettingsLine::PhotoFolder, folder);
}

void Settings::SetDisplayFilter(int32_t filter)
{
    DisplayFilter = filter;
    PutSettingsLine(SettingsLine::DisplayFilter, std::to_string(filter));
}

void Settings::SetReprintFolder(const std::string& folder)
{
    ReprintFolder = folder;
    PutSettingsLine(SettingsLine::ReprintFolder, folder);
}

void Settings::SetCameraImageFolder(const std::string& folder)
{
    CameraImageFolder = folder;
    PutSettingsLine(SettingsLine::CameraImageFolder, folder);
}

void Settings::SetImportTargetFolder(const std::string& folder)
{
    ImportTargetFolder = folder;
    PutSettingsLine(SettingsLine::ImportTargetFolder, folder);
}

void Settings::SetAttachmentFolder(const std::string& folder)
{
    AttachmentFolder = folder;
    PutSettingsLine(SettingsLine::AttachmentFolder, folder);
}

void Settings::SetAttachmentSize(int32_t size)
{
    AttachmentSize = size;
    PutSettingsLine(SettingsLine::AttachmentSize, std::to_string(size));
}

void Settings::SetJpegQuality(int32_t quality)
{
    JpegQuality = quality;
    PutSettingsLine(SettingsLine::JpegQuality, std::to_string(quality));
}

void Settings::SetCorrectionOptions(const CorrectionOptions& options)
{
    correctionOptions = options;
    const int32_t words[] = {options.white, options.noise, options.edge, options.contrast, options.color};
    for (int i = 0; i < 5; ++i)
        PutSettingsLine(SettingsLine::CorrectionWhite + i, std::to_string(words[i]));
}

void Settings::SetWindowSize(int32_t width, int32_t height)
{
    WindowWidth = width;
    WindowHeight = height;
    // Numbers are written as plain decimals, so a later load converts them back.
    PutSettingsLine(SettingsLine::WindowWidth, std::to_string(width));
    PutSettingsLine(SettingsLine::WindowHeight, std::to_string(height));
}

void Settings::SetMagnificationMode(int32_t mode)
{
    MagnificationMode = mode;
    PutSettingsLine(SettingsLine::MagnificationMode, std::to_string(mode));
}

void Settings::SetBrightnessPosition(int32_t position)
{
    BrightnessPosition = position;
    PutSettingsLine(SettingsLine::BrightnessPosition, std::to_string(position));
}
