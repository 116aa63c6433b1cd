#pragma once

#include "names/NameSearch.h"

#include <QWidget>

#include <cstdint>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace corvane
{
class NDocument;
class NModel;
} // namespace corvane

namespace corvane::ui
{

// The search field above the structure tree: typing any part of a structure's name in
// Latin, English, German, Spanish, Portuguese, French or Italian lists the structures
// found, best first, as the tree names them, with the name that matched and its language.
// Down and Up move through the list, Enter or a click chooses (Shift+Enter or Ctrl+click
// adds to the selection instead of replacing it), Esc clears the field.
//
// Choosing selects the structure's objects in the current scene through the document
// (one history entry) and emits groupChosen with the group number the tree uses.
class NSearchPanel : public QWidget
{
    Q_OBJECT

  public:
    // The panel indexes model's names with the tree texts in treeLanguage (kNameLatin
    // or an interface language index); document and model must outlive it.
    NSearchPanel(NDocument* document,
                 const NModel* model,
                 int treeLanguage,
                 QWidget* parent = nullptr);

    // The tree's names changed language ("treelang"): the index is built again.
    void setTreeLanguage(int treeLanguage);

    // The structures found for the current text (catalog group numbers), in list order.
    std::vector<int32_t> resultGroups() const;
    QLineEdit* field() const
    {
        return m_field;
    }
    QListWidget* results() const
    {
        return m_results;
    }

    // Selects the catalog group's objects of the current scene: alone, or added to the
    // selection. False, with a hint under the field, when the scene holds none of them.
    bool chooseGroup(int32_t catalogGroup, bool additive);

  signals:
    // A structure was chosen; the number is the group's among the current scene's loaded
    // objects, as the structure tree numbers its groups.
    void groupChosen(int32_t groupNumber);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void search(const QString& text);
    void chooseItem(QListWidgetItem* item, bool additive);
    void moveCurrent(int step);
    void showHint(int stringId);

    NDocument* m_document;
    const NModel* m_model;
    NNameIndex m_index;
    int m_treeLanguage = 0;
    bool m_indexBuilt = false;
    QLineEdit* m_field;
    QListWidget* m_results;
    QLabel* m_hint;
};

} // namespace corvane::ui
