#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "image/correction_options.h"

// Lines of the settings file that hold values; the others are headers and
// empty lines carried along untouched.
namespace SettingsLine {
constexpr int PhotoFolder = 1;
constexpr int DisplayFilter = 4;
constexpr int ReprintFolder = 7;
constexpr int CameraImageFolder = 10;
constexpr int ImportTargetFolder = 13;
constexpr int AttachmentFolder = 16;
constexpr int AttachmentSize = 19;
constexpr int JpegQuality = 22;
constexpr int CorrectionWhite = 25;  // then noise, edge, contrast, color on 26..29
constexpr int WindowWidth = 32;
constexpr int WindowHeight = 33;
constexpr int MagnificationMode = 36;
constexpr int BrightnessPosition = 39;
constexpr int Count = 41;
}  // namespace SettingsLine

// The settings file beside the executable: everything up to and including the
// first "." of the executable's file name, then "ini" (".ini" appended to a
// name without a dot).
std::string SettingsFilePath(const std::string& executablePath);

// The default for every folder setting: the user's home directory from the
// password database.
std::string DefaultFolder();

// The program's settings: the lines of the settings file and the variable of
// each value line, changed together.
class Settings {
public:
    explicit Settings(std::string filePath);

    // Fills SettingsLines from the file, or from the defaults when it cannot be
    // opened or read; lines missing at the end of a short file come from the
    // defaults. Then takes every variable from its line. When a number line does
    // not convert, stops there (later variables keep their defaults) and
    // returns the message to show; otherwise returns "".
    std::string LoadSettings();

    // Writes every line, each ended by CR LF, replacing the file. Returns "" or
    // the message to show; SettingsLines keeps its contents either way.
    std::string SaveSettings() const;

    // Replaces line n (the list grows with empty lines when it is shorter).
    void PutSettingsLine(int n, const std::string& text);

    // Each setter changes the variable and its line together (not saved).
    void SetPhotoFolder(const std::string& folder);
    void SetDisplayFilter(int32_t filter);
    void SetReprintFolder(const std::string& folder);
    void SetCameraImageFolder(const std::string& folder);
    void SetImportTargetFolder(const std::string& folder);
    void SetAttachmentFolder(const std::string& folder);
    void SetAttachmentSize(int32_t size);
    void SetJpegQuality(int32_t quality);
    void SetCorrectionOptions(const CorrectionOptions& options);
    void SetWindowSize(int32_t width, int32_t height);
    void SetMagnificationMode(int32_t mode);
    void SetBrightnessPosition(int32_t position);

    const std::string& filePath() const { return filePath_; }

    std::vector<std::string> SettingsLines;

    std::string PhotoFolder;
    int32_t DisplayFilter = 0;
    std::string ReprintFolder;
    std::string CameraImageFolder;
    std::string ImportTargetFolder;
    std::string AttachmentFolder;
    int32_t AttachmentSize = 600;
    int32_t JpegQuality = 80;
    CorrectionOptions correctionOptions;
    int32_t WindowWidth = 818;
    int32_t WindowHeight = 731;
    int32_t MagnificationMode = 3;
    int32_t BrightnessPosition = 5;  // as read from line 39, for the brightness slider

private:
    void SetDefaults();
    std::string TakeVariablesFromLines();
    std::string Line(int n) const;

    std::string filePath_;
};
