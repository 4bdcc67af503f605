#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QVariant>

// The whole text of a settings file holding these values, written as
// QSettings writes its INI files, so that QSettings reads every value back as
// it was: names without a group under [General], "group/name" under [group].
QByteArray SettingsFileText(const QMap<QString, QVariant> &values);

// Whether every @Variant value of a settings file's text holds one of the numbers the program
// writes (bool, int, unsigned, long long, unsigned long long, double). QSettings trusts the
// counts another kind of value declares and may ask for gigabytes on reading it.
bool SettingsVariantsAreNumbers(const QByteArray &text);
