#include "platform/ui/DialogFit.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Room left for the window manager's frame, which is not known before the first show:
// its title bar and, at either side, its border.
constexpr int kTitleAllowance = 40;
constexpr int kBorderAllowance = 8;
// The window manager's buttons and margins beside a title.
constexpr int kTitleBarButtonsRoom = 160;

class CDialogFitFilter : public QObject
{
  public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            auto *dialog = qobject_cast<QDialog *>(watched);
            // A message box sizes itself to its text as it is shown, wrapping the text within
            // the screen's width; fitting its layout, whose text is not wrapped yet, would
            // squeeze the text and the buttons into a scroll area too small to show either.
            if (dialog && dialog->isWindow() && !qobject_cast<QMessageBox *>(dialog))
                FitDialogToLayout(*dialog);
        }
        return QObject::eventFilter(watched, event);
    }
};

const QString kDialogScrollAreaName = QStringLiteral("DialogFitScrollArea");

QSize DialogFrameAllowance()
{
    return {2 * kBorderAllowance, kTitleAllowance + kBorderAllowance};
}

// The last row of a dialog laid out top to bottom, its buttons as a rule, taken out of the
// layout where it fits the room by itself; null otherwise.
QLayoutItem *TakeButtonRow(QLayout &layout, int room)
{
    auto *column = qobject_cast<QBoxLayout *>(&layout);
    if (!column || column->direction() != QBoxLayout::TopToBottom || column->count() < 2)
        return nullptr;
    QLayoutItem *last = column->itemAt(column->count() - 1);
    if (last->minimumSize().width() > room)
        return nullptr;
    return column->takeAt(column->count() - 1);
}

// A dialog whose layout cannot shrink into the screen shows its controls in a scroll area
// that fills it, in the order Tab took them through before; a row of buttons at its foot
// stays in sight below the area.
void ScrollDialogContents(QWidget &dialog, int room)
{
    QLayout *layout = dialog.layout();
    if (!layout || dialog.findChild<QScrollArea *>(kDialogScrollAreaName, Qt::FindDirectChildrenOnly))
        return;
    QLayoutItem *buttonRow = TakeButtonRow(*layout, room);
    auto *area = new QScrollArea(&dialog);
    area->setObjectName(kDialogScrollAreaName);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    // Tab goes through the controls, never to the area itself.
    area->setFocusPolicy(Qt::NoFocus);
    // The window keeps its widgets, so their order in the focus chain stays as it was.
    auto *contents = new QWidget;
    area->setWidget(contents);
    contents->setLayout(layout);
    auto *outer = new QVBoxLayout(&dialog);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(area);
    if (buttonRow && buttonRow->layout()) {
        outer->addLayout(buttonRow->layout());
        buttonRow->layout()->setContentsMargins(layout->contentsMargins());
    } else if (buttonRow) {
        outer->addItem(buttonRow);
    }
    area->show();
}

} // namespace

QSize DialogRoomOnScreen(const QWidget &dialog)
{
    const QScreen *screen = dialog.screen() ? dialog.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    return (screen->availableGeometry().size() - DialogFrameAllowance()).expandedTo(QSize(1, 1));
}

void FitDialogToLayout(QWidget &dialog)
{
    const QScreen *screen = dialog.screen() ? dialog.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QSize frame = DialogFrameAllowance();
    const QSize room = DialogRoomOnScreen(dialog);
    QSize wanted =
        dialog.sizeHint().expandedTo(dialog.minimumSizeHint()).expandedTo(QSize(TitleBarWidth(dialog), 0));
    if (dialog.minimumSizeHint().width() > room.width() ||
        dialog.minimumSizeHint().height() > room.height()) {
        ScrollDialogContents(dialog, room.width());
        dialog.setMinimumSize(0, 0);
        const int bar = dialog.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &dialog);
        wanted += QSize(bar, bar);
    }
    const QSize size = dialog.size().expandedTo(wanted).boundedTo(room).expandedTo(dialog.minimumSize());
    if (size != dialog.size())
        dialog.resize(size);
    // The frame's top left goes where the whole frame is on the screen.
    const QPoint last = available.topLeft() + QPoint(available.width(), available.height()) -
                        QPoint(size.width() + frame.width(), size.height() + frame.height());
    const QPoint at(std::clamp(dialog.x(), available.left(), std::max(available.left(), last.x())),
                    std::clamp(dialog.y(), available.top(), std::max(available.top(), last.y())));
    if (at != dialog.pos())
        dialog.move(at);
}

int TitleBarWidth(const QWidget &window)
{
    return window.fontMetrics().horizontalAdvance(window.windowTitle()) + kTitleBarButtonsRoom;
}

void KeepDialogsAtTheirLayoutSize(QObject &owner)
{
    qApp->installEventFilter(new CDialogFitFilter(&owner));
}
