#include "window/shell/window_language.h"

#include <QtGlobal>

namespace {

// Where the build puts the compiled Japanese texts among the program's
// resources.
const char* const kJapaneseTexts = ":/i18n/orolune_ja.qm";

}  // namespace

// The compiled texts live in the window's static library, whose resources
// are registered only when asked for. Outside any namespace, as the macro
// requires.
static void registerWindowTexts() { Q_INIT_RESOURCE(orolune_translations); }

WindowLanguage windowLanguageFor(const QLocale& locale) {
    return locale.language() == QLocale::Japanese ? WindowLanguage::Japanese
                                                  : WindowLanguage::English;
}

std::unique_ptr<QTranslator> windowTranslatorFor(const QLocale& locale) {
    if (windowLanguageFor(locale) != WindowLanguage::Japanese)
        return nullptr;
    registerWindowTexts();
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QString::fromLatin1(kJapaneseTexts)))
        return nullptr;
    return translator;
}
