#pragma once

#include <string>

// The explanations the help window shows, one per help button of the
// other-functions window. Lines are separated by a single line feed and keep
// their leading spaces.
std::string CameraImportHelpText();
std::string ReprintCopyHelpText();
std::string AttachmentImageHelpText();
std::string DeleteMarkHelpText();
std::string ShrinkingHelpText();
