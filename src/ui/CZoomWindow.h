#pragma once

#include <QDialog>
#include <QObject>

class QLineEdit;
class QPushButton;
class QSlider;

namespace ZoomDlg {
inline constexpr int Dialog = 825;
inline constexpr int Slider = 1688;
inline constexpr int Percent = 1689;
inline constexpr int Reset = 1690;
inline constexpr int Zoom125 = 2778;
inline constexpr int Zoom150 = 2779;
inline constexpr int Zoom200 = 2780;
} // namespace ZoomDlg

// Views that scale with the zoom listen here: the content views and the
// lexicographical index apply the factor, the active logic editor renders
// again when a typed or preset zoom asks for it.
class CZoomNotifier : public QObject
{
    Q_OBJECT

  public:
    static CZoomNotifier &Instance();

  Q_SIGNALS:
    void ZoomApplied(double factor);
    void ActiveLogicRenderRequested();
};

// Applies the factor to every view that scales and refreshes every view and pane.
void ApplyZoomToAllViews(double factor);

// The process's zoom slider position of the last change; it outlives the
// document, so the zoom carries over when another document is opened.
int LastZoomSliderPosition();

// The modeless zoom tool window: a logarithmic slider from 1600 % down to
// 25 %, preset buttons, a reset button and a field for a typed percentage.
// It writes the application's zoom factor it is given.
class CZoomWindow : public QDialog
{
    Q_OBJECT

  public:
    explicit CZoomWindow(double &zoomFactor, QWidget *parent = nullptr);

    // Sets an exact zoom, as the preset buttons and the typed field do.
    void SetZoomPercent(double percent);
    // Recomputes the factor and the field from the slider; a typed factor is kept.
    void UpdateZoomFromSlider();
    // Puts the slider at a position without applying it (opening a document).
    void SetSliderPosition(int position);
    int SliderPosition() const;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void BuildControls();
    void OnInitDialog();
    void OnSliderMoved();
    void OnReset();

    double &m_dZoomFactor;
    int m_nTyped = 0;
    QSlider *m_slider = nullptr;
    QLineEdit *m_edit = nullptr;
    QPushButton *m_reset = nullptr;
};
