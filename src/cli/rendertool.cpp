#include "cli/clitool.h"
#include "cli/inplacefile.h"
#include "core/base/outputset.h"
#include "core/base/paths.h"
#include "core/base/temporaries.h"
#include "core/bitmap/bmpcodec.h"
#include "core/package/checkedpackage.h"
#include "core/preview/allstates.h"
#include "core/preview/contactsheet.h"
#include "core/preview/jpegencoder.h"
#include "core/preview/pngencoder.h"
#include "core/preview/roomcomposition.h"
#include "core/preview/thumbnail.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <malloc.h>

namespace tessaly::cli {
namespace {

constexpr int DefaultThumbnailSide = 256;
// File managers run the thumbnailer on whatever was downloaded; past this it gives up.
constexpr unsigned ThumbnailSeconds = 10;

constexpr Option DoorOption{"door", "closed|half|open", "the door (closed)"};
constexpr Option BoxOption{"box", "closed|open", "the treasure box (closed)"};
constexpr Option BedOption{"bed", "default|sleeping", "the bed (default)"};

// Picks the value of an option from the words its value names ("closed|half|open"); the
// first is the default.
int Choice(const Arguments& arguments, const Option& option) {
    const std::string name = LongName(option);
    const std::optional<std::string> value = arguments.Value(name);
    const std::string_view words = option.value;
    std::string allowed;
    int index = 0;
    for (std::size_t start = 0; start <= words.size(); ++index) {
        const std::size_t end = std::min(words.find('|', start), words.size());
        const std::string_view word = words.substr(start, end - start);
        if (!value || *value == word) {
            return index;
        }
        allowed += (allowed.empty() ? "" : ", ") + std::string(word);
        start = end + 1;
    }
    throw Failure(name, "takes one of: " + allowed);
}

PreviewState StateOf(const Arguments& arguments) {
    PreviewState state;
    state.night = arguments.Flag("--night");
    state.door = static_cast<DoorState>(Choice(arguments, DoorOption));
    state.boxOpen = Choice(arguments, BoxOption) == 1;
    state.bedSleeping = Choice(arguments, BedOption) == 1;
    state.lettersAndBubble = arguments.Flag("--letters");
    return state;
}

// The package checked whole; its pictures are unpacked as the composition needs them.
CheckedPackage CheckPackage(const std::string& file, const MappedFile& input) {
    std::optional<CheckedPackage> package;
    ForFile(file, [&] { package.emplace(input.Contents()); });
    return std::move(*package);
}

// The package file's room composed in the state. Its slots and its bytes are let go
// before the picture is encoded, which then takes their memory instead of fresh pages.
SlotPicture ComposedFromFile(const std::string& file, const PreviewState& state) {
    const MappedFile input = MapInput(file);
    const CheckedPackage package = CheckPackage(file, input);
    RoomSlots slots = package.Slots();
    SlotPicture preview = ComposedRoom(slots, state);
    VerifyInput(file, input);
    return preview;
}

// Whether the name ends in the extension, in any case: "OUT.JPG" is a JPEG name too.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           std::equal(end.begin(), end.end(), text.end() - static_cast<std::ptrdiff_t>(end.size()),
                      [](char a, char b) {
                          return std::tolower(static_cast<unsigned char>(a)) ==
                                 std::tolower(static_cast<unsigned char>(b));
                      });
}

Bytes JpegOf(const SlotPicture& picture, const std::string& file) {
    Bytes jpeg;
    ForFile(file, [&] { jpeg = EncodeJpeg(picture, PreviewJpegQuality); });
    return jpeg;
}

int RunRender(const Arguments& arguments, Output&, Output&) {
    const std::string& out = arguments.positional[1];
    const bool bmp = EndsWith(out, ".bmp");
    if (!bmp && !EndsWith(out, ".jpg") && !EndsWith(out, ".jpeg")) {
        throw Failure(out, "the name must end in .jpg, .jpeg or .bmp");
    }
    const SlotPicture preview = ComposedFromFile(arguments.positional[0], StateOf(arguments));
    WriteOutput(out, bmp ? EncodeBmp(preview) : JpegOf(preview, out));
    return 0;
}

