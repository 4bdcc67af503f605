#include "platform/ui/MessageBoxText.h"

#include "platform/ui/DialogFit.h"
#include "platform/ui/PlainTextTip.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

// A message box wraps its text from this width on; its icon and margins take this much of it.
constexpr int kWrappedBoxWidth = 500;
constexpr int kIconAndMarginsWidth = 110;
// What the row of buttons, the margins and an opened details box take of the screen's height.
constexpr int kButtonsAndDetailsHeight = 260;
constexpr QChar kWrapChance = QChar(0x200B);
constexpr QChar kEllipsis = QChar(0x2026);
constexpr char kWholeTextProperty[] = "wholeText";

// The narrowest the text's column may be: where Qt starts wrapping.
int WrappedColumnWidth(const QWidget &box)
{
    return std::min(DialogRoomOnScreen(box).width() / 2, kWrappedBoxWidth) - kIconAndMarginsWidth;
}

// The widest a single word may be: what the screen leaves beside the icon and the margins.
int WordWidthLimit(const QWidget &box)
{
    return DialogRoomOnScreen(box).width() - kIconAndMarginsWidth;
}

bool LooksLikePath(const QString &word)
{
    return word.contains(u'/') || word.contains(u'\\');
}

// The path within the width: its folder shortened in the middle, its file name kept whole
// where the name alone fits.
QString ElidedPath(const QString &path, const QFontMetrics &metrics, int width)
{
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    const QString name = path.mid(cut);
    const int nameWidth = metrics.horizontalAdvance(name);
    if (nameWidth >= width * 3 / 4)
        return metrics.elidedText(path, Qt::ElideMiddle, width);
    return metrics.elidedText(path.left(cut), Qt::ElideMiddle, width - nameWidth) + name;
}

// The word with a place to wrap wherever the line it starts would pass the width.
QString WrappableWord(const QString &word, const QFontMetrics &metrics, int width)
{
    QString result;
    int lineWidth = 0;
    for (const QChar character : word) {
        const int advance = metrics.horizontalAdvance(character);
        if (lineWidth + advance > width && lineWidth > 0) {
            result += kWrapChance;
            lineWidth = 0;
        }
        result += character;
        lineWidth += advance;
    }
    return result;
}

// Whether the text already wraps within the width by itself: every stretch between two places
// where a line may break (Japanese text may break between most characters) fits.
bool WrapsWithinWidth(const QString &word, const QFontMetrics &metrics, int width)
{
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, word);
    qsizetype start = 0;
    for (qsizetype end = breaks.toNextBoundary(); end > 0; end = breaks.toNextBoundary()) {
        if (metrics.horizontalAdvance(word.mid(start, end - start)) > width)
            return false;
        start = end;
    }
    return true;
}

QString WordWithinWidth(const QString &word, const QFontMetrics &metrics, int width)
{
    if (metrics.horizontalAdvance(word) <= width)
        return word;
    if (LooksLikePath(word))
        return ElidedPath(word, metrics, width);
    return WrapsWithinWidth(word, metrics, width) ? word : WrappableWord(word, metrics, width);
}

QString TextWithinWidth(const QString &text, const QFontMetrics &metrics, int width)
{
    static const QRegularExpression word(QStringLiteral("\\S+"));
    QString result;
    qsizetype done = 0;
    for (const QRegularExpressionMatch &match : word.globalMatch(text)) {
        result += text.mid(done, match.capturedStart() - done);
        result += WordWithinWidth(match.captured(), metrics, width);
        done = match.capturedEnd();
    }
    return result + text.mid(done);
}

int WrappedHeight(const QString &text, const QFontMetrics &metrics, int width)
{
    return metrics.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, text).height();
}

// The first lines of the text that fit the height, and an ellipsis for the rest.
QString HeadWithinHeight(const QString &text, const QFontMetrics &metrics, int width, int height)
{
    const QStringList lines = text.split(u'\n');
    QString head;
    for (const QString &line : lines) {
        const QString longer = head.isEmpty() ? line : head + u'\n' + line;
        if (WrappedHeight(longer + u'\n' + kEllipsis, metrics, width) > height)
            break;
        head = longer;
    }
    return head + u'\n' + kEllipsis;
}

} // namespace

void SetMessageBoxText(QMessageBox &box, const QString &text)
{
    const QFontMetrics metrics(box.font());
    QString shown = TextWithinWidth(text, metrics, WordWidthLimit(box));
    const int column = WrappedColumnWidth(box);
    const int height = DialogRoomOnScreen(box).height() - kButtonsAndDetailsHeight;
    if (WrappedHeight(shown, metrics, column) > height) {
        shown = HeadWithinHeight(shown, metrics, column, height);
        box.setDetailedText(text);
    }
    box.setText(shown);
    box.setProperty(kWholeTextProperty, text);
    QString plain = shown;
    if (plain.remove(kWrapChance) == text)
        return;
    if (auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
        label->setToolTip(PlainTextTip(text));
}

QString MessageBoxWholeText(const QMessageBox &box)
{
    const QVariant whole = box.property(kWholeTextProperty);
    return whole.isValid() ? whole.toString() : box.text();
}
