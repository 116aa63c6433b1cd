// The label editor: opened on a label just placed or on one already there, style
// changes shown at once (on one label or every label of its kind), OK recording the
// whole edit once and Cancel leaving the labels as they were.
#include "ui/views/DlgAnnotation.h"
#include "views/NLabel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSlider>

#include "RunningProgram.h"

using corvane::NLabel;
using corvane::NLabelStyle;
using corvane::test::click;
using corvane::test::RunningProgram;
using corvane::ui::DlgAnnotation;

// Registers NStringArray with the meta-type system so it can be a QTest data column and be read
// with QFETCH.
Q_DECLARE_METATYPE(corvane::NStringArray)

namespace
{
// The anchor lies on the femur box's face at z = 0.1 (centre z 0 plus half 0.1); only the fill
// colour differs between the two model labels that addThreeLabels adds.
NLabel modelLabel(corvane::NColour fill)
{
    NLabel label(NLabel::kModel);
    label.loaded = 1;
    label.anchor = { 0.0, -0.35, 0.1 };
    label.labelPoint = { 0.2, -0.2, 0.1 };
    label.normal = { 0.0, 0.0, 1.0 };
    label.style.fillColour = fill;
    label.SetText(std::u16string(u"femur"));
    return label;
}

// In the control tests this is the "comment label" row: it gets a width slider, and show-always,
// omit-line and stipple are disabled for it.
NLabel commentLabel()
{
    NLabel label(NLabel::kScreen);
    label.loaded = 1;
    label.anchor = { -0.3, -0.3, 1e9 };
    label.labelPoint = label.anchor;
    label.SetText(std::u16string(u"note"));
    return label;
}

// Two model labels and a comment label, added to the view as completed changes.
void addThreeLabels(RunningProgram& run)
{
    // Each AddLabel is its own completed change, giving labels 0 and 1 (fills 0x0000FF and
    // 0x00FF00) and label 2, the comment.
    run.document().AddLabel(modelLabel(0x0000FF));
    run.document().AddLabel(modelLabel(0x00FF00));
    run.document().AddLabel(commentLabel());
}

// Finds a child by type and object name; it is null when no such child exists.
template<typename T>
T* control(DlgAnnotation* dialog, const char* name)
{
    return dialog->findChild<T*>(QLatin1String(name));
}

// Read afresh on every call, so the tests see edits the open editor makes straight away.
const corvane::NLabelList& labelsOf(RunningProgram& run)
{
    return run.scene().view.labels;
}
} // namespace

// One fixture serves every test function; init() clears what a test can leave behind before the
// next one starts.
class TestAnnotationDialog : public QObject
{
    Q_OBJECT

    corvane::test::GuiFixture m_fixture;

  public:
    // QTEST_MAIN calls initMain before it creates the application object, which is when the OpenGL
    // and browser set-up has to happen.
    static void initMain()
    {
        corvane::test::prepareOpenGl();
    }

  private slots:
    // Runs before each test: it removes any saved view and restores the default label styles,
    // which an accepted apply-to-all edit changes for later labels of that kind.
    void init()
    {
        QFile::remove(QString::fromStdString(m_fixture.lastViewPath()));
        corvane::ResetDefaultLabelStyles();
    }

    // Alt+A plus two clicks on the background places a label and opens the editor on it. The
    // editor starts with "?" selected so typing replaces it. OK turns placement and text into a
    // single history entry that one Ctrl+Z removes.
    void aLabelPlacedOnTheBackgroundOpensTheEditorAndOkKeepsTheTextTyped()
    {
        RunningProgram run;
        QVERIFY(run.start(m_fixture));
        auto* view = run.view();
        const uint64_t before = run.document().History().CurrentSerial();
        QTest::keyClick(view, Qt::Key_A, Qt::AltModifier);
        click(view, QPoint(40, 40));
        click(view, QPoint(120, 60));
        // QTRY_VERIFY keeps processing events until the condition holds, so an editor opened later
        // in the event loop is still found.
        QTRY_VERIFY(view->labelEditor() != nullptr);
        DlgAnnotation* editor = view->labelEditor();
        QCOMPARE(editor->windowTitle(), QStringLiteral("Edit Label"));
        QCOMPARE(editor->labelIndex(), 0);
        // Not yet a completed change: the view is not modified while the editor is open.
        QCOMPARE(run.document().History().CurrentSerial(), before);

        auto* text = control<QPlainTextEdit>(editor, "text");
        QCOMPARE(text->textCursor().selectedText(), QStringLiteral("?"));
        QTest::keyClicks(text, QStringLiteral("Fovea"));
        // Return starts a second text line, giving the lines "Fovea" and "capitis".
        QTest::keyClick(text, Qt::Key_Return);
        QTest::keyClicks(text, QStringLiteral("capitis"));
        control<QPushButton>(editor, "ok")->click();
        QVERIFY(view->labelEditor() == nullptr);
        QVERIFY(labelsOf(run)[0].style.textLines ==
                (corvane::NStringArray{ u"Fovea", u"capitis" }));
        QCOMPARE(run.document().History().CurrentSerial(), before + 1);
        QVERIFY(run.title().contains(QLatin1Char('*')));
        // One undo takes the whole label away.
        QVERIFY(run.activate());
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(labelsOf(run).Count(), 0);
    }

