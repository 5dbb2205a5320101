// The language of the window's own texts: Japanese where the user's locale is
// Japanese, English (the language the texts are written in) otherwise. The
// translations are built into the program from translations/*.ts. The
// buttons' captions, the instruction text and the instrument names are not
// translated: they read the same in every language.
#pragma once

#include <QLocale>
#include <QTranslator>
#include <memory>

enum class WindowLanguage { English, Japanese };

WindowLanguage windowLanguageFor(const QLocale& locale);

// The translator of the window's texts for `locale`; none for English, whose
// texts are the program's own.
std::unique_ptr<QTranslator> windowTranslatorFor(const QLocale& locale);
