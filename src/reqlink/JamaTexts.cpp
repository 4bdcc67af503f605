/*
 * Composes the messages of the Jama link, mostly about requests and conversions that fail, in
 * English or Japanese. Each function hands both wordings to Pick, which chooses by the catalogue's
 * language at that moment; values from the caller are added after the choice. Nothing is kept
 * between calls, so a message already built stays in its language when the setting changes. Both
 * wordings of a message need the same numbered markers, because one chain of arg calls serves
 * either.
 */
#include "reqlink/JamaTexts.h"

#include "catalogue/CMessageCatalog.h"

namespace JamaTexts {

namespace {

// Every language the catalogue does not count as Japanese gets the English wording.
QString Pick(const QString &english, const QString &japanese)
{
    return CMessageCatalog::IsJapanese(GetMessageCatalog().GetLanguage()) ? japanese : english;
}

} // namespace

// The text promises that nothing was sent, so it fits only a check made before the first transfer.
QString FunctionTooDeep(const QString &name, int levels)
{
    return Pick(
               QStringLiteral("The unit function \"%1\" lies more than %2 levels below the root; the item "
                              "could not hold it. Nothing was sent."),
               QStringLiteral("単位機能「%1」は根から%2階層より深い位置にあるため、アイテムに保存できません。"
                              "何も送信していません。"))
        .arg(name)
        .arg(levels);
}

// The English text names %2 before %1. arg fills the lowest marker first, so the name still goes
// to %1 and the line number to %2, whatever their order in the sentence.
QString LogicLineNotReadBack(const QString &name, int line)
{
    return Pick(
               QStringLiteral("Line %2 of the logic of the unit function \"%1\" could not be read back from "
                              "the item (a text holds one of ;<>[]{} or a block is not closed). Nothing was "
                              "sent."),
               QStringLiteral("単位機能「%1」の論理の%2行目はアイテムから読み戻せません(テキストに ;<>[]{} の"
                              "いずれかがあるか、ブロックが閉じていません)。何も送信していません。"))
        .arg(name)
        .arg(line);
}

// names goes below the sentence as it stands; CJamaDlg::OnRead passes one name per line.
QString LogicNotReadWhole(const QString &names)
{
    return Pick(QStringLiteral("The logic of these unit functions could not be read whole; the unread lines "
                               "were added to their content:\n"),
                QStringLiteral("次の単位機能の論理は最後まで読み込めませんでした。読み込めなかった行は内容に"
                               "追加しました:\n")) +
           names;
}

QString HttpStatus(int status)
{
    return Pick(QStringLiteral("The server answered with HTTP status %1."),
                QStringLiteral("サーバーがHTTPステータス %1 を返しました。"))
        .arg(status);
}

// The figure is part of both wordings: it has to change together with JamaMaxReplyBytes, 16 << 20
// = 16777216 bytes.
QString ReplyTooLarge()
{
    return Pick(QStringLiteral("reply larger than 16 MiB"), QStringLiteral("応答が16 MiBを超えています"));
}

// Both figures are in KiB while the limits in JamaRestClient.h are in bytes: 100 << 10 = 102400
// bytes reads as 100 here.
QString ReplyHeaderTooLarge(int lineKilobytes, int totalKilobytes)
{
    return Pick(QStringLiteral(
                    "The server's reply was refused: a line of its header is longer than %1 KiB, or "
                    "its header lines together are longer than %2 KiB. Nothing of it was read."),
                QStringLiteral(
                    "サーバーの応答を受け付けませんでした。ヘッダーの行が %1 KiB を超えているか、ヘッダー"
                    "全体が %2 KiB を超えています。応答は何も読み込んでいません。"))
        .arg(lineKilobytes)
        .arg(totalKilobytes);
}

QString ReplyTooDeep(int levels)
{
    return Pick(QStringLiteral(
                    "The reply nests objects and arrays more than %1 levels deep; it was not read."),
                QStringLiteral(
                    "応答のオブジェクトと配列の入れ子が%1階層を超えているため、読み込みませんでした。"))
        .arg(levels);
}

// Concerns the whole duration of a request, even if bytes kept arriving; NoReplyFor concerns a
// silence within it.
QString RequestTooLong(int seconds)
{
    return Pick(QStringLiteral("The request took longer than %1 seconds; it was stopped."),
                QStringLiteral("要求が%1秒を超えたため、中止しました。"))
        .arg(seconds);
}

QString NoReplyFor(int seconds)
{
    return Pick(QStringLiteral("The server sent nothing for %1 seconds; the request was stopped."),
                QStringLiteral("サーバーから%1秒間応答がないため、要求を中止しました。"))
        .arg(seconds);
}

// The detail is appended instead of passed through arg, so a percent sign in it stays as it is.
QString MalformedReply(const QString &detail)
{
    return Pick(QStringLiteral("The reply is not valid JSON: "),
                QStringLiteral("応答が正しいJSONではありません: ")) +
           detail;
}

QString UnexpectedReply(const QString &member)
{
    return Pick(QStringLiteral("The reply lacks \"%1\" or holds it as another kind of value."),
                QStringLiteral("応答に「%1」がないか、別の種類の値です。"))
        .arg(member);
}

QString InvalidItemId()
{
    return Pick(QStringLiteral("The item ID must consist of digits only. Nothing was sent."),
                QStringLiteral("アイテムIDは数字だけで指定してください。何も送信していません。"));
}

QString InvalidHost()
{
    return Pick(QStringLiteral("The host name must be a host name, an IP address (IPv6 in brackets), "
                               "optionally followed by \":\" and a port number and by a path such as "
                               "\"/jama\". Nothing was sent."),
                QStringLiteral("ホスト名には、ホスト名またはIPアドレス(IPv6は [] で囲む)を指定してください。"
                               "必要なら \":\" とポート番号、\"/jama\" のようなパスを続けられます。"
                               "何も送信していません。"));
}

QString HostNotConfirmed()
{
    return Pick(QStringLiteral("The host was not confirmed. Nothing was sent."),
                QStringLiteral("ホストが確認されなかったため、何も送信していません。"));
}

QString TransferFailed(const QString &detail)
{
    return Pick(QStringLiteral("The request failed: "), QStringLiteral("要求に失敗しました: ")) + detail;
}

QString Cancelled()
{
    return Pick(QStringLiteral("The request was cancelled."), QStringLiteral("要求を中止しました。"));
}

// JamaPatchItem replaces the name before the description, so a failure between the two leaves the
// item half updated, and the user has to learn which half.
QString OnlyNameReplaced()
{
    return Pick(QStringLiteral("Only the item's name was replaced; its description is unchanged."),
                QStringLiteral("アイテムの名前だけを置き換えました。説明は変更されていません。"));
}

} // namespace JamaTexts