    // While the editor is open the placed label already exists (count 1), yet Cancel leaves
    // neither a label, a history entry nor a modified mark in the title.
    void cancelRemovesANewLabelWithoutATrace()
    {
        RunningProgram run;
        QVERIFY(run.start(m_fixture));
        auto* view = run.view();
        const uint64_t before = run.document().History().CurrentSerial();
        QTest::keyClick(view, Qt::Key_O, Qt::AltModifier);
        click(view, QPoint(200, 200));
        QTRY_VERIFY(view->labelEditor() != nullptr);
        QCOMPARE(view->labelEditor()->windowTitle(), QStringLiteral("Edit Comment Label"));
        QCOMPARE(labelsOf(run).Count(), 1);
        control<QPushButton>(view->labelEditor(), "cancel")->click();
        QCOMPARE(labelsOf(run).Count(), 0);
        QCOMPARE(run.document().History().CurrentSerial(), before);
        QVERIFY(!run.title().contains(QLatin1Char('*')));
    }

    // Every control edits label 0 live without adding a history entry, and reject restores every
    // label exactly, compared field by field with copies taken before.
    void styleChangesShowAtOnceAndCancelPutsEveryLabelBack()
    {
        RunningProgram run;
        QVERIFY(run.start(m_fixture));
        addThreeLabels(run);
        const corvane::NLabelList before = labelsOf(run);
        const uint64_t serial = run.document().History().CurrentSerial();
        DlgAnnotation* editor = run.view()->editLabel(0, false);
        QVERIFY(editor != nullptr);
        std::vector<QColor> offered;
        // The colour dialog is replaced so the test needs no user; the replacement records the
        // custom colours offered and picks QColor(0x10, 0x20, 0x30), which the label stores as
        // 0x302010.
        editor->setColourChooser(
          [&](const QColor&, const std::vector<QColor>& custom)
          {
              offered = custom;
              return std::optional<QColor>(QColor(0x10, 0x20, 0x30));
          });

        control<QCheckBox>(editor, "border")->setChecked(true);
        control<QCheckBox>(editor, "transparent")->setChecked(true);
        QVERIFY(labelsOf(run)[0].style.flags & NLabelStyle::kBorder);
        QVERIFY(labelsOf(run)[0].style.flags & NLabelStyle::kTransparent);
        // Only the edited label changes; label 1 still equals its earlier copy.
        QVERIFY(labelsOf(run)[1] == before[1]);
        // A fill colour makes the box opaque again.
        control<QPushButton>(editor, "fillColour")->click();
        QCOMPARE(labelsOf(run)[0].style.fillColour, corvane::NColour(0x302010));
        QCOMPARE(labelsOf(run)[0].style.flags & NLabelStyle::kTransparent, 0u);
        QVERIFY(!control<QCheckBox>(editor, "transparent")->isChecked());
        QVERIFY(!offered.empty());
        control<QComboBox>(editor, "pointer")->setCurrentIndex(1);
        QCOMPARE(labelsOf(run)[0].style.flags & NLabelStyle::kPointerMask,
                 NLabelStyle::kPointerSpot);
        // Live edits do not count as changes until OK.
        QCOMPARE(run.document().History().CurrentSerial(), serial);

        editor->reject();
        for (int32_t i = 0; i < before.Count(); ++i)
        {
            QVERIFY(labelsOf(run)[i] == before[i]);
        }
        QCOMPARE(run.document().History().CurrentSerial(), serial);
    }

