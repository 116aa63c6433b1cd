// The language dialog as the user meets it at the first start and through the
// change-language command.
#include "core/ConfigKeys.h"
#include "core/MemoryConfigStore.h"
#include "names/LanguageSelection.h"
#include "names/UiStrings.h"
#include "ui/names/LanguageDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

using corvane::ui::LanguageDialog;
using corvane::ui::QtLanguageChooser;

namespace
{

// Acts on the modal language dialog once it is open.
void whenDialogOpens(std::function<void(LanguageDialog*)> act)
{
    // The zero-time timer fires inside the modal loop that SelectLanguage starts, so the dialog is
    // open by then; a failed QVERIFY returns from this lambda only.
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<LanguageDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog != nullptr);
        act(dialog);
    });
}

int storedLanguage(const corvane::MemoryConfigStore& config)
{
    // 12345 as the default tells an unwritten value apart; the cast reads the stored unsigned
    // value back as signed.
    return static_cast<int32_t>(config.GetInt(corvane::config::kLang.section,
                                              corvane::config::kLang.key, 12345));
}

} // namespace

class TestLanguageDialog : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Resets the current language before each test so captions do not carry over from a test
        // that changed it.
        corvane::SetCurrentLanguage(-1);
    }

    void firstStartOffersEveryLanguageWithEnglishPreselected()
    {
        LanguageDialog dialog(corvane::MakeLanguageDialogRequest(-1));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Language"));
        QCOMPARE(dialog.prompt()->text(), QStringLiteral("Choose the language of the program:"));
        // The list is ordered by the languages' own names: Deutsch at 0, English at 1, Português
        // at 5, and English is preselected when no language is given.
        QCOMPARE(dialog.languageList()->count(), 6);
        QCOMPARE(dialog.languageList()->itemText(0), QStringLiteral("Deutsch"));
        QCOMPARE(dialog.languageList()->itemText(1), QStringLiteral("English"));
        QCOMPARE(dialog.languageList()->itemText(5), QStringLiteral("Português"));
        QCOMPARE(dialog.languageList()->currentIndex(), 1);
        QCOMPARE(dialog.okButton()->text(), QStringLiteral("OK"));
    }

    void captionFollowsTheCurrentLanguage()
    {
        corvane::SetCurrentLanguage(1);
        LanguageDialog dialog(corvane::MakeLanguageDialogRequest(2));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Sprache"));
        QCOMPARE(dialog.prompt()->text(), QStringLiteral("Wählen Sie die Sprache des Programms:"));
        QCOMPARE(dialog.languageList()->currentIndex(), 2); // the stored Spanish
    }

    void okWithoutTouchingTheListChoosesEnglish()
    {
        corvane::MemoryConfigStore config;
        QtLanguageChooser chooser;
        whenDialogOpens([](LanguageDialog* dialog) {
            QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
        });
        // OK on the preselected English returns and stores language 0, whose code is "en"; list
        // position and language number differ here.
        QCOMPARE(corvane::SelectLanguage(config, chooser, false), 0);
        QCOMPARE(storedLanguage(config), 0);
        QCOMPARE(QString::fromLatin1(corvane::LanguageCode()), QStringLiteral("en"));
    }

    void choosingDeutschMakesTheProgramGerman()
    {
        corvane::MemoryConfigStore config;
        QtLanguageChooser chooser;
        whenDialogOpens([](LanguageDialog* dialog) {
            dialog->languageList()->setCurrentIndex(0);
            QTest::keyClick(dialog, Qt::Key_Return); // OK is the default button
        });
        // Deutsch sits at list position 0 but is language 1, with code "de" and German strings
        // from then on.
        QCOMPARE(corvane::SelectLanguage(config, chooser, false), 1);
        QCOMPARE(storedLanguage(config), 1);
        QCOMPARE(QString::fromLatin1(corvane::LanguageCode()), QStringLiteral("de"));
        QVERIFY(corvane::LString(0) == u"Pos1");
    }

    void escapeKeepsTheStoredLanguage()
    {
        corvane::MemoryConfigStore config;
        config.WriteInt(corvane::config::kLang.section, corvane::config::kLang.key, 2);
        QtLanguageChooser chooser;
        whenDialogOpens(
          [](LanguageDialog* dialog)
          {
              QCOMPARE(dialog->languageList()->currentIndex(), 2); // the stored Spanish
              QTest::keyClick(dialog, Qt::Key_Escape);
          });
        // Escape leaves the stored language 2 in place and returns it.
        QCOMPARE(corvane::SelectLanguage(config, chooser, true), 2);
        QCOMPARE(storedLanguage(config), 2);
    }
};

QTEST_MAIN(TestLanguageDialog)
#include "tst_language_dialog.moc"
