#pragma once

#include <QString>

// The link's own messages in the catalogue's current language: why a request or a
// conversion did not go through.
namespace JamaTexts {

QString FunctionTooDeep(const QString &name, int levels);
QString LogicLineNotReadBack(const QString &name, int line);
QString LogicNotReadWhole(const QString &names);
QString HttpStatus(int status);
QString ReplyTooLarge();
QString ReplyHeaderTooLarge(int lineKilobytes, int totalKilobytes);
QString ReplyTooDeep(int levels);
QString NoReplyFor(int seconds);
QString RequestTooLong(int seconds);
QString MalformedReply(const QString &detail);
QString UnexpectedReply(const QString &member);
QString InvalidItemId();
QString InvalidHost();
QString HostNotConfirmed();
QString TransferFailed(const QString &detail);
QString Cancelled();
QString OnlyNameReplaced();

} // namespace JamaTexts
