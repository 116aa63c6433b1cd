#pragma once

#include "core/NStateArray.h"
#include "names/NameSearch.h"
#include "navigation/Quiz.h"
#include "navigation/QuizResults.h"
#include "ui/app/DlgPageBase.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace corvane
{
class NModel;
}

namespace corvane::ui
{

class NTileView;

// The "Quiz" page of the left side bar: the user picks what to be asked about (the
// selected structures of the current view, all of them, or one body system), the kind of
// question and how many, and starts a round. For "name it" the structure is shown alone
// and framed in the main view, and the user types its name (any language or Latin) or
// picks one of four; for "click it" the structure is named and a click on the model
// answers. After each answer the right structure is shown with its names; a missed one
// comes back later. The round's result goes into the results file in the user data
// folder. Keys: Enter answers (or goes on), Esc skips.
//
// The selection of the view before the round comes back when the round ends.
class DlgPageQuiz : public DlgPageBase
{
    Q_OBJECT

  public:
    explicit DlgPageQuiz(QWidget* parent = nullptr);
    ~DlgPageQuiz() override;

    // What the page works with; model and view must outlive it (or be reset to null).
    // resultsPath: the results file; empty keeps no results.
    void setProgram(const NModel* model, NTileView* mainView, std::string resultsPath);
    // Questions and choices come from this seed from now on (a test's fixed order).
    void setSeed(uint64_t seed)
    {
        m_seed = seed;
    }

    // Starts a round with the settings shown; false when the set holds no structure.
    bool startRound();
    // Whether a round is going on.
    bool inRound() const
    {
        return m_quiz != nullptr;
    }
    const NQuiz* quiz() const
    {
        return m_quiz.get();
    }
    const std::vector<QuizRoundRecord>& pastRounds() const
    {
        return m_rounds;
    }

    // The controls, for the owner's layout and for tests.
    QComboBox* setList() const
    {
        return m_set;
    }
    QComboBox* kindList() const
    {
        return m_kind;
    }
    QCheckBox* sidesBox() const
    {
        return m_sides;
    }
    QSpinBox* countBox() const
    {
        return m_count;
    }
    QLineEdit* answerField() const
    {
        return m_answer;
    }
    QPushButton* choiceButton(int i) const
    {
        return m_choices[static_cast<size_t>(i)];
    }
    QLabel* questionLabel() const
    {
        return m_question;
    }
    QLabel* feedbackLabel() const
    {
        return m_feedback;
    }

  signals:
    // A question was settled (right or not), and a round ended.
    void questionAnswered(bool right);
    void roundFinished();

  protected:
    void UpdatePage(uint32_t bits) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void fillSets();
    void showQuestion();
    void settled();
    void goOn();
    void finishRound();
    bool clickedObject(int32_t loadedObject);
    void enterPressed();
    void skip();
    void showStructure(const QuizItem& item);
    std::vector<int32_t> loadedObjectsOf(const QuizItem& item) const;
    QString namesOf(const QuizItem& item) const;
    void showPastRounds();

    const NModel* m_model = nullptr;
    NTileView* m_mainView = nullptr;
    std::string m_resultsPath;
    uint64_t m_seed = 0;
    NNameIndex m_index;
    bool m_indexBuilt = false;
    std::unique_ptr<NQuiz> m_quiz;
    QString m_setName;
    std::optional<NStateArray> m_selectionBefore;
    std::vector<QuizRoundRecord> m_rounds;

    QComboBox* m_set;
    QComboBox* m_kind;
    QCheckBox* m_sides;
    QSpinBox* m_count;
    QPushButton* m_start;
    QLabel* m_question;
    QLineEdit* m_answer;
    std::vector<QPushButton*> m_choices;
    QPushButton* m_answerButton;
    QPushButton* m_skipButton;
    QPushButton* m_nextButton;
    QLabel* m_feedback;
    QLabel* m_score;
    QLabel* m_past;
};

} // namespace corvane::ui
