/*
 * Runs a name search each time the field's text changes. The NNameIndex is built from the model on
 * the first non-empty search after construction or after a language change. Its hits fill the
 * list, and each item stores its catalog group under kGroupRole. A click or Enter chooses an item
 * through chooseItem and chooseGroup, which select the group's loaded objects in the document's
 * current scene, loading them into the view first when none are loaded, and then emit groupChosen.
 * The field keeps the keyboard focus: an event filter on it turns the arrow, page, Enter and Esc
 * keys into list moves, choosing and clearing.
 */
#include "ui/navigation/NSearchPanel.h"

#include "model/NModel.h"
#include "names/StringIds.h"
#include "ui/core/UiText.h"
#include "views/NDocument.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane::ui
{
namespace
{

// Enough to find a structure by typing; a longer list only scrolls.
constexpr size_t kMaxResults = 100;
// Each list item stores its hit's catalog group in this role; resultGroups and chooseItem read it
// back.
constexpr int kGroupRole = Qt::UserRole;

// The tree's text, and under it the name that matched with its language when that is
// another name.
QString itemText(const NNameHit& hit)
{
    const QString tree = toQString(hit.treeText);
    const QString language = QString::fromLatin1(NameLanguageCode(hit.language));
    // The names are compared after FoldName, so a match that differs from the tree text only in
    // what folding removes shows one line: the tree text with the language code in parentheses.
    if (FoldName(hit.treeText) == FoldName(hit.matchedName))
    {
        return QStringLiteral("%1 (%2)").arg(tree, language);
    }
    return QStringLiteral("%1\n    %2 (%3)").arg(tree, toQString(hit.matchedName), language);
}

} // namespace

NSearchPanel::NSearchPanel(NDocument* document,
                           const NModel* model,
                           int treeLanguage,
                           QWidget* parent)
  : QWidget(parent)
  , m_document(document)
  , m_model(model)
  , m_field(new QLineEdit(this))
  , m_results(new QListWidget(this))
  , m_hint(new QLabel(this))
{
    setObjectName(QStringLiteral("NSearchPanel"));
    m_field->setObjectName(QStringLiteral("searchField"));
    m_field->setPlaceholderText(uiText(strings::kFindStructureHint));
    m_field->setClearButtonEnabled(true);
    // The filter sees the field's keys before the field does; see eventFilter.
    m_field->installEventFilter(this);
    m_results->setObjectName(QStringLiteral("searchResults"));
    m_results->setFocusPolicy(Qt::NoFocus); // the keys stay in the field
    m_results->hide();
    m_hint->setObjectName(QStringLiteral("searchHint"));
    m_hint->setWordWrap(true);
    m_hint->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_field);
    layout->addWidget(m_hint);
    layout->addWidget(m_results, 1);
    layout->addStretch(); // keeps the field at the top while the list is hidden

    connect(m_field, &QLineEdit::textChanged, this, &NSearchPanel::search);
    // The modifiers are read when the click arrives, so Ctrl held during the click makes the
    // choice additive.
    connect(m_results,
            &QListWidget::itemClicked,
            this,
            [this](QListWidgetItem* item)
            { chooseItem(item, QApplication::keyboardModifiers().testFlag(Qt::ControlModifier)); });
    // Runs search on the field, which is still empty, so the list and the hint start hidden.
    setTreeLanguage(treeLanguage);
}

void NSearchPanel::setTreeLanguage(int treeLanguage)
{
    // The index is built when the first search needs it, not while the program starts.
    m_treeLanguage = treeLanguage;
    m_indexBuilt = false;
    // Running the current text again rebuilds the index at once when the field is not empty, so
    // the list shown follows the new language.
    search(m_field->text());
}

std::vector<int32_t> NSearchPanel::resultGroups() const
{
    std::vector<int32_t> groups;
    for (int row = 0; row < m_results->count(); ++row)
    {
        groups.push_back(m_results->item(row)->data(kGroupRole).toInt());
    }
    return groups;
}

void NSearchPanel::search(const QString& text)
{
    // Every call starts from an empty list and a hidden hint, so a hint from the previous text
    // never stays under new results.
    m_results->clear();
    m_hint->hide();
    if (text.isEmpty())
    {
        m_results->setVisible(false);
        return;
    }
    // The index is built at most once per language, because only setTreeLanguage clears
    // m_indexBuilt.
    if (!m_indexBuilt && m_model != nullptr)
    {
        m_index.Build(*m_model, m_treeLanguage);
        m_indexBuilt = true;
    }
    const std::vector<NNameHit> hits = m_index.Find(text.toStdU16String(), kMaxResults);
    for (const NNameHit& hit : hits)
    {
        auto* item = new QListWidgetItem(itemText(hit), m_results);
        item->setToolTip(item->text());
        item->setData(kGroupRole, hit.group);
    }
    if (!hits.empty())
    {
        // The best hit is made current, so Enter chooses it without a move down first.
        m_results->setCurrentRow(0);
    }
    else if (!FoldForSearch(text.toStdU16String()).empty())
    {
        showHint(strings::kNoStructureOfThatName);
    }
    m_results->setVisible(!hits.empty());
}

