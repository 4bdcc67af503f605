#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <deque>
#include <functional>
#include <gtest/gtest.h>

// Answers the modal windows the code under test opens, one handler per
// window in the order they appear; the texts of message boxes are kept.
class ModalScript
{
  public:
    using Handler = std::function<void(QWidget *)>;

    ModalScript()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start();
    }

    ModalScript &Then(Handler handler)
    {
        m_handlers.push_back(std::move(handler));
        return *this;
    }
    ModalScript &Press(QMessageBox::StandardButton button)
    {
        return Then([button](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            ASSERT_NE(box, nullptr);
            box->button(button)->click();
        });
    }
    // A file dialog: remembers the proposed path, then chooses the path (empty: Cancel).
    ModalScript &ChooseFile(const QString &path)
    {
        return Then([this, path](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            proposals.append(dialog->selectedFiles().value(0));
            if (path.isEmpty()) {
                dialog->reject();
                return;
            }
            dialog->selectFile(path);
            static_cast<QDialog *>(dialog)->accept();
        });
    }
    ModalScript &CloseDialog(int result)
    {
        return Then([result](QWidget *modal) { qobject_cast<QDialog *>(modal)->done(result); });
    }

    bool Done() const { return m_handlers.empty(); }

    QStringList messages;
    QStringList proposals;

  private:
    void Poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == m_last || m_handlers.empty())
            return;
        m_last = modal;
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            messages.append(box->text());
        Handler handler = std::move(m_handlers.front());
        m_handlers.pop_front();
        handler(modal);
    }

    QTimer m_timer;
    std::deque<Handler> m_handlers;
    QPointer<QWidget> m_last;
};
