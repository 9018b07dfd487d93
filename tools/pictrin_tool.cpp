// pictrin-tool: the viewer's image code from the command line, for batch work
// and for checking the pictures it makes.

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/file_size_signal.h"
#include "common/number_text.h"
#include "folder/folder_path.h"
#include "folder/photo_listing.h"
#include "image/brightness.h"
#include "image/correct_image.h"
#include "image/correction_options.h"
#include "image/display_state.h"
#include "image/jpeg_file.h"
#include "image/render.h"
#include "image/resample.h"
#include "image/thumbnail_sheet.h"
#include "tools/ppm_file.h"

namespace {

// Exit status for a command that was understood but could not be carried out; main returns it when
// a Failure reaches it, and ExitUsage when a UsageError does.
constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;

// Printed to standard output for --help and after each UsageError's reason on standard error;
// --quality is listed once because every command's option set in Commands includes it.
const char* const Usage =
    "usage: pictrin-tool decode IN OUT\n"
    "       pictrin-tool resample IN OUT WIDTH HEIGHT\n"
    "       pictrin-tool render IN OUT [--mode M] [--orientation O] [--brightness B] [--window WxH]\n"
    "                                  [--correct WHITE,NOISE,EDGE,CONTRAST,COLOR]\n"
    "       pictrin-tool correct IN OUT [--options WHITE,NOISE,EDGE,CONTRAST,COLOR]\n"
    "       pictrin-tool sheet DIR OUT\n"
    "       pictrin-tool --help\n"
    "  IN: .jpg/.jpeg or binary PPM; OUT: .ppm or .jpg (--quality Q, default 80)\n"
    "  switch words: -1 off, any other whole number on; correct defaults to -1,-1,0,0,0\n";

// A wrong command line: the usage is printed and the tool exits with 2.
struct UsageError {
    std::string reason;
};

// A command that could not be carried out: its reason goes to standard error
// and the tool exits with 1.
struct Failure {
    std::string reason;
};

// The command line after the command word: tokens not starting with "--" in their given order, and
// option values keyed by name without the dashes; a repeated option keeps its last value because
// the map entry is overwritten.
struct Arguments {
    std::vector<std::string> positional;
    std::map<std::string, std::string> options;

