#pragma once

#include "support/PatientWait.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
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
            if (!box || !box->button(button)) {
                ADD_FAILURE() << "unexpected window " << modal->windowTitle().toStdString();
                Dismiss(modal);
                return;
            }
            box->button(button)->click();
        });
    }
    // A file dialog: remembers the proposed path, then chooses the path (empty: Cancel).
    ModalScript &ChooseFile(const QString &path)
    {
        return Then([this, path](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            if (!dialog) {
                ADD_FAILURE() << "no file dialog";
                Dismiss(modal);
                return;
            }
            proposals.append(dialog->selectedFiles().value(0));
            if (path.isEmpty()) {
                dialog->reject();
                return;
            }
            // Typed as a user would: selectFile() keeps the proposal while the folder is still being read.
            dialog->setDirectory(QFileInfo(path).absolutePath());
            auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            if (!edit) {
                ADD_FAILURE() << "no file name field";
                dialog->reject();
                return;
            }
            edit->setText(QFileInfo(path).fileName());
            static_cast<QDialog *>(dialog)->accept();
        });
    }
    bool Done() const { return m_handlers.empty(); }
    // The handlers whose windows have not come (yet).
    size_t Pending() const { return m_handlers.size(); }

    ModalScript &CloseDialog(int result)
    {
        return Then([result](QWidget *modal) { qobject_cast<QDialog *>(modal)->done(result); });
    }

    // Accepts the print dialog, failing the test when the window is another.
    ModalScript &AcceptPrintDialog()
    {
        return Then([](QWidget *modal) {
            auto *dialog = qobject_cast<QPrintDialog *>(modal);
            ASSERT_NE(dialog, nullptr) << modal->metaObject()->className();
            dialog->accept();
        });
    }

    QStringList messages;
    QStringList proposals;

  private:
    // Ends a modal window whatever its buttons.
    static void Dismiss(QWidget *modal)
    {
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            QMetaObject::invokeMethod(
                dialog, [dialog] { dialog->done(QDialog::Rejected); }, Qt::QueuedConnection);
        else
            QMetaObject::invokeMethod(modal, &QWidget::close, Qt::QueuedConnection);
    }

    void Poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        // A long run's progress window asks nothing: it ends with its run.
        if (!modal || modal->inherits("CImportProgressDlg"))
            return;
        if (modal == m_last) {
            // A window the handler left open would block the test for ever.
            if (m_shown.elapsed() > kMaxShownMs) {
                ADD_FAILURE() << "window still open: " << modal->windowTitle().toStdString();
                m_shown.restart();
                Dismiss(modal);
            }
            return;
        }
        m_last = modal;
        m_shown.restart();
        // A window answered before comes back to the top while the window it
        // opened closes; it is not a new one.
        if (m_answered.contains(modal))
            return;
        m_answered.append(modal);
        const auto *box = qobject_cast<QMessageBox *>(modal);
        if (m_handlers.empty()) {
            // A window nobody expected fails the test instead of hanging it.
            ADD_FAILURE() << "unexpected window: "
                          << (box ? box->text() : modal->windowTitle()).toStdString();
            Dismiss(modal);
            return;
        }
        if (box)
            messages.append(box->text());
        Handler handler = std::move(m_handlers.front());
        m_handlers.pop_front();
        // Run outside the timer's slot: a window the handler opens in turn
        // (a confirmation) must still be seen by this timer.
        QMetaObject::invokeMethod(
            modal, [handler, modal] { handler(modal); }, Qt::QueuedConnection);
    }

    static constexpr qint64 kMaxShownMs = kPatientWaitMs;

    QTimer m_timer;
    std::deque<Handler> m_handlers;
    QPointer<QWidget> m_last;
    QList<QPointer<QWidget>> m_answered;
    QElapsedTimer m_shown;
};
