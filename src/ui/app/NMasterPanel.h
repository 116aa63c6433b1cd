#pragma once

#include <QPointer>
#include <QWidget>

#include <cstdint>

namespace corvane
{
class NConfigStore;
}

namespace corvane::ui
{

class NDivBar;
class NRightBar;

// The main panel: the main 3D view, a divider and the right bar. splitM is the part
// of its width the main view gets while the right bar is shown; dragging the divider
// sets it. The right bar shows while it has pages and its switch is on (playing views
// turns it off).
class NMainPanel : public QWidget
{
    Q_OBJECT

  public:
    explicit NMainPanel(QWidget* parent = nullptr);

    // Places the main view (taken over) in the panel.
    void setMainView(QWidget* view);
    QWidget* mainView() const
    {
        return m_view;
    }
    NRightBar* rightBar() const
    {
        return m_rightBar;
    }
    NDivBar* divider() const
    {
        return m_divider;
    }
    double split() const
    {
        return m_split;
    }
    // A split restored from the settings, or set by a test.
    void setSplit(double split);
    void setRightBarSwitch(bool on);
    bool rightBarShown() const;

    void DoLayout();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    // The divider notification (1065).
    bool event(QEvent* event) override;

  private:
    QPointer<QWidget> m_view;
    NDivBar* m_divider = nullptr;
    NRightBar* m_rightBar = nullptr;
    double m_split = 0.75;
    bool m_rightBarSwitch = true;
};

// The master panel: a header bar for the master tool bar on top and the main panel
// below it, taking the rest.
class NMasterPanel : public QWidget
{
    Q_OBJECT

  public:
    explicit NMasterPanel(QWidget* parent = nullptr);

    // Places the header bar (taken over) at the top, as high as its size hint.
    void setHeaderBar(QWidget* header);
    QWidget* headerBar() const
    {
        return m_header;
    }
    NMainPanel* mainPanel() const
    {
        return m_mainPanel;
    }
    // Hides the header bar while views play, shows it again after.
    void setHeaderVisible(bool visible);

    void DoLayout();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    QPointer<QWidget> m_header;
    NMainPanel* m_mainPanel = nullptr;
    bool m_headerVisible = true;
};

} // namespace corvane::ui