bool NSearchPanel::chooseGroup(int32_t catalogGroup, bool additive)
{
    // Without a document or a model nothing is chosen and no hint is shown.
    if (m_document == nullptr || m_model == nullptr)
    {
        return false;
    }
    const NIndexList& groupOf = m_model->GroupList();
    // Collects the loaded indices i of the current scene whose catalog object belongs to
    // catalogGroup, skipping catalog indices outside the group list. For example, if loaded
    // objects 0, 1 and 2 map to catalog objects 7, 9 and 12, and only 9 and 12 are in the group,
    // the result is {1, 2}.
    const auto loadedMembers = [&]
    {
        const NScene& scene = m_document->CurrentScene();
        std::vector<int32_t> members;
        for (int32_t i = 0; i < scene.LoadedCount(); ++i)
        {
            const int32_t object = scene.CatalogIndex(i);
            if (object >= 0 && object < groupOf.Count() && groupOf.Item(object) == catalogGroup)
            {
                members.push_back(i);
            }
        }
        return members;
    };
    std::vector<int32_t> members = loadedMembers();
    if (!members.empty())
    {
        m_document->SelectObjects(members, !additive);
    }
    else
    {
        // A structure of a system the view has not loaded (the first start shows the
        // skeleton and muscles only) is loaded into the view and shown.
        std::vector<int32_t> objects;
        // Every catalog object of the group, loaded or not, is handed to the document.
        for (int32_t object = 0; object < groupOf.Count(); ++object)
        {
            if (groupOf.Item(object) == catalogGroup)
            {
                objects.push_back(object);
            }
        }
        if (m_document->ShowCatalogObjects(objects, !additive))
        {
            // The members are collected again only when the document reports that it showed the
            // objects; otherwise the list stays empty and leads to the hint.
            members = loadedMembers();
        }
        if (members.empty())
        {
            showHint(strings::kNotInCurrentView);
            return false;
        }
    }
    m_hint->hide();
    // The signal carries the first member's group as the document numbers it, not catalogGroup.
    emit groupChosen(m_document->GroupOf(members.front()));
    return true;
}

void NSearchPanel::chooseItem(QListWidgetItem* item, bool additive)
{
    if (item != nullptr)
    {
        chooseGroup(item->data(kGroupRole).toInt(), additive);
    }
}

void NSearchPanel::moveCurrent(int step)
{
    const int count = m_results->count();
    if (count == 0)
    {
        return;
    }
    // The row is clamped to the list. With 5 rows and row 3 current, Page Down asks for 13 and
    // lands on row 4; with no current row (-1), Up asks for -2 and lands on row 0.
    const int row = std::clamp(m_results->currentRow() + step, 0, count - 1);
    m_results->setCurrentRow(row);
    // Keeps the new current row visible in the list.
    m_results->scrollToItem(m_results->item(row));
}

void NSearchPanel::showHint(int stringId)
{
    m_hint->setText(uiText(stringId));
    m_hint->show();
}

bool NSearchPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Esc clears a field that holds text; the window's own Esc shortcut would take the key
    // first, so the field claims it before shortcuts are looked up.
    if (watched == m_field && event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && !m_field->text().isEmpty())
    {
        // Accepting the override makes Qt deliver Esc to the field as a key press, where the Esc
        // case below clears the text.
        event->accept();
        return true;
    }
    // Everything except key presses on the field goes to the base filter unchanged.
    if (watched != m_field || event->type() != QEvent::KeyPress)
    {
        return QWidget::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key())
    {
        case Qt::Key_Down:
            moveCurrent(1);
            return true;
        case Qt::Key_Up:
            moveCurrent(-1);
            return true;
        case Qt::Key_PageDown:
            moveCurrent(10);
            return true;
        case Qt::Key_PageUp:
            moveCurrent(-10);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Shift with Enter makes the choice additive, the keyboard counterpart of Ctrl+click;
            // with no current item, chooseItem does nothing.
            chooseItem(m_results->currentItem(), key->modifiers().testFlag(Qt::ShiftModifier));
            return true;
        case Qt::Key_Escape:
            if (m_field->text().isEmpty())
            {
                return false; // nothing to clear: the key goes on to whoever wants it
            }
            m_field->clear();
            return true;
        // All other keys are passed on, so the field still receives typing.
        default:
            return QWidget::eventFilter(watched, event);
    }
}

} // namespace corvane::ui