// render-all frees and takes large buffers over and over (the states' pieces, their files,
// the sheet): memory freed is kept for the next allocation rather than handed back and
// taken again as fresh pages, which cost more than the copying on a virtual machine.
// Past 8 MB, allocations are mapped apart as before.
void KeepFreedMemory() {
    mallopt(M_MMAP_THRESHOLD, 8 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
}

int RunRenderAll(const Arguments& arguments, Output&, Output&) {
    KeepFreedMemory();
    const std::string& input = arguments.positional[0];
    const MappedFile bytes = MapInput(input);
    const CheckedPackage package = CheckPackage(input, bytes);
    RoomSlots slots = package.Slots();
    const std::string& folder = arguments.positional[1];
    const std::optional<std::string> sheetFile = arguments.Value("--sheet");
    OutputSet output;
    // Both targets are claimed first: one that cannot be written fails before any work.
    ForFile(folder, [&] {
        output.CreateFolder(folder);
        if (sheetFile) {
            output.Reserve(*sheetFile);
        }
    });
    const RenderedStates rendered = RenderAllStates(slots, sheetFile.has_value());
    VerifyInput(input, bytes);
    const std::vector<PreviewState> states = AllPreviewStates();
    const auto add = [&output](const std::string& file, const RenderedState& state) {
        ForFile(file, [&] {
            if (state.error) {
                std::rethrow_exception(state.error);
            }
            output.Add(file, state.jpeg);
        });
    };
    for (std::size_t i = 0; i < states.size(); ++i) {
        add(JoinPath(folder, StateName(states[i]) + ".jpg"), rendered.states[i]);
    }
    if (sheetFile) {
        add(*sheetFile, rendered.sheet);
    }
    ForFile(folder, [&] { output.Commit(); });
    return 0;
}

int ThumbnailSide(const Arguments& arguments) {
    if (arguments.positional.size() < 3) {
        return DefaultThumbnailSide;
    }
    const std::string& text = arguments.positional[2];
    int side = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), side);
    if (error != std::errc{} || end != text.data() + text.size() || side < 1 ||
        side > MaxThumbnailSide) {
        throw Failure(text, "the size must be a whole number from 1 to " +
                                std::to_string(MaxThumbnailSide));
    }
    return side;
}

// The caller (a file manager's thumbnailer) holds OUT.png open and reads the PNG back
// through that handle, so it is written into that file in place, not renamed over it.
int RunThumbnail(const Arguments& arguments, Output&, Output&) {
    const int side = ThumbnailSide(arguments);
    // When the time is up the process ends as an interruption does, its temporaries
    // removed, and says so with the status of a failure.
    const TimeLimit limit(ThumbnailSeconds,
                          "tessaly-pac: thumbnail: time limit of " +
                              std::to_string(ThumbnailSeconds) + " s reached\n",
                          FailureStatus);
    const std::string& file = arguments.positional[0];
    const std::string& out = arguments.positional[1];
    const RgbImage thumbnail = ScaledToFit(ComposedFromFile(file, {}), side);
    Bytes png;
    ForFile(out, [&] {
        png = EncodePng(thumbnail);
        WriteInPlace(out, png);
    });
    return 0;
}

} // namespace

const std::vector<Command>& RenderCommands() {
    static const std::vector<Command> commands{
        {"render",
         {"PKG.pac", "OUT.(jpg|bmp)"},
         0,
         {{"night", nullptr, "by night"},
          DoorOption,
          BoxOption,
          BedOption,
          {"letters", nullptr, "with the three letters and the bubble"}},
         "Writes the room composed in one state: a name ending in .jpg (or .jpeg) as the\n"
         "preview's JPEG export, in .bmp as the 8-bit palettised picture itself.",
         RunRender},
        {"render-all",
         {"PKG.pac", "DIR"},
         0,
         {{"sheet", "SHEET.jpg", "also one contact sheet of every state, labelled"}},
         "Writes all 48 states as JPEG files in DIR, each named after its state\n"
         "(night_door-half_box-open_bed-sleeping_letters.jpg).",
         RunRenderAll},
        {"thumbnail",
         {"PKG.pac", "OUT.png", "SIZE"},
         1,
         {},
         "Writes the room by day, everything closed, as a PNG scaled to fit a square of\n"
         "SIZE pixels (1 to 4096, default 256), for file managers' thumbnailers. The PNG\n"
         "is made whole, then written into OUT.png in place, since the thumbnailer holds\n"
         "that file open. Gives up after ten seconds, saying so, with exit status 2.",
         RunThumbnail},
    };
    return commands;
}

} // namespace tessaly::cli