    // Ticking apply-to-all copies label 0's style onto label 1 at once and sends later edits to
    // both, while the comment label stays untouched. OK records all of it as one entry, and one
    // Undo reverts both labels.
    void applyToAllStylesEveryLabelOfItsKindAndOkRecordsOnce()
    {
        RunningProgram run;
        QVERIFY(run.start(m_fixture));
        addThreeLabels(run);
        const NLabel comment = labelsOf(run)[2];
        const uint64_t serial = run.document().History().CurrentSerial();
        DlgAnnotation* editor = run.view()->editLabel(0, false);
        QVERIFY(editor != nullptr);
        control<QCheckBox>(editor, "applyToAll")->setChecked(true);
        // The other model label takes the edited label's style; the comment keeps its own.
        QCOMPARE(labelsOf(run)[1].style.fillColour, corvane::NColour(0x0000FF));
        control<QCheckBox>(editor, "stipple")->setChecked(true);
        control<QComboBox>(editor, "alignment")->setCurrentIndex(2);
        // Alignment index 2 corresponds to kRightAligned on both model labels.
        for (int32_t i : { 0, 1 })
        {
            const uint32_t flags = labelsOf(run)[i].style.flags;
            QVERIFY(flags & NLabelStyle::kStipple);
            QCOMPARE(flags & NLabelStyle::kAlignmentMask, NLabelStyle::kRightAligned);
        }
        QVERIFY(labelsOf(run)[2] == comment);

        editor->accept();
        QCOMPARE(run.document().History().CurrentSerial(), serial + 1);
        // The next label of the kind looks the same.
        const NLabel next(NLabel::kModel);
        QVERIFY(next.style.flags & NLabelStyle::kStipple);
        QCOMPARE(next.style.fillColour, corvane::NColour(0x0000FF));
        // Undo takes the whole edit back at once.
        QVERIFY(run.document().Undo());
        QCOMPARE(labelsOf(run)[1].style.fillColour, corvane::NColour(0x00FF00));
        QCOMPARE(labelsOf(run)[0].style.flags & NLabelStyle::kStipple, 0u);
    }

    // An Undo while the editor is open replaces the labels underneath it: the editor closes, and
    // the label count and flags afterwards show that neither its border edit nor its cancel
    // handling reached the view.
    void anotherViewClosesTheEditorAndKeepsItsLabels()
    {
        RunningProgram run;
        QVERIFY(run.start(m_fixture));
        addThreeLabels(run);
        DlgAnnotation* editor = run.view()->editLabel(0, true);
        QVERIFY(editor != nullptr);
        control<QCheckBox>(editor, "border")->setChecked(true);
        QVERIFY(labelsOf(run)[0].style.flags & NLabelStyle::kBorder);
        QVERIFY(run.document().Undo()); // back to the two model labels
        QTRY_VERIFY(run.view()->labelEditor() == nullptr);
        // Neither the border nor the removal of the "new" label reached that view.
        QCOMPARE(labelsOf(run).Count(), 2);
        QCOMPARE(labelsOf(run)[0].style.flags & NLabelStyle::kBorder, 0u);
    }

