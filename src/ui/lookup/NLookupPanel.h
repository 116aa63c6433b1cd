#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <string>

class QAction;
class QToolBar;

namespace corvane
{
class NMessageSink;
}

namespace corvane::ui
{

class NLookupWindow;

// Takes the master panel's place while a look-up is shown: a tool bar with Back,
// Forward and Close (from the command table) above a look-up window. Close asks the
// receiver (the main window) to show the master panel again.
class NLookupPanel : public QWidget
{
    Q_OBJECT

  public:
    NLookupPanel(std::string programFolder, NMessageSink* messages, QWidget* parent = nullptr);

    // Where Close sends its request for the master panel (kNotifyShowMasterPanel).
    void setReceiver(QObject* receiver)
    {
        m_receiver = receiver;
    }
    // The name of the structure looked up last.
    void showObject(const QString& name);
    QString objectShown() const
    {
        return m_object;
    }
    NLookupWindow* lookupWindow() const
    {
        return m_window;
    }
    QToolBar* toolBar() const
    {
        return m_toolBar;
    }
    // The tool bar's action of a command (Back, Forward, Close), null for any other.
    QAction* action(int command) const;
    // Back, Forward and Close; false for any other command.
    bool runCommand(int command);

    // The two look-up language codes ("lang0", "lang1").
    std::u16string language(int which) const;
    void setLanguages(std::u16string first, std::u16string second);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void updateButtons();
    void doLayout();

    QString m_object;
    QToolBar* m_toolBar = nullptr;
    NLookupWindow* m_window = nullptr;
    QAction* m_back = nullptr;
    QAction* m_forward = nullptr;
    QAction* m_close = nullptr;
    QPointer<QObject> m_receiver;
};

} // namespace corvane::ui
