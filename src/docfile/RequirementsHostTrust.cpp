/*
 * Keeps the confirmed hosts as one line-separated text in the registry, read afresh on each check.
 * Checking and adding both trim and lower-case the host first, so " Host.A " matches a stored
 * "host.a". Asking the user builds on these two: check, ask, then add.
 */
#include "docfile/RequirementsHostTrust.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CCoreServices.h"
#include "platform/core/Registry.h"

#include <QStringList>

namespace {

const QString kConfirmedHostsValue = QStringLiteral("ConfirmedRequirementsHosts");
// Host names cannot hold a line break, so one text holds the list.
constexpr QChar kSeparator = u'\n';

QString NormalizedHost(const QString &host)
{
    return host.trimmed().toLower();
}

QStringList ConfirmedHosts()
{
    // Skipping empty parts makes an unset value an empty list rather than a list holding one empty
    // host.
    return GetRegistryString(kConfirmedHostsValue, QString()).split(kSeparator, Qt::SkipEmptyParts);
}

} // namespace

bool IsRequirementsHostConfirmed(const QString &host)
{
    const QString normalized = NormalizedHost(host);
    return !normalized.isEmpty() && ConfirmedHosts().contains(normalized);
}

bool AddConfirmedRequirementsHost(const QString &host)
{
    const QString normalized = NormalizedHost(host);
    // Trimming leaves inner line breaks, and "a\nb" would be read back as two confirmed hosts.
    if (normalized.isEmpty() || normalized.contains(kSeparator))
        return false;
    QStringList hosts = ConfirmedHosts();
    if (hosts.contains(normalized))
        return true;
    hosts.append(normalized);
    return SetRegistryString(kConfirmedHostsValue, hosts.join(kSeparator));
}

bool ConfirmRequirementsHost(const QString &host)
{
    // Checked before the services are needed, so a known host passes without a user interface.
    if (IsRequirementsHostConfirmed(host))
        return true;
    CCoreServices *services = CCoreServices::Instance();
    if (NormalizedHost(host).isEmpty() || !services)
        return false;
    const QString question = GetMessageCatalog().UnconfirmedRequirementsHost(host.trimmed());
    const CCoreServices::Answer answer =
        services->MessageBox(question, CCoreServices::Icon::Warning, CCoreServices::Buttons::YesNo);
    // A Yes counts only when the host could also be stored.
    return answer == CCoreServices::Answer::Yes && AddConfirmedRequirementsHost(host);
}
