#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QVariant>

// The whole text of a settings file holding these values, written as
// QSettings writes its INI files, so that QSettings reads every value back as
// it was: names without a group under [General], "group/name" under [group].
QByteArray SettingsFileText(const QMap<QString, QVariant> &values);
