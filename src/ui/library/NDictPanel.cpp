/*
 * A multi-select list of UTF-16 words: setWords replaces the content without emitting the list's
 * signals, selectedWords reads the picked items back in list order, and selectWord adds one exact
 * match to the selection.
 */
#include "ui/library/NDictPanel.h"

#include "ui/core/UiText.h"

namespace corvane::ui
{

NDictPanel::NDictPanel(QWidget* parent)
  : QListWidget(parent)
{
    setObjectName(QStringLiteral("NDictPanel"));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
}

void NDictPanel::setWords(const std::vector<std::u16string>& words)
{
    // Clearing and refilling emit no selection or current-item signals, so listeners never see the
    // half-built list.
    const QSignalBlocker quiet(this);
    clear();
    for (const std::u16string& word : words)
    {
        addItem(toQString(word));
    }
}

std::vector<std::u16string> NDictPanel::selectedWords() const
{
    std::vector<std::u16string> words;
    // In list order, whatever order they were picked in.
    for (int i = 0; i < count(); ++i)
    {
        if (item(i)->isSelected())
        {
            words.push_back(item(i)->text().toStdU16String());
        }
    }
    return words;
}

bool NDictPanel::selectWord(const QString& word)
{
    const QList<QListWidgetItem*> found = findItems(word, Qt::MatchExactly);
    if (found.isEmpty())
    {
        return false;
    }
    // Only the first exact match is selected, and the items already selected stay selected.
    found.front()->setSelected(true);
    return true;
}

} // namespace corvane::ui
