#include "tessaly/version.h"
#include "ui/app/startup.h"
#include "ui/shell/errorguard.h"
#include "ui/shell/qtdesktop.h"
#include "ui/shell/settingsstore.h"
#include "ui/shell/shellstyle.h"
#include "ui/shell/tmainform.h"

#include <QApplication>
#include <QSessionManager>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <getopt.h>
#include <string>
#include <vector>

namespace {

const char* const HelpText =
    "usage: tessaly [OPTION]... [ROOM.pac]\n\n"
    "Starts the Tessaly editor of room packages, with ROOM.pac open when one is named.\n"
    "Qt's own options (-platform, -style, -session and the others) are taken too.\n\n"
    "Options:\n"
    "  -h, --help     show this help and exit\n"
    "  -V, --version  show the version and exit\n"
    "  --             what follows is the package's name, whatever it starts with\n\n"
    "See tessaly(1).\n";

const struct option LongOptions[] = {
    {"help", no_argument, nullptr, 'h'}, {"version", no_argument, nullptr, 'V'}, {}};

// What the words ask for, as getopt_long reads them.
struct Request {
    int option = 0;                    // the first of 'h' and 'V' given, else 0
    std::string wrong;                 // the first thing wrong, in getopt's words
    std::vector<std::string> operands; // the package's name, if any
};

std::string WrongOption(const char* word) {
    if (optopt == 'h' || optopt == 'V') {
        return std::string("option '--") + (optopt == 'h' ? "help" : "version") +
               "' doesn't allow an argument";
    }
    return optopt ? std::string("invalid option -- '") + static_cast<char>(optopt) + "'"
                  : "unrecognized option '" + std::string(word) + "'";
}

// Reads argv[1..count) with getopt_long; longOnly also takes Qt's "-style" form as one
// word, so that its letters are not read as options. Operands stay in their place.
Request Read(int count, char* argv[], bool longOnly) {
    std::vector<char*> words(argv, argv + count);
    words.push_back(nullptr);
    Request request;
    optind = 0;
    opterr = 0;
    const auto next = longOnly ? getopt_long_only : getopt_long;
    for (int result; (result = next(count, words.data(), "-:hV", LongOptions, nullptr)) != -1;) {
        if (result == 1) {
            request.operands.emplace_back(optarg);
        } else if (result == 'h' || result == 'V') {
            request.option = request.option ? request.option : result;
        } else if (request.wrong.empty()) {
            request.wrong = WrongOption(words[optind - 1]);
        }
    }
    return request;
}

// The package the command line names (none or one), once Qt has taken its own options
// from the words before "--" (count of them left); the words after "--" are names,
// whatever they hold. False when the command line is wrong, as said on standard error.
bool PackageNamed(int count, char* argv[], int argc, int end, std::vector<std::string>& names) {
    Request request = Read(count, argv, false);
    names = request.operands;
    names.insert(names.end(), argv + std::min(end + 1, argc), argv + argc);
    if (request.wrong.empty() && names.size() > 1) {
        request.wrong = "extra operand '" + names[1] + "'";
    }
    if (!request.wrong.empty()) {
        std::fprintf(stderr, "tessaly: %s\nTry 'tessaly --help' for more information.\n",
                     request.wrong.c_str());
    }
    return request.wrong.empty();
}

} // namespace

// tessaly [OPTION]... [ROOM.pac]: starts the editor, with the package open when one is
// named. Help and the version are answered before Qt starts, so they need no display.
int main(int argc, char* argv[]) {
    const int end = static_cast<int>(
        std::find_if(argv, argv + argc,
                     [](const char* word) { return std::strcmp(word, "--") == 0; }) -
        argv);
    const Request asked = Read(end, argv, true);
    if (asked.option) {
        if (asked.option == 'h') {
            std::fputs(HelpText, stdout);
        } else {
            std::printf("tessaly %s\n", tessaly::TessalyVersion);
        }
        return std::fflush(stdout) == 0 ? 0 : 2;
    }
    int qtCount = end; // Qt takes its options from the words before "--" only
    QApplication application(qtCount, argv);
    // Lets the desktop match the window to its menu entry (and its icon) under Wayland.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.tessaly.Tessaly"));
    std::vector<std::string> package;
    if (!PackageNamed(qtCount, argv, argc, end, package)) {
        return 2;
    }
    QApplication::setStyle(new tessaly::ShellStyle);
    tessaly::QtDesktop desktop;
    tessaly::SettingsStore settings;
    auto form = tessaly::CreateMainForm(desktop, settings, QApplication::applicationFilePath());
    if (!form) {
        return 1;
    }
    // The session's end asks about changes as the close box does.
    QObject::connect(&application, &QGuiApplication::commitDataRequest, form.get(),
                     [&form](QSessionManager& manager) {
                         if (!form->SessionMayEnd(manager.allowsInteraction())) {
                             manager.cancel();
                         }
                         manager.release();
                     });
    form->show();
    tessaly::RunGuarded(desktop, form.get(), [&] { form->OfferRecoveredRooms(); });
    if (!package.empty()) {
        tessaly::RunGuarded(desktop, form.get(), [&] { form->OpenPackageFile(package[0]); });
    }
    return QApplication::exec();
}