    // Trailing empty lines are dropped, a leading empty line is kept, and text with no non-empty
    // line becomes "?".
    void okSetsTheTextByTheLineRules_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<corvane::NStringArray>("lines");
        QTest::newRow("empty lines at the end go") << "a\n\n" << corvane::NStringArray{ u"a" };
        QTest::newRow("an empty first line stays") << "\nb" << corvane::NStringArray{ u"", u"b" };
        QTest::newRow("nothing typed") << "" << corvane::NStringArray{ u"?" };
        QTest::newRow("only empty lines") << "\n\n" << corvane::NStringArray{ u"?" };
    }

    // setPlainText replaces the whole text of label 1 before accept applies the line rules.
    void okSetsTheTextByTheLineRules()
    {
        QFETCH(QString, typed);
        QFETCH(corvane::NStringArray, lines);
        RunningProgram run;
        QVERIFY(run.start(m_fixture));
        addThreeLabels(run);
        DlgAnnotation* editor = run.view()->editLabel(1, false);
        QVERIFY(editor != nullptr);
        control<QPlainTextEdit>(editor, "text")->setPlainText(typed);
        editor->accept();
        QVERIFY(labelsOf(run)[1].style.textLines == lines);
    }

    void theControlsFollowTheKindOfLabel_data()
    {
        QTest::addColumn<int>("label");
        QTest::addColumn<bool>("pointer");
        QTest::addColumn<bool>("width");
        QTest::addColumn<bool>("showAlways");
        QTest::addColumn<bool>("stipple");
        QTest::newRow("model label") << 0 << true << false << true << true;
        QTest::newRow("circle label") << 1 << false << false << true << true;
        QTest::newRow("comment label") << 2 << false << true << false << false;
    }

    // The circle label has only its kind and loaded set. The omit-line box follows the same column
    // as show-always.
    void theControlsFollowTheKindOfLabel()
    {
        QFETCH(int, label);
        QFETCH(bool, pointer);
        QFETCH(bool, width);
        QFETCH(bool, showAlways);
        QFETCH(bool, stipple);
        RunningProgram run;
        QVERIFY(run.start(m_fixture));
        run.document().AddLabel(modelLabel(0));
        NLabel circle(NLabel::kCircle);
        circle.loaded = 1;
        run.document().AddLabel(circle);
        run.document().AddLabel(commentLabel());
        DlgAnnotation* editor = run.view()->editLabel(label, false);
        QVERIFY(editor != nullptr);
        QCOMPARE(control<QComboBox>(editor, "pointer")->isVisible(), pointer);
        QCOMPARE(control<QSlider>(editor, "width")->isVisible(), width);
        QCOMPARE(control<QCheckBox>(editor, "showAlways")->isEnabled(), showAlways);
        QCOMPARE(control<QCheckBox>(editor, "omitLine")->isEnabled(), showAlways);
        QCOMPARE(control<QCheckBox>(editor, "stipple")->isEnabled(), stipple);
        if (width)
        {
            // The slider sets the width of the comment's box and shows it.
            control<QSlider>(editor, "width")->setValue(200);
            // The slider value becomes textWidth as it stands: 200 gives 200, and the label beside
            // the slider shows "200".
            QCOMPARE(int(labelsOf(run)[label].textWidth), 200);
            QCOMPARE(control<QLabel>(editor, "widthText")->text(), QStringLiteral("200"));
        }
        editor->reject();
    }

    // The editor overlaps the view's right edge by 10 pixels and is centred vertically on it; for
    // example, a 440-pixel view and a 300-pixel editor put it 70 pixels below the view's top.
    void theEditorStandsBesideTheViewInsideTheScreen()
    {
        RunningProgram run;
        QVERIFY(run.start(m_fixture));
        run.document().AddLabel(commentLabel());
        auto* view = run.view();
        DlgAnnotation* editor = view->editLabel(0, false);
        QVERIFY(editor != nullptr);
        const QPoint topRight = view->mapToGlobal(QPoint(view->width(), 0));
        QCOMPARE(editor->x(), topRight.x() - 10);
        QCOMPARE(editor->y(), topRight.y() + (view->height() - editor->height()) / 2);
        editor->reject();

        // A view reaching the screen's right edge: the editor ends 10 pixels inside it.
        const QRect screen = view->screen()->availableGeometry();
        // shift moves the view's right edge to just past the screen's right edge, and y 0 puts the
        // frame at the top; the wait below accepts a position within 20 pixels.
        const int shift = screen.right() + 1 - view->mapToGlobal(QPoint(view->width(), 0)).x();
        run.frame()->move(run.frame()->x() + shift, 0);
        QTRY_VERIFY(view->mapToGlobal(QPoint(view->width(), 0)).x() > screen.right() - 20);
        editor = view->editLabel(0, false);
        QVERIFY(editor != nullptr);
        QCOMPARE(editor->x() + editor->width(), screen.right() + 1 - 10);
        editor->reject();
    }

    // The custom colours are each label's fill, text, border and line colours, with duplicates
    // skipped. The border repeats the fill, so six labels give 6 × 3 = 18 distinct colours, capped
    // at 16. First-appearance order begins 0x00, 0x01, 0x02 from label 0, then 0x10 from label 1.
    void theCustomColoursAreTheLabelsColoursEachOnceAtMost16()
    {
        corvane::NLabelList labels;
        for (corvane::NColour c = 0; c < 6; ++c)
        {
            NLabel label(NLabel::kModel);
            label.style.fillColour = 0x10 * c;
            label.style.textColour = 0x10 * c + 1;
            label.style.borderColour = 0x10 * c; // the fill again
            label.style.lineColour = 0x10 * c + 2;
            labels.Append(label);
        }
        const std::vector<QColor> colours = corvane::ui::LabelCustomColours(labels);
        QCOMPARE(colours.size(), size_t(16));
        QCOMPARE(colours[0], corvane::ui::ToQColor(0x00));
        QCOMPARE(colours[1], corvane::ui::ToQColor(0x01));
        QCOMPARE(colours[2], corvane::ui::ToQColor(0x02));
        QCOMPARE(colours[3], corvane::ui::ToQColor(0x10));
        // NColour keeps red in its low byte: 0x302010 is red 0x10, green 0x20, blue 0x30, in both
        // directions.
        QCOMPARE(corvane::ui::ToQColor(0x302010), QColor(0x10, 0x20, 0x30));
        QCOMPARE(corvane::ui::FromQColor(QColor(0x10, 0x20, 0x30)), corvane::NColour(0x302010));
    }
};

// Creates the application object after initMain and runs the private slots, calling init() before
// each one.
QTEST_MAIN(TestAnnotationDialog)
#include "tst_annotation_dialog.moc"
