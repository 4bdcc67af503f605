#pragma once

#include <QString>

// The hosts of the requirements tool that the user has confirmed. The host the
// link connects to arrives in the document, so a received document could send
// the user's credentials to a host of its author's choice; the link sends them
// only to a host confirmed here. The list lives in the user's settings store;
// host names compare without regard to case or surrounding blanks.

bool IsRequirementsHostConfirmed(const QString &host);
bool AddConfirmedRequirementsHost(const QString &host);

// True when the host is confirmed, or when the user, shown the host, confirms
// it now (it is then remembered). An empty host and a missing user interface
// confirm nothing.
bool ConfirmRequirementsHost(const QString &host);
