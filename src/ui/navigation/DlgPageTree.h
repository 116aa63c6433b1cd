#pragma once

#include "navigation/NStructureTree.h"
#include "ui/app/DlgPageBase.h"

#include <QPointer>

#include <cstdint>
#include <vector>

class QMenu;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

namespace corvane
{
class NConfigStore;
class NMesh;
} // namespace corvane

namespace corvane::ui
{

class NTreeBar;

// The "Tree" page of the right bar: the body systems of the current scene, their groups
// and the members of groups with several objects, each with a check box that shows
// whether any of its objects is selected. A click on an entry's label, icon or check box
// switches it (its expand button only opens or closes it); the right button on a system
// or group offers to switch its left, right or middle objects; the space bar switches the
// current entry. Every change goes to the
// document, one history entry per click, and the check boxes follow the document.
//
// The tree is built when first shown, again when the loaded objects or the naming
// change, and otherwise only its check boxes are updated.
class DlgPageTree : public DlgPageBase
{
    Q_OBJECT

  public:
    explicit DlgPageTree(QWidget* parent = nullptr);
    ~DlgPageTree() override;

    // The store of the group-names setting ("treelang"); without one the page names
    // groups in the user's language and its Latin-names button only lasts until the end.
    void setConfigStore(NConfigStore* config);

    // Puts a widget (taken over) between the tree bar and the tree, replacing any
    // widget put there before; null removes it.
    void setSearchWidget(QWidget* widget);
    QWidget* searchWidget() const;
    // Opens the way to a group's entry, scrolls it into view and makes it current;
    // nothing happens for a group the tree does not list.
    void scrollToGroup(int32_t groupNumber);

    bool singleMode() const
    {
        return m_singleMode;
    }
    void setSingleMode(bool on);

    NTreeBar* treeBar() const
    {
        return m_bar;
    }
    QTreeWidget* treeWidget() const
    {
        return m_tree;
    }
    const NStructureTree& structure() const
    {
        return m_structure;
    }
    // The entry of a node of structure(), null before the tree is built.
    QTreeWidgetItem* itemOf(int32_t node) const;
    // The node of an entry, -1 for none.
    int32_t nodeOf(const QTreeWidgetItem* item) const;
    // The side menu of an entry (null for a member or no entry), owned by the caller.
    QMenu* makeSideMenu(const QTreeWidgetItem* item);

    // Runs a command of the tree bar or the side menu (the side ones for the entry the
    // right button last went to).
    void runTreeCommand(int command);
    // What a left click on the entry does.
    void clickItem(const QTreeWidgetItem* item);

  public slots:
    // A name setting changed elsewhere (NameSetting as an int): group names rebuild.
    void nameSettingChanged(int setting);

  protected:
    void UpdatePage(uint32_t bits) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void build();
    void refreshChecks();
    void updateBar();
    bool groupNamesTranslated() const;
    void showSideMenu(const QPoint& position);

    NConfigStore* m_config = nullptr;
    bool m_translatedWithoutStore = true;
    NTreeBar* m_bar = nullptr;
    QVBoxLayout* m_layout = nullptr;
    QPointer<QWidget> m_search;
    QTreeWidget* m_tree = nullptr;
    NStructureTree m_structure;
    std::vector<QTreeWidgetItem*> m_items;
    std::vector<uint8_t> m_checks;
    // What the tree was built for: the loaded objects, the naming and the language.
    std::vector<NMesh*> m_builtObjects;
    bool m_builtTranslated = true;
    int m_builtLanguage = -2;
    bool m_built = false;
    bool m_singleMode = false;
    // The press that a release completes into a click.
    QTreeWidgetItem* m_pressed = nullptr;
    // The most recently clicked system, group and object, and the entry of the side menu.
    int32_t m_lastSystem = -1;
    int32_t m_lastGroup = -1;
    int32_t m_lastObject = -1;
    int32_t m_menuNode = -1;
};

} // namespace corvane::ui