    // The value of an option, or `fallback` when it was not given.
    std::string Option(const std::string& name, const std::string& fallback) const
    {
        const auto found = options.find(name);
        return found == options.end() ? fallback : found->second;
    }
};

// "--name value" pairs anywhere; the token after an option name is always its
// value, even when it starts with "-" (a switch word of -1).
Arguments ParseArguments(int argc, char* argv[], int first, const std::set<std::string>& allowed)
{
    Arguments arguments;
    for (int i = first; i < argc; ++i) {
        const std::string token = argv[i];
        // rfind from position 0 only tests whether the token starts with "--", so a bare "-1" is
        // positional unless it directly follows an option name.
        if (token.rfind("--", 0) != 0) {
            arguments.positional.push_back(token);
            continue;
        }
        const std::string name = token.substr(2);
        // Checked against the command's own set, so "--mode" given to decode is a usage error
        // rather than being ignored.
        if (!allowed.count(name))
            throw UsageError{"unknown option " + token};
        if (i + 1 >= argc)
            throw UsageError{"option " + token + " needs a value"};
        // The ++i consumes the value so the loop does not see it again as a token; "render a.jpg
        // b.ppm --correct -1,-1,0,0,0" gives positional {a.jpg, b.ppm} and options {correct:
        // "-1,-1,0,0,0"}.
        arguments.options[name] = argv[++i];
    }
    return arguments;
}

int32_t IntegerArgument(const std::string& text, const std::string& what)
{
    // A text that ParseDecimalInteger gives no value for becomes a usage error naming the
    // argument.
    const auto value = ParseDecimalInteger(text);
    if (!value)
        throw UsageError{what + " is not a whole number: " + text};
    return *value;
}

// A whole number from `least` to `most`.
int32_t IntegerArgumentIn(const std::string& text, const std::string& what, int32_t least, int32_t most)
{
    const int32_t value = IntegerArgument(text, what);
    if (value < least || value > most)
        throw UsageError{what + " must be " + std::to_string(least) + " to " + std::to_string(most) + ": " + text};
    return value;
}

// Takes the text after the last dot of the last path component and lower-cases ASCII letters only:
// "a.JPG" gives "jpg", "dir.v2/photo" gives "" because the dot comes before the slash, and
// "photo." gives "".
std::string LowerCaseExtension(const std::string& path)
{
    const auto slash = path.rfind('/');
    const auto dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    std::string extension = path.substr(dot + 1);
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return extension;
}

bool IsJpegName(const std::string& path)
{
    const std::string extension = LowerCaseExtension(path);
    return extension == "jpg" || extension == "jpeg";
}

PixelBuffer ReadInput(const std::string& path)
{
    PixelBuffer picture;
    std::string error;
    // Any name not ending in .jpg or .jpeg is read as PPM, so a PNG input fails with the PPM
    // reader's error rather than a usage error.
    const bool ok = IsJpegName(path) ? DecodeJpegFile(path, picture, error) : ReadPpmFile(path, picture, error);
    if (!ok)
        throw Failure{error};
    return picture;
}

void CheckOutputName(const std::string& path)
{
    // Runs before any input is read, so a wrong OUT name is reported as usage without decoding
    // first.
    if (!IsJpegName(path) && LowerCaseExtension(path) != "ppm")
        throw UsageError{"OUT must end in .ppm or .jpg: " + path};
}

void WriteOutput(const PixelBuffer& picture, const std::string& path, const Arguments& arguments)
{
    // Parsed and range-checked even when the output is PPM, so "--quality 0" is rejected for a
    // .ppm file too.
    const int32_t quality = IntegerArgumentIn(arguments.Option("quality", "80"), "--quality", 1, 100);
    std::string error;
    const bool ok = IsJpegName(path) ? EncodeJpegFile(picture, path, quality, error)
                                     : WritePpmFile(picture, path, error);
    if (!ok)
        throw Failure{error};
}

// Each command has IN or DIR first and OUT second, so positional[1] exists once the count matches;
// the count check has to come first.
void RequirePositional(const Arguments& arguments, std::size_t count)
{
    if (arguments.positional.size() != count)
        throw UsageError{"wrong number of arguments"};
    CheckOutputName(arguments.positional[1]);
}

void Decode(const Arguments& arguments)
{
    RequirePositional(arguments, 2);
    WriteOutput(ReadInput(arguments.positional[0]), arguments.positional[1], arguments);
}

void Resample(const Arguments& arguments)
{
    RequirePositional(arguments, 4);
    const int32_t width = IntegerArgument(arguments.positional[2], "WIDTH");
    const int32_t height = IntegerArgument(arguments.positional[3], "HEIGHT");
    PixelBuffer picture = ReadInput(arguments.positional[0]);
    // Only shrinking is allowed: a 640x480 picture accepts 320x240 or 640x480 but not 641x480 or
    // 0x10. The check needs the decoded size, so it comes after reading and is a Failure (exit 1),
    // not a usage error.
    if (width < 1 || width > picture.width() || height < 1 || height > picture.height())
        throw Failure{"the size must be from 1x1 up to the picture's own size " + std::to_string(picture.width()) +
                      "x" + std::to_string(picture.height())};
    ResampleArea(picture, width, height);
    WriteOutput(picture, arguments.positional[1], arguments);
}

RenderFrame WindowArgument(const std::string& text)
{
    // Splits at the first 'x': "818x731" gives width 818 and height 731, and text with no 'x' is a
    // usage error.
    const auto x = text.find('x');
    if (x == std::string::npos)
        throw UsageError{"--window must be WxH: " + text};
    // The sides a window can have.
    constexpr int32_t largestSide = 32767;
    return {IntegerArgumentIn(text.substr(0, x), "--window width", 1, largestSide),
            IntegerArgumentIn(text.substr(x + 1), "--window height", 1, largestSide)};
}

// Five comma-separated switch words in the settings file's order.
CorrectionOptions SwitchWordsArgument(const std::string& text, const std::string& what)
{
    std::vector<int32_t> words;
    std::size_t start = 0;
    // At least one word is always parsed; when no comma remains, substr takes the rest of the
    // text, so "-1,-1,0,0,0" yields five words and a trailing comma adds an empty last word for
    // IntegerArgument to judge.
    for (;;) {
        const std::size_t comma = text.find(',', start);
        words.push_back(IntegerArgument(text.substr(start, comma - start), what));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    // Only the count is checked here; each word is passed on unchanged to CorrectionOptions.
    if (words.size() != 5)
        throw UsageError{what + " needs five switch words WHITE,NOISE,EDGE,CONTRAST,COLOR: " + text};
    return {words[0], words[1], words[2], words[3], words[4]};
}

// The whole picture as decoded, corrected in place: no scaling, no brightness.
void Correct(const Arguments& arguments)
{
    RequirePositional(arguments, 2);
    const CorrectionOptions options = SwitchWordsArgument(arguments.Option("options", "-1,-1,0,0,0"), "--options");
    PixelBuffer picture = ReadInput(arguments.positional[0]);
    // The work buffer matches the whole picture; a failed allocation ends the command with exit 1
    // before any correction.
    WorkBuffer work;
    if (!work.Allocate(picture.width(), picture.height()))
        throw Failure{"out of memory for the correction"};
    CorrectImage(picture.width(), picture.height(), picture.data(), work, options);
    WriteOutput(picture, arguments.positional[1], arguments);
}

void Render(const Arguments& arguments)
{
    RequirePositional(arguments, 2);
    DisplayState state;
    // The defaults are mode 3 (the value the control panel's initially checked 1/3 button sets),
    // orientation 0, brightness 5 (the slider's starting position) and an 818x731 window.
    state.MagnificationMode = IntegerArgumentIn(arguments.Option("mode", "3"), "--mode", 0, 3);
    state.Orientation = IntegerArgumentIn(arguments.Option("orientation", "0"), "--orientation", 0, 2);
    const int32_t brightness = IntegerArgumentIn(arguments.Option("brightness", "5"), "--brightness", 0, 10);
    state.brightnessTable = BuildBrightnessTable(brightness);
    RenderRequest request;
    request.frame = WindowArgument(arguments.Option("window", "818x731"));
    CorrectionOptions correction;
    // Without --correct, request.correction is left as RenderRequest has it; with it, the pointer
    // refers to the local correction, which stays alive through RenderPhoto below.
    if (arguments.options.count("correct")) {
        correction = SwitchWordsArgument(arguments.options.at("correct"), "--correct");
        request.correction = &correction;
    }

    state.photo = ReadInput(arguments.positional[0]);
    state.PhotoShown = true;
    PixelBuffer raster;
    // RenderPhoto chooses the raster size and asks the callback for it; the callback returns an
    // empty RasterView when allocation fails, and a null raster.data() afterwards is reported as
    // out of memory.
    RenderPhoto(state, request, [&raster](int32_t width, int32_t height) {
        return raster.Allocate(width, height) ? RasterView{raster.data(), static_cast<std::ptrdiff_t>(raster.stride())}
                                              : RasterView{};
    });
    if (!raster.data())
        throw Failure{"out of memory for the rendered picture"};
    WriteOutput(raster, arguments.positional[1], arguments);
}

// The thumbnail list of the photos of a folder, as the viewer draws it.
void Sheet(const Arguments& arguments)
{
    RequirePositional(arguments, 2);
    const std::string& folder = arguments.positional[0];
    // The error_code overload keeps is_directory from throwing; any error counts as not a folder.
    std::error_code ignored;
    if (!std::filesystem::is_directory(folder, ignored))
        throw Failure{folder + ": not a folder"};
    std::vector<std::string> names;
    if (!ListPhotos(folder, names))
        throw Failure{folder + ": the folder cannot be read"};
    std::vector<std::string> paths;
    // Paths keep the order ListPhotos returned, which is the order the index in the error message
    // below refers to.
    for (const std::string& name : names)
        paths.push_back(JoinPath(folder, name));
    if (paths.empty())
        throw Failure{folder + ": no .jpg photos"};

    PixelBuffer sheet;
    std::string error;
    std::size_t drawn = 0;
    // One callback allocates the sheet at the size asked for; the other counts drawn thumbnails,
    // and the failure message below uses that count as an index into paths.
    const bool built = BuildThumbnailSheet(
        paths,
        [&sheet](int32_t width, int32_t height) {
            return sheet.Allocate(width, height) ? RasterView{sheet.data(), static_cast<std::ptrdiff_t>(sheet.stride())}
                                                 : RasterView{};
        },
        [&drawn](int32_t) { ++drawn; }, error);
    if (!built) {
        // A decode failure names the photo unless the decoder's text already does.
        if (sheet.data() && drawn < paths.size() && error.rfind(paths[drawn], 0) != 0)
            error = paths[drawn] + ": " + error;
        throw Failure{error};
    }
    WriteOutput(sheet, arguments.positional[1], arguments);
}

// One entry per command word: the function that runs it and the option names ParseArguments
// accepts for it.
struct Command {
    void (*run)(const Arguments&);
    std::set<std::string> options;
};

const std::map<std::string, Command>& Commands()
{
    // A function-local static, built once on first use and shared by the lookup and the at() call
    // in main.
    static const std::map<std::string, Command> commands = {
        {"decode", {Decode, {"quality"}}},
        {"resample", {Resample, {"quality"}}},
        {"render", {Render, {"quality", "mode", "orientation", "brightness", "window", "correct"}}},
        {"correct", {Correct, {"quality", "options"}}},
        {"sheet", {Sheet, {"quality"}}},
    };
    return commands;
}

}  // namespace

int main(int argc, char* argv[])
{
    IgnoreFileSizeSignal();
    // --help is recognised only as the sole argument; "decode --help" reaches ParseArguments and
    // fails there as an unknown option.
    if (argc == 2 && std::string(argv[1]) == "--help") {
        std::fputs(Usage, stdout);
        return 0;
    }
    try {
        if (argc < 2 || !Commands().count(argv[1]))
            throw UsageError{argc < 2 ? "no command" : std::string("unknown command ") + argv[1]};
        const Command& command = Commands().at(argv[1]);
        command.run(ParseArguments(argc, argv, 2, command.options));
        return 0;
    } catch (const UsageError& error) {
        // The reason comes first and the full usage text follows it.
        std::fprintf(stderr, "pictrin-tool: %s\n%s", error.reason.c_str(), Usage);
        return ExitUsage;
    } catch (const Failure& failure) {
        std::fprintf(stderr, "pictrin-tool: %s\n", failure.reason.c_str());
        return ExitFailure;
    }
}
