// The quiz page on the running program: rounds of "name it" answered by keyboard (typed
// names, Enter, Esc) and of "click it" answered by clicking the model, each showing the
// structure in the main view, keeping score, restoring the selection at the end and
// keeping the round in the results file.
#include "model/NModel.h"
#include "names/StringIds.h"
#include "navigation/Quiz.h"
#include "ui/app/NSideBar.h"
#include "ui/app/PanelIds.h"
#include "ui/core/UiText.h"
#include "ui/navigation/DlgPageQuiz.h"
#include "views/NDocument.h"
#include "views/NScene.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

#include <vector>

#include "GuiFixture.h"
#include "GuiTestSupport.h"
#include "RunningProgram.h"

using corvane::QuizKind;
using corvane::QuizMode;
using corvane::ui::DlgPageQuiz;

namespace
{

std::vector<int32_t> selectedObjects(const corvane::NScene& scene)
{
    std::vector<int32_t> selected;
    for (int32_t i = 0; i < scene.LoadedCount(); ++i)
    {
        if (scene.selection.Get(i) != 0)
        {
            selected.push_back(scene.CatalogIndex(i));
        }
    }
    return selected;
}

struct Quizzing : corvane::test::RunningProgram
{
    DlgPageQuiz* page = nullptr;
    std::vector<int32_t> selectedBefore;

    bool start(const corvane::test::GuiFixture& fixture, QuizMode mode, int questions)
    {
        if (!RunningProgram::start(fixture, QSize(900, 600)))
        {
            return false;
        }
        frame()->leftBar()->SelectPage(corvane::ui::page::kQuiz);
        page = qobject_cast<DlgPageQuiz*>(frame()->leftBar()->page(corvane::ui::page::kQuiz));
        if (page == nullptr || !page->isVisible())
        {
            return false;
        }
        page->setSeed(11);
        page->setList()->setCurrentIndex(page->setList()->findData(-2)); // every structure
        page->kindList()->setCurrentIndex(page->kindList()->findData(static_cast<int>(mode)));
        page->countBox()->setValue(questions);
        selectedBefore = selectedObjects(scene());
        return page->startRound();
    }
    const corvane::QuizItem& asked() const
    {
        return page->quiz()->CurrentItem();
    }
    // Keys go where the user's keyboard is: the widget that has the focus on the page.
    void press(Qt::Key key) const
    {
        QWidget* target = page->focusWidget() != nullptr ? page->focusWidget() : page;
        QTest::keyClick(target, key);
    }
};

} // namespace

class TestQuizPage : public QObject
{
    Q_OBJECT

    corvane::test::GuiFixture m_fixture;

  public:
    static void initMain()
    {
        corvane::test::prepareOpenGl();
    }

  private slots:
    void init()
    {
        QFile::remove(QString::fromStdString(m_fixture.lastViewPath()));
    }

    void nameItIsAnsweredByKeyboard()
    {
        Quizzing run;
        QVERIFY(run.start(m_fixture, QuizMode::NameIt, 3));
        const size_t pastRounds = run.page->pastRounds().size();
        QSignalSpy answered(run.page, &DlgPageQuiz::questionAnswered);
        QSignalSpy finished(run.page, &DlgPageQuiz::roundFinished);

        // 1: a wrong name; the right one is shown, the structure alone in the view.
        QCOMPARE(run.asked().objects.empty(), false);
        QCOMPARE(selectedObjects(run.scene()), run.asked().objects);
        QCOMPARE(run.page->questionLabel()->text(),
                 corvane::ui::uiText(corvane::strings::kQuizWhatIsShown));
        QTest::keyClicks(run.page->answerField(), QStringLiteral("xylophonus"));
        run.press(Qt::Key_Return);
        QCOMPARE(answered.count(), 1);
        QCOMPARE(answered.at(0).at(0).toBool(), false);
        QVERIFY(run.page->feedbackLabel()->text().contains(
          QString::fromStdU16String(run.asked().treeText)));
        run.press(Qt::Key_Return); // on to the next question

        // 2: the Latin name ("M. biceps brachii", "femur") in capitals is right.
        QCOMPARE(selectedObjects(run.scene()), run.asked().objects);
        const QString latin = QString::fromStdU16String(run.asked().latinName).toUpper();
        QTest::keyClicks(run.page->answerField(), latin);
        run.press(Qt::Key_Return);
        QCOMPARE(answered.count(), 2);
        QCOMPARE(answered.at(1).at(0).toBool(), true);
        run.press(Qt::Key_Return);

        // 3: Esc skips; the round (three questions) is over.
        run.press(Qt::Key_Escape);
        QCOMPARE(answered.count(), 3);
        QCOMPARE(answered.at(2).at(0).toBool(), false);
        run.press(Qt::Key_Return);
        QCOMPARE(finished.count(), 1);
        QVERIFY(!run.page->inRound());
        QCOMPARE(selectedObjects(run.scene()), run.selectedBefore);
        QCOMPARE(run.page->pastRounds().size(), pastRounds + 1);
        QCOMPARE(run.page->pastRounds().back().asked, 3);
        QCOMPARE(run.page->pastRounds().back().right, 1);
        QCOMPARE(run.page->pastRounds().back().missed.empty(), false);
    }

    void clickItIsAnsweredOnTheModel()
    {
        Quizzing run;
        QVERIFY(run.start(m_fixture, QuizMode::FindIt, 3));
        QSignalSpy answered(run.page, &DlgPageQuiz::questionAnswered);
        const std::vector<corvane::test::FixtureBox> boxes = corvane::test::defaultBoxes();
        for (int question = 0; question < 3; ++question)
        {
            QVERIFY(run.page->inRound());
            QCOMPARE(run.page->quiz()->Current().kind, QuizKind::FindIt);
            QVERIFY(run.page->questionLabel()->text().contains(
              QString::fromStdU16String(run.asked().treeText)));
            const int32_t object = run.asked().objects.front();
            const auto& box =
              boxes[static_cast<size_t>(object - corvane::test::GuiFixture::kPlaceholders)];
            const QPoint at = corvane::test::screenPointOf(
              run.view(), { box.centre[0], box.centre[1], box.centre[2] });
            corvane::test::click(run.view(), at);
            QCOMPARE(answered.count(), question + 1);
            QCOMPARE(answered.back().at(0).toBool(), true);
            // The click answered; the structure is shown alone and picked (highlighted,
            // with its name in the view).
            QCOMPARE(selectedObjects(run.scene()), run.asked().objects);
            QVERIFY(run.document().Pick() >= 0);
            QCOMPARE(run.scene().CatalogIndex(run.document().Pick()), object);
            run.press(Qt::Key_Return);
        }
        QVERIFY(!run.page->inRound());
        QCOMPARE(run.page->pastRounds().back().right, 3);
        // Picking works again after the round.
        QCOMPARE(run.document().Pick(), -1);
        const auto& femur = boxes[2];
        corvane::test::click(run.view(),
                             corvane::test::screenPointOf(
                               run.view(), { femur.centre[0], femur.centre[1], femur.centre[2] }));
        QVERIFY(run.document().Pick() >= 0);
    }
};

QTEST_MAIN(TestQuizPage)
#include "tst_quiz_page.moc"
