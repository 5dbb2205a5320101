/*
 * Checks that windowLanguageFor picks Japanese only when the locale's language is Japanese, and
 * that windowTranslatorFor returns a translator in exactly those cases and null otherwise. The
 * translator carries its Japanese texts inside the program. Installing it on the application turns
 * the key list window's title and column header into Japanese. The translator is removed again at
 * the end, so tests that run later in the same process see the English texts.
 */
#include "window/shell/window_language.h"

#include <QCoreApplication>
#include <QTableWidget>
#include <gtest/gtest.h>

#include "window/table/key_list_window.h"

namespace {

// The locale name is parsed by QLocale; "C" is the plain C locale, and like every non-Japanese
// case it expects English.
struct LocaleCase {
    const char* locale;
    WindowLanguage expected;
};

class WindowLanguageTest : public testing::TestWithParam<LocaleCase> {};

TEST_P(WindowLanguageTest, JapaneseOnlyForAJapaneseLocale) {
    const QLocale locale(QString::fromLatin1(GetParam().locale));
    EXPECT_EQ(windowLanguageFor(locale), GetParam().expected);
    const std::unique_ptr<QTranslator> translator = windowTranslatorFor(locale);
    // For each English case the translator must be null, so that caller installs nothing.
    EXPECT_EQ(translator != nullptr, GetParam().expected == WindowLanguage::Japanese);
}

INSTANTIATE_TEST_SUITE_P(Locales, WindowLanguageTest,
                         testing::Values(LocaleCase{"ja_JP", WindowLanguage::Japanese},
                                         LocaleCase{"ja", WindowLanguage::Japanese},
                                         LocaleCase{"en_US", WindowLanguage::English},
                                         LocaleCase{"en_GB", WindowLanguage::English},
                                         LocaleCase{"de_DE", WindowLanguage::English},
                                         LocaleCase{"zh_CN", WindowLanguage::English},
                                         LocaleCase{"C", WindowLanguage::English}));

// The Japanese texts are compiled into the program, not looked for on disk.
TEST(WindowTranslator, GivesTheBuiltInJapaneseTexts) {
    const auto translator = windowTranslatorFor(QLocale(QLocale::Japanese, QLocale::Japan));
    ASSERT_NE(translator, nullptr);
    // A translator built for Japanese in Japan reports the locale name ja_JP.
    EXPECT_EQ(translator->language(), QStringLiteral("ja_JP"));
    EXPECT_EQ(translator->translate("KeyListWindow", "This list of keys"),
              QStringLiteral("このキーの一覧"));
}

// Installed, the translator turns the window's texts Japanese; without it
// they stay English.
TEST(WindowTranslator, TurnsTheKeyListJapaneseOnlyWhenInstalled) {
    {
        // Each window lives in its own block, so it is built and destroyed before the installed
        // translators change; the Japanese window is built only after installing.
        const KeyListWindow english(nullptr);
        EXPECT_EQ(english.windowTitle(), QStringLiteral("Orolune: keys"));
        EXPECT_EQ(english.table().horizontalHeaderItem(1)->text(), QStringLiteral("Key"));
    }
    const auto translator = windowTranslatorFor(QLocale(QLocale::Japanese, QLocale::Japan));
    ASSERT_NE(translator, nullptr);
    // A failed install would make the Japanese checks meaningless, so the test stops there.
    ASSERT_TRUE(QCoreApplication::installTranslator(translator.get()));
    {
        const KeyListWindow japanese(nullptr);
        EXPECT_EQ(japanese.windowTitle(), QStringLiteral("Orolune: キー一覧"));
        EXPECT_EQ(japanese.table().horizontalHeaderItem(1)->text(), QStringLiteral("キー"));
    }
    // Removing it keeps later tests in the process in English.
    QCoreApplication::removeTranslator(translator.get());
}

}  // namespace
