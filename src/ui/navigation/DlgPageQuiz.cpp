/*
 * Runs quiz rounds on the quiz page. The user picks a set of structures, a kind of question and a
 * count; startRound builds QuizItems from the model's index and hands them to an NQuiz. Each
 * question goes through showQuestion. For a "name it" question it selects and frames the structure
 * and offers a typed answer and choice buttons; for a "find it" question it selects everything and
 * installs a click hook on the main view. An answer, a click or a skip ends in settled, and goOn
 * then moves to the next question or calls finishRound, which records and saves the round,
 * restores the selection saved at the start and clears the hook.
 */
#include "ui/navigation/DlgPageQuiz.h"

#include "core/LanguageCodes.h"
#include "core/Utf.h"
#include "model/NModel.h"
#include "names/StringIds.h"
#include "names/UiStrings.h"
#include "ui/app/PanelIds.h"
#include "ui/core/UiText.h"
#include "ui/views/NTileView.h"
#include "views/NDocument.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane::ui
{
namespace
{

// Entries of the set list before the systems: their data.
constexpr int kSetSelected = -1;
// System entries carry their bit number (zero or more), so these two sentinels stay negative.
constexpr int kSetAll = -2;
constexpr int kDefaultQuestions = 10;
// Upper bound of the question-count spin box; its lower bound is 0.
constexpr int kMaxQuestions = 500;
constexpr size_t kPastRoundsShown = 5;

// A text of the string table with its placeholders ("%s", "%d") filled in order.
QString filled(int id, const QStringList& values)
{
    // Example: "Score: %d of %d" with {"3", "10"} gives "Score: 3 of 10". Surplus values stop the
    // loop, and missing values leave their placeholders as they are.
    QString text = uiText(id);
    qsizetype from = 0;
    for (const QString& value : values)
    {
        qsizetype at = text.indexOf(QLatin1Char('%'), from);
        while (at >= 0 && at + 1 < text.size() && text[at + 1] != QLatin1Char('s') &&
               text[at + 1] != QLatin1Char('d'))
        {
            // A % followed by anything but s or d is skipped together with the next character, so
            // "%%" is passed over whole.
            at = text.indexOf(QLatin1Char('%'), at + 2);
        }
        if (at < 0 || at + 1 >= text.size())
        {
            break;
        }
        text.replace(at, 2, value);
        // The search resumes after the inserted value, so a % inside a value is never taken for a
        // placeholder.
        from = at + value.size();
    }
    return text;
}

} // namespace

// Each page starts from a random seed, and startRound increments it, so successive rounds use
// different seeds.
DlgPageQuiz::DlgPageQuiz(QWidget* parent)
  : DlgPageBase(page::kQuiz, strings::kQuiz, kRefreshTree, parent)
  , m_seed(QRandomGenerator::global()->generate64())
  , m_set(new QComboBox(this))
  , m_kind(new QComboBox(this))
  , m_sides(new QCheckBox(uiText(strings::kQuizSidesApart), this))
  , m_count(new QSpinBox(this))
  , m_start(new QPushButton(uiText(strings::kQuizStart), this))
  , m_question(new QLabel(this))
  , m_answer(new QLineEdit(this))
  , m_answerButton(new QPushButton(uiText(strings::kQuizAnswer), this))
  , m_skipButton(new QPushButton(uiText(strings::kQuizSkip), this))
  , m_nextButton(new QPushButton(uiText(strings::kQuizNext), this))
  , m_feedback(new QLabel(this))
  , m_score(new QLabel(this))
  , m_past(new QLabel(this))
{
    setObjectName(QStringLiteral("DlgPageQuiz"));
    m_kind->addItem(uiText(strings::kQuizNameIt), static_cast<int>(QuizMode::NameIt));
    m_kind->addItem(uiText(strings::kQuizFindIt), static_cast<int>(QuizMode::FindIt));
    m_kind->addItem(uiText(strings::kQuizBothKinds), static_cast<int>(QuizMode::Mixed));
    m_count->setRange(0, kMaxQuestions);
    m_count->setValue(kDefaultQuestions);
    for (QLabel* label : { m_question, m_feedback, m_score, m_past })
    {
        label->setWordWrap(true);
    }
    // Room for names that wrap: the side bar places the page, so the labels do not get
    // their height for the page's width on their own.
    const int line = fontMetrics().lineSpacing();
    m_question->setMinimumHeight(2 * line + 4);
    m_feedback->setMinimumHeight(3 * line + 4);
    m_question->setObjectName(QStringLiteral("quizQuestion"));
    m_feedback->setObjectName(QStringLiteral("quizFeedback"));
    m_answer->setObjectName(QStringLiteral("quizAnswer"));

    auto* count = new QHBoxLayout;
    auto* countLabel = new QLabel(uiText(strings::kQuizQuestionCount), this);
    countLabel->setWordWrap(true);
    count->addWidget(countLabel, 1);
    count->addWidget(m_count);
    auto* settings = new QVBoxLayout;
    settings->addWidget(new QLabel(uiText(strings::kQuizAskAbout), this));
    settings->addWidget(m_set);
    settings->addWidget(m_kind);
    settings->addWidget(m_sides);
    settings->addLayout(count);
    settings->addWidget(m_start);
    // Long names must not widen the page: lists and buttons take the page's width.
    for (QWidget* w : std::initializer_list<QWidget*>{ m_set, m_kind })
    {
        w->setSizePolicy(QSizePolicy::Ignored, w->sizePolicy().verticalPolicy());
    }

    auto* choices = new QVBoxLayout;
    for (int i = 0; i < NQuiz::kChoiceCount; ++i)
    {
        auto* button = new QPushButton(this);
        button->setObjectName(QStringLiteral("quizChoice%1").arg(i));
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        button->setStyleSheet(QStringLiteral("text-align: left; padding: 2px 6px"));
        connect(button,
                &QPushButton::clicked,
                this,
                [this, i]
                {
                    // There are always kChoiceCount buttons, so the button's position is checked
                    // against the choices actually offered. The guard also drops clicks when no
                    // question waits for a choice.
                    if (m_quiz && !m_quiz->Finished() && !m_quiz->Answered() &&
                        i < static_cast<int>(m_quiz->Current().choices.size()))
                    {
                        // Choice entries are indexes into Items(), and the button answers with the
                        // item it shows.
                        m_quiz->AnswerChoice(m_quiz->Current().choices[static_cast<size_t>(i)]);
                        settled();
                    }
                });
        m_choices.push_back(button);
        choices->addWidget(button);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_answerButton);
    buttons->addWidget(m_skipButton);
    buttons->addWidget(m_nextButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(settings);
    layout->addSpacing(8);
    layout->addWidget(m_question);
    layout->addWidget(m_answer);
    layout->addLayout(choices);
    layout->addLayout(buttons);
    layout->addWidget(m_feedback);
    layout->addWidget(m_score);
    layout->addStretch();
    layout->addWidget(m_past);

    connect(m_start, &QPushButton::clicked, this, [this] { startRound(); });
    connect(m_answerButton, &QPushButton::clicked, this, &DlgPageQuiz::enterPressed);
    connect(m_skipButton, &QPushButton::clicked, this, &DlgPageQuiz::skip);
    connect(m_nextButton, &QPushButton::clicked, this, &DlgPageQuiz::goOn);
    // Enter and Esc are the page's while a round goes on, before any window shortcut.
    for (QWidget* w : std::initializer_list<QWidget*>{
           this, m_answer, m_answerButton, m_skipButton, m_nextButton })
    {
        w->installEventFilter(this);
    }
    // The choice buttons can hold focus too, so Enter and Esc must be caught on them as well.
    for (QPushButton* button : m_choices)
    {
        button->installEventFilter(this);
    }
    // At first nothing is asked; only the settings and Start are usable.
    showQuestion();
}

DlgPageQuiz::~DlgPageQuiz()
{
    // The hook captures this page, so it is cleared before the page goes away.
    if (m_mainView != nullptr)
    {
        m_mainView->setObjectClickHook({});
    }
}

void DlgPageQuiz::setProgram(const NModel* model, NTileView* mainView, std::string resultsPath)
{
    m_model = model;
    m_mainView = mainView;
    m_resultsPath = std::move(resultsPath);
    m_indexBuilt = false; // built when the first round starts, not while the program starts
    if (!m_resultsPath.empty())
    {
        // Past rounds are loaded only when a results path is given; otherwise results last for
        // this session only.
        m_rounds = LoadQuizResults(m_resultsPath).rounds;
    }
    fillSets();
    showPastRounds();
}

void DlgPageQuiz::UpdatePage(uint32_t bits)
{
    // The set list is refilled only between rounds, from whatever the current scene loads at that
    // time.
    if (!inRound())
    {
        fillSets();
    }
    DlgPageBase::UpdatePage(bits);
}

void DlgPageQuiz::fillSets()
{
    // The current choice is remembered by its data and restored after the refill. If its system is
    // gone, the first entry, "selected structures", is chosen.
    const QVariant chosen = m_set->currentData();
    m_set->clear();
    m_set->addItem(uiText(strings::kQuizSelectedStructures), kSetSelected);
    m_set->addItem(uiText(strings::kQuizAllStructures), kSetAll);
    if (m_model != nullptr && document() != nullptr)
    {
        // One entry per body system the view holds, SKIN aside.
        uint32_t systems = 0;
        const NScene& scene = document()->CurrentScene();
        for (int32_t i = 0; i < scene.LoadedCount(); ++i)
        {
            // contentId is OR-ed in as a mask in which bit k stands for system k. For example,
            // 0b1010 adds entries for systems 1 and 3, with data 1 and 3.
            if (const NObjectRecord* record = m_model->ObjectRecord(scene.CatalogIndex(i)))
            {
                systems |= record->contentId;
            }
        }
        for (int k = 1; k < 32; ++k)
        {
            if ((systems & (1u << k)) != 0)
            {
                m_set->addItem(toQString(m_model->SystemDisplayName(k)), k);
            }
        }
    }
    const int index = m_set->findData(chosen);
    m_set->setCurrentIndex(index >= 0 ? index : 0);
}

bool DlgPageQuiz::startRound()
{
    NDocument* doc = document();
    if (m_model == nullptr || doc == nullptr)
    {
        return false;
    }
    const NScene& scene = doc->CurrentScene();
    const int set = m_set->currentData().toInt();
    std::vector<int32_t> offered;
    for (int32_t i = 0; i < scene.LoadedCount(); ++i)
    {
        // For "selected structures", only the selected loaded objects are offered. For every other
        // set, all loaded objects are offered and systemMask narrows them.
        if (set != kSetSelected || scene.selection.Get(i) != 0)
        {
            offered.push_back(scene.CatalogIndex(i));
        }
    }
    std::sort(offered.begin(), offered.end());
    QuizSetRule rule;
    rule.onlyObjects = offered;
    rule.sides = m_sides->isChecked();
    if (set >= 0)
    {
        // Example: set 3 gives the mask 0x8.
        rule.systemMask = 1u << set;
    }
    if (!m_indexBuilt)
    {
        // The index is built once, on the first round, in the language current at that moment; an
        // out-of-range language falls back to 0.
        const int language = CurrentLanguage();
        m_index.Build(*m_model, language >= 0 && language < kLanguageCount ? language : 0);
        m_indexBuilt = true;
    }
    std::vector<QuizItem> items =
      offered.empty() ? std::vector<QuizItem>{} : BuildQuizItems(*m_model, m_index, rule);
    if (items.empty())
    {
        m_feedback->setText(uiText(strings::kQuizNothingToAsk));
        return false;
    }
    m_setName = m_set->currentText();
    // Saved only if none is held yet, so the selection restored later is the one from before the
    // quiz changed it.
    if (!m_selectionBefore)
    {
        m_selectionBefore = scene.selection;
    }
    const auto mode = static_cast<QuizMode>(m_kind->currentData().toInt());
    // Each round takes the next seed.
    m_quiz = std::make_unique<NQuiz>(std::move(items), mode, m_seed++, m_count->value());
    m_feedback->clear();
    showQuestion();
    return true;
}

std::vector<int32_t> DlgPageQuiz::loadedObjectsOf(const QuizItem& item) const
{
    std::vector<int32_t> loaded;
    const NScene& scene = document()->CurrentScene();
    for (int32_t i = 0; i < scene.LoadedCount(); ++i)
    {
        // binary_search requires item.objects to be sorted. The result holds loaded positions, not
        // catalog indexes, and a document must exist.
        if (std::binary_search(item.objects.begin(), item.objects.end(), scene.CatalogIndex(i)))
        {
            loaded.push_back(i);
        }
    }
    return loaded;
}

void DlgPageQuiz::showStructure(const QuizItem& item)
{
    document()->SelectObjects(loadedObjectsOf(item), true);
    if (m_mainView != nullptr)
    {
        m_mainView->frameSelection();
    }
}

QString DlgPageQuiz::namesOf(const QuizItem& item) const
{
    QString text = toQString(item.treeText);
    // The Latin name is added only when it differs after FoldName, so a tree name that is already
    // the Latin one is not repeated.
    if (FoldName(item.treeText) != FoldName(item.latinName))
    {
        text += QStringLiteral(" (%1)").arg(toQString(item.latinName));
    }
    if (item.side != QuizSide::Both)
    {
        text += QStringLiteral(" - ") +
                uiText(item.side == QuizSide::Left ? strings::kLeft : strings::kRight);
    }
    return text;
}

void DlgPageQuiz::showQuestion()
{
    // Every widget's visibility and enabled state is derived here from the quiz state, which is
    // why each state change ends by calling this.
    const bool asking = m_quiz && !m_quiz->Finished();
    const bool answered = asking && m_quiz->Answered();
    const bool nameIt = asking && m_quiz->Current().kind == QuizKind::NameIt;
    m_question->setVisible(asking);
    m_answer->setVisible(nameIt);
    m_answer->setEnabled(nameIt && !answered);
    m_answerButton->setVisible(nameIt);
    m_answerButton->setEnabled(!answered);
    m_skipButton->setVisible(asking);
    m_skipButton->setEnabled(!answered);
    m_nextButton->setVisible(asking);
    m_nextButton->setEnabled(answered);
    m_start->setEnabled(!asking);
    for (size_t i = 0; i < m_choices.size(); ++i)
    {
        const bool shown = nameIt && i < m_quiz->Current().choices.size();
        m_choices[i]->setVisible(shown);
        m_choices[i]->setEnabled(shown && !answered);
        if (shown)
        {
            const QuizItem& choice =
              m_quiz->Items()[static_cast<size_t>(m_quiz->Current().choices[i])];
            // The & gives each choice button a mnemonic with its digit, 1 to kChoiceCount.
            m_choices[i]->setText(QStringLiteral("&%1  %2").arg(i + 1).arg(namesOf(choice)));
        }
    }
    if (!asking)
    {
        m_score->clear();
        return;
    }
    const QuizSummary summary = m_quiz->Summary();
    m_score->setText(filled(strings::kQuizScore,
                            { QString::number(summary.right), QString::number(summary.asked) }));
    // After an answer, the question text and the selection stay as settled left them.
    if (answered)
    {
        return;
    }
    const QuizItem& item = m_quiz->CurrentItem();
    if (nameIt)
    {
        m_question->setText(uiText(strings::kQuizWhatIsShown));
        m_answer->clear();
        m_answer->setFocus();
        if (m_mainView != nullptr)
        {
            // A "name it" question takes no clicks on the view.
            m_mainView->setObjectClickHook({});
        }
        showStructure(item);
    }
    else
    {
        m_question->setText(filled(strings::kQuizClickOn, { namesOf(item) }));
        // Everything is selected, so no structure stands out, and the hook routes view clicks to
        // clickedObject.
        document()->SelectAll(true);
        if (m_mainView != nullptr)
        {
            m_mainView->setObjectClickHook([this](int32_t loadedObject)
                                           { return clickedObject(loadedObject); });
            m_mainView->frameSelection();
        }
        // Focus goes to the page so that Enter and Esc reach the event filter.
        setFocus();
    }
}

bool DlgPageQuiz::clickedObject(int32_t loadedObject)
{
    // Returns false when no "find it" question is waiting, and true when the page took the click.
    if (!m_quiz || m_quiz->Finished() || m_quiz->Answered() ||
        m_quiz->Current().kind != QuizKind::FindIt)
    {
        return false;
    }
    if (loadedObject < 0)
    {
        return true; // a click beside the model is no answer
    }
    // The loaded position is turned into its catalog index before the quiz checks it.
    m_quiz->AnswerClicked(document()->CurrentScene().CatalogIndex(loadedObject));
    settled();
    return true;
}

void DlgPageQuiz::settled()
{
    if (m_mainView != nullptr)
    {
        // The hook is cleared so that each question takes only one click answer.
        m_mainView->setObjectClickHook({});
    }
    const QuizItem& item = m_quiz->CurrentItem();
    const bool right = m_quiz->LastAnswerRight();
    m_feedback->setText(right ? uiText(strings::kQuizRight) + QLatin1Char(' ') + namesOf(item)
                              : filled(strings::kQuizWrong, { namesOf(item) }));
    // Whatever the answer, the correct structure is selected and framed.
    showStructure(item);
    // Picked, the structure shows in the highlight colour with its name in the view.
    if (const std::vector<int32_t> loaded = loadedObjectsOf(item); !loaded.empty())
    {
        document()->SetPick(loaded.front());
    }
    showQuestion();
    // Next gets the focus; a further Enter goes through enterPressed, which moves on once the
    // question is answered.
    m_nextButton->setFocus();
    emit questionAnswered(right);
}

void DlgPageQuiz::enterPressed()
{
    if (!m_quiz || m_quiz->Finished())
    {
        return;
    }
    // Enter after an answer moves on to the next question.
    if (m_quiz->Answered())
    {
        goOn();
        return;
    }
    // For a "find it" question, Enter does nothing; only a click on the view answers it.
    if (m_quiz->Current().kind == QuizKind::NameIt)
    {
        m_quiz->AnswerTyped(m_answer->text().toStdU16String());
        settled();
    }
}

void DlgPageQuiz::skip()
{
    if (m_quiz && !m_quiz->Finished() && !m_quiz->Answered())
    {
        m_quiz->Skip();
        settled();
    }
}

void DlgPageQuiz::goOn()
{
    if (!m_quiz)
    {
        return;
    }
    m_quiz->Next();
    m_feedback->clear();
    if (document() != nullptr)
    {
        // The pick set by settled is dropped before the next question selects anew.
        document()->ClearPick();
    }
    if (m_quiz->Finished())
    {
        finishRound();
        return;
    }
    showQuestion();
}

void DlgPageQuiz::finishRound()
{
    const QuizSummary summary = m_quiz->Summary();
    QString text = filled(strings::kQuizRoundOver,
                          { QString::number(summary.right), QString::number(summary.asked) });
    QuizRoundRecord record;
    record.date =
      QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")).toStdString();
    record.set = m_setName.toStdU16String();
    record.asked = summary.asked;
    record.right = summary.right;
    QStringList missed;
    for (const int32_t i : summary.missed)
    {
        // Missed names are capped at kMaxMissed, for both the record and the list shown.
        if (record.missed.size() >= QuizRoundRecord::kMaxMissed)
        {
            break;
        }
        const QuizItem& item = m_quiz->Items()[static_cast<size_t>(i)];
        // The record keeps only the tree text; the shown list adds the Latin name and the side.
        record.missed.push_back(item.treeText);
        missed << namesOf(item);
    }
    if (!missed.isEmpty())
    {
        text += QLatin1Char('\n') + uiText(strings::kQuizMostMissed) + QLatin1Char(' ') +
                missed.join(QStringLiteral(", "));
    }
    m_rounds.push_back(record);
    if (!m_resultsPath.empty())
    {
        SaveQuizResults(m_resultsPath, m_rounds); // a failed save loses only this round
    }
    // With the quiz gone, showQuestion below shows the settings state.
    m_quiz.reset();
    if (m_mainView != nullptr)
    {
        m_mainView->setObjectClickHook({});
    }
    if (m_selectionBefore && document() != nullptr &&
        m_selectionBefore->Count() == document()->CurrentScene().LoadedCount())
    {
        document()->SetSelection(*m_selectionBefore);
        if (m_mainView != nullptr)
        {
            m_mainView->frameSelection();
        }
    }
    m_selectionBefore.reset();
    showQuestion();
    // Set after showQuestion, which never touches the feedback label, so the summary stays
    // visible.
    m_feedback->setText(text);
    showPastRounds();
    emit roundFinished();
}

void DlgPageQuiz::showPastRounds()
{
    if (m_rounds.empty())
    {
        m_past->clear();
        return;
    }
    QString text = uiText(strings::kQuizPastRounds);
    const size_t first =
      m_rounds.size() > kPastRoundsShown ? m_rounds.size() - kPastRoundsShown : 0;
    // The newest round comes first. With 8 rounds, first is 3, and rounds 7, 6, 5, 4 and 3 are
    // listed.
    for (size_t i = m_rounds.size(); i-- > first;)
    {
        const QuizRoundRecord& round = m_rounds[i];
        text += QStringLiteral("\n%1  %2  %3/%4")
                  .arg(QString::fromStdString(round.date), toQString(round.set))
                  .arg(round.right)
                  .arg(round.asked);
    }
    m_past->setText(text);
}

bool DlgPageQuiz::eventFilter(QObject* watched, QEvent* event)
{
    // ShortcutOverride arrives before the key press and lets the page claim a key that a window
    // shortcut would otherwise take.
    const bool key = event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress;
    if (!key || !inRound())
    {
        return DlgPageBase::eventFilter(watched, event);
    }
    const int pressed = static_cast<QKeyEvent*>(event)->key();
    const bool enter = pressed == Qt::Key_Return || pressed == Qt::Key_Enter;
    if (!enter && pressed != Qt::Key_Escape)
    {
        return DlgPageBase::eventFilter(watched, event);
    }
    if (event->type() == QEvent::ShortcutOverride)
    {
        event->accept(); // delivered as a key press, not as the window's shortcut
        return true;
    }
    // Esc skips an unanswered question and does nothing once it is answered; Enter answers or
    // moves on.
    enter ? enterPressed() : skip();
    return true;
}

} // namespace corvane::ui
