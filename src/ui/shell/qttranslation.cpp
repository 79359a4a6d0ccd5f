/*
 * Replaces Qt's own translation with the one for a language code, so that at most one translation
 * loaded here is installed at a time.
 */
#include "ui/shell/qttranslation.h"

#include "ui/shell/narrowtext.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace tessaly {

void LoadQtTranslation(const std::string& languageCode) {
    // Owned by this function across calls; null while none is installed.
    static QTranslator* loaded = nullptr;
    if (loaded) {
        QCoreApplication::removeTranslator(loaded);
        delete loaded;
        loaded = nullptr;
    }
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(QStringLiteral("qtbase_") + Wide(languageCode),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(translator.get())) {
        loaded = translator.release();
    }
}

} // namespace tessaly
