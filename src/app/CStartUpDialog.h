#pragma once

#include <QDialog>
#include <QPixmap>
#include <QTimer>

#include <memory>

class QLabel;
class QMovie;

// The splash window (dialog 230): the still picture 759, or the animation in
// a 500 x 375 area, on top of every window and centred on the screen. It
// hides itself when its display time (timer 102) has passed; 0 keeps it for
// the life of the process.
class CStartUpDialog : public QDialog
{
    Q_OBJECT

  public:
    static constexpr int kDialogId = 230;
    static constexpr int kPictureId = 759;
    static constexpr int kAnimationWidth = 500;
    static constexpr int kAnimationHeight = 375;
    // The display time of the Help command's animation.
    static constexpr int kRequestedDisplayTime = 10000;
    // The settings value that holds the seconds the dialog stays at start-up.
    static constexpr auto kStartUpWaitValue = "StartUpWait";
    // The seconds the splash-screen page offers, and the default.
    static constexpr int kMaxWaitSeconds = 10;
    static constexpr int kDefaultWaitSeconds = 3;

    CStartUpDialog(int displayTime, bool animation, QWidget *parent = nullptr);
    ~CStartUpDialog() override;

    int DisplayTime() const { return m_displayTime; }
    bool IsAnimation() const { return m_animation; }
    bool HasPicture() const { return !m_picture.isNull(); }
    QMovie *Movie() const { return m_movie.get(); }
    QTimer &Timer() { return m_timer; }

    // The start-up splash for "StartUpWait" seconds: none for 0, the picture
    // up to 9, the animation from 10 on, after which 3 is stored for the next
    // start. The caller keeps the window.
    static std::unique_ptr<CStartUpDialog> ShowAtStartUp(int seconds);
    // The stored seconds; a value the splash-screen page does not offer reads as the default.
    static int StoredWaitSeconds();
    // The Help command's animation: a window of its own that frees itself.
    static CStartUpDialog *ShowOnRequest();

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    void ShowTopmost();

    int m_displayTime = 0;
    bool m_animation = false;
    QPixmap m_picture;
    std::unique_ptr<QMovie> m_movie;
    QLabel *m_video = nullptr;
    QTimer m_timer;
};
