#pragma once

#include <QListWidget>

#include <string>
#include <vector>

namespace corvane::ui
{

// The word list of the dictionary page: the index words of one letter, any number of
// them selected at once.
class NDictPanel : public QListWidget
{
    Q_OBJECT

  public:
    explicit NDictPanel(QWidget* parent = nullptr);

    void setWords(const std::vector<std::u16string>& words);
    std::vector<std::u16string> selectedWords() const;
    // Selects the word when the list holds it; false otherwise.
    bool selectWord(const QString& word);
};

} // namespace corvane::ui
