#include "model/stLogicLine.h"

#include "model/CCoreServices.h"

#include <QMutex>
#include <QMutexLocker>

#include <optional>

namespace {

const QString kFallbackFace = QStringLiteral("Times New Roman");

const std::array<QString, 3> &PreferredFaces()
{
    static const std::array<QString, 3> faces = {QStringLiteral("ＭＳ ゴシック"), QStringLiteral("メイリオ"),
                                                 QStringLiteral("Verdana")};
    return faces;
}

QMutex g_faceMutex;
std::optional<QString> g_defaultFace;

QString ChooseDefaultFace()
{
    const CCoreServices *services = CCoreServices::Instance();
    if (!services)
        return kFallbackFace;
    const QStringList installed = services->InstalledFaces();
    for (const QString &face : PreferredFaces()) {
        if (installed.contains(face))
            return face;
    }
    return kFallbackFace;
}

} // namespace

bool IsLineKind(int kind)
{
    return (kind >= LineKind::Fn && kind <= LineKind::Blank) ||
           (kind >= LineKind::TransitState && kind <= LineKind::EndFor) || kind == LineKind::Empty;
}

bool IsActionKind(int kind)
{
    return kind == LineKind::Do || kind == LineKind::TransitState || kind == LineKind::Attribute;
}

bool IsFourPartKind(int kind)
{
    return kind == LineKind::If || kind == LineKind::While || IsActionKind(kind);
}

int UsedPartCount(int kind)
{
    if (kind == LineKind::Fn || kind == LineKind::Comment)
        return 1;
    if (IsFourPartKind(kind))
        return 4;
    if (kind == LineKind::Switch || kind == LineKind::Case)
        return 2;
    if (kind == LineKind::For)
        return LineLimits::PartCount;
    return 0;
}

stCharFormat::stCharFormat() : Face(GetDefaultFontFace()) {}

stCharFormat &InitCharFormat(stCharFormat &format)
{
    format = stCharFormat();
    return format;
}

stLogicLine &InitLogicLine(stLogicLine &line)
{
    line = stLogicLine();
    return line;
}

bool IsCallLine(const stLogicLine &line)
{
    return line.ConstNo == LineKind::Fn && line.FunctionDescriptor != 0;
}

QString GetDefaultFontFace()
{
    QMutexLocker lock(&g_faceMutex);
    if (!g_defaultFace)
        g_defaultFace = ChooseDefaultFace();
    return *g_defaultFace;
}

void ResetDefaultFontFaceCache()
{
    QMutexLocker lock(&g_faceMutex);
    g_defaultFace.reset();
}

bool ContainsNotationBracket(const QString &text)
{
    static const QString brackets = QStringLiteral("<>[]{}");
    for (const QChar c : text) {
        if (brackets.contains(c))
            return true;
    }
    return false;
}
