/*
 * Implements the package commands new, info, check, unpack and pack, and the table that lists them
 * for the dispatcher. new and pack both end in WritePackage. It reads the header template from the
 * program's data folder, encodes the package from the texts and one picture per slot, and writes
 * the file. The two commands differ only in where the pictures and starting texts come from: the
 * built-in set with no texts, or an unpacked folder. Each step that reads or makes a file's
 * contents runs inside ForFile under that file's name.
 */
#include "cli/clitool.h"
#include "cli/commandtexts.h"
#include "cli/packagecheck.h"
#include "cli/packageinfo.h"
#include "core/art/builtinpictures.h"
#include "core/base/datafiles.h"
#include "core/base/paths.h"
#include "core/base/platformerror.h"
#include "core/bitmap/bmpcodec.h"
#include "core/package/roomfolder.h"
#include "core/package/roompackage.h"
#include "core/pictures/picturecheck.h"

namespace tessaly::cli {
namespace {

Bytes HeaderTemplate() {
    const std::string folder = ProgramDataDir();
    Bytes bytes;
    // ForFile is given the template file's full path, while ReadHeaderTemplate takes only the
    // folder and finds the file in it.
    ForFile(DataFilePath(folder, HeaderTemplateFileName),
            [&] { bytes = ReadHeaderTemplate(folder); });
    return bytes;
}

void WritePackage(const std::string& file, const RoomTexts& texts,
                  const std::function<const SlotPicture&(PartSlot)>& pictureOf) {
    const Bytes headerTemplate = HeaderTemplate();
    Bytes package;
    // The whole package is encoded in memory before WriteOutput runs, so an exception while
    // encoding leaves no output written. Each slot's picture is turned into its package bitmap
    // when the encoder asks for that slot.
    ForFile(file, [&] {
        package = EncodeRoomPackage(headerTemplate, texts,
                                    [&](PartSlot slot) { return PackageBitmap(pictureOf(slot)); });
    });
    WriteOutput(file, package);
}

// These options are shared by new and pack. EncodingOption is included so --encoding can say how
// the given UTF-8 texts are written.
const std::vector<Option> TextOptions{
    {"name", "T", "the room's name, UTF-8 (at most 127 bytes written)"},
    {"comment", "T", "the comment, UTF-8 (at most 127 bytes written)"},
    {"copyright", "T", "the copyright line, UTF-8 (at most 127 bytes written)"},
    EncodingOption,
};

int RunNew(const Arguments& arguments, Output&, Output&) {
    // new starts from empty texts, whereas pack starts from the folder's texts. Only the options
    // given fill them in.
    WritePackage(arguments.positional[0], TextsGiven(arguments, {}),
                 [](PartSlot slot) -> const SlotPicture& { return BuiltInPictures()[slot]; });
    return 0;
}

int RunInfo(const Arguments& arguments, Output& out, Output&) {
    const std::optional<TextEncoding> encoding = EncodingGiven(arguments);
    const std::string& file = arguments.positional[0];
    // The read is capped at MaxPackageFileBytes. The same bytes are both decoded and laid out, so
    // the entry lengths printed belong to the package shown.
    const Bytes bytes = ReadInput(file, MaxPackageFileBytes);
    const RoomPackage package = DecodePackageOf(file, bytes);
    PrintPackageInfo(out, package, LayOutPackage(bytes), encoding, arguments.Flag("--json"));
    return 0;
}

int RunUnpack(const Arguments& arguments, Output&, Output&) {
    const std::string& file = arguments.positional[0];
    const std::string& folder = arguments.positional[1];
    // The --png flag is passed on so the folder also gets each part combined with its mask as one
    // PNG.
    WriteRoomFolder(folder, ReadPackage(file), ForFile, arguments.Flag("--png"));
    return 0;
}

int RunPack(const Arguments& arguments, Output&, Output& err) {
    const std::string& folder = arguments.positional[0];
    // The folder's BMPs and texts are read first. TakeRoomFolderPngs then applies the parts' PNGs
    // to room and returns the slots whose pictures now differ from their BMPs. Each of those is
    // named on standard error, and the package is still written.
    RoomPackage room = ReadRoomFolder(folder, ForFile);
    for (const PartSlot slot : TakeRoomFolderPngs(folder, room, ForFile)) {
        err << "tessaly-pac: " << JoinPath(folder, SlotPngFileName(slot))
            << ": differs from the part's or its mask's BMP; the PNG is packed\n";
    }
    WritePackage(arguments.positional[1], TextsGiven(arguments, room.texts),
                 [&](PartSlot slot) -> const SlotPicture& { return room.pictures[slot]; });
    return 0;
}

} // namespace

// Built on the first call and returned by reference; AllCommands keeps pointers into this vector.
// The 0 in each entry is the number of trailing operands that are optional.
const std::vector<Command>& PackageCommands() {
    static const std::vector<Command> commands{
        {"new",
         {"OUT.pac"},
         0,
         TextOptions,
         "Makes a package of the built-in pictures, its header from the template beside\n"
         "the program. A text beyond ASCII needs --encoding.",
         RunNew},
        {"info",
         {"PKG.pac"},
         0,
         {{"json", nullptr, "as JSON, each text's bytes in hexadecimal beside it"},
          {"encoding", "E", "the texts' encoding unless they are UTF-8 (shift_jis)"}},
         "Shows the three texts as the editor shows them (as UTF-8 when they are, else in\n"
         "--encoding; undecodable and NUL bytes as U+FFFD) and the encoding used, then\n"
         "one line a slot: number, component name, width x height, bits per pixel,\n"
         "colour-table entries, entry length.",
         RunInfo},
        {"check",
         {"PKG.pac"},
         0,
         {},
         "Lists every problem and warning, one a line: the file's structure, and each slot\n"
         "against the rules by which the editor loads pictures (a size other than the\n"
         "built-in one is a warning). Exit status 0 clean, 1 problems found, 2 unreadable.",
         RunCheck},
        {"unpack",
         {"PKG.pac", "DIR"},
         0,
         {{"png", nullptr, "also each part with its mask as one PNG with transparency"}},
         "Writes DIR/NN-ComponentName.bmp for the forty slots (NN = 00 to 39) and\n"
         "DIR/name.txt, comment.txt and copyright.txt, the texts' bytes as they are.\n"
         "With --png also DIR/NN-ComponentName.png for the twenty parts (NN = 00 to 19):\n"
         "the part where its mask is black, fully transparent elsewhere.",
         RunUnpack},
        {"pack",
         {"DIR", "OUT.pac"},
         0,
         TextOptions,
         "Makes a package of the files that unpack writes, the texts' bytes as they are; a\n"
         "text given by --name, --comment or --copyright takes the place of its file. A\n"
         "missing or refused file is an error, and no package is written. Where a part's\n"
         "PNG (as unpack --png writes it) is there, it wins over the part's and its mask's\n"
         "BMPs: alpha of 128 or more covers the room (mask black), anything less is\n"
         "see-through (mask white, the part black there), each colour taken as the nearest\n"
         "of the part's own colour table; the BMPs still give the tables, depths and\n"
         "resolutions. A part whose pictures then differ from its BMPs is named on\n"
         "standard error, and the package is still written.",
         RunPack},
    };
    return commands;
}

} // namespace tessaly::cli
