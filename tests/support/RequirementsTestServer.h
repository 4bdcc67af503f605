/*
 * Runs a Python script as a child process that plays the server, and gives a test back the
 * requests it recorded. The object's temporary folder is the channel between the two: Start puts
 * the script of replies there, and Request and RequestCount read the recorded files from it. The
 * port comes from the first line the child prints, so Port, Host and Request mean something only
 * after Start returned true. The certificates live in a second folder that all instances in the
 * process share.
 */
#pragma once

#include "support/CTemporaryFolderCheck.h"
#include "support/TestPaths.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <picojson.h>

// A scripted HTTPS server on 127.0.0.1 (tests/reqlink/requirements_test_server.py)
// with a certificate authority made by openssl for the test run. Each reply is one
// JSON object of the server's script; every request is recorded byte for byte.
class RequirementsTestServer
{
  public:
    RequirementsTestServer() = default;
    ~RequirementsTestServer() { Stop(); }
    RequirementsTestServer(const RequirementsTestServer &) = delete;
    RequirementsTestServer &operator=(const RequirementsTestServer &) = delete;

    // The authority that signed the server's certificate, made once per test process.
    static QString CaFile() { return Certificates().filePath(QStringLiteral("ca.pem")); }

    // A script entry that answers with the body and the status.
    static QString Reply(const QString &body, int status = 200)
    {
        // Serializing the body escapes it and adds its quotes, so %2 has none here: the body
        // {"a":1} becomes "{\"a\":1}". It goes in last, so a "%1" inside it stays as it is.
        return QStringLiteral(R"({"status":%1,"body":%2})")
            .arg(status)
            .arg(QString::fromStdString(picojson::value(body.toStdString()).serialize()));
    }

    bool Start(const QStringList &replies)
    {
        const QString script = m_dir.filePath(QStringLiteral("script.json"));
        QFile file(script);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write((u'[' + replies.join(u',') + u']').toUtf8());
        // Closing flushes the script to disk before the child is started to read it.
        file.close();
        const QDir &certificates = Certificates();
        // Standard output stays apart for the port line, while the child's errors show up in the
        // test's own output.
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral("/usr/bin/python3"),
                        {ZupTestData("/../reqlink/requirements_test_server.py"),
                         certificates.filePath(QStringLiteral("server.pem")),
                         certificates.filePath(QStringLiteral("server.key")), script, m_dir.path()});
        if (!m_process.waitForStarted() || !m_process.waitForReadyRead(20000))
            return false;
        // toUShort gives 0 for text that is no number or is above 65535, so 0 stands for a failed
        // start.
        m_port = m_process.readLine().trimmed().toUShort();
        return m_port != 0;
    }

    // Does nothing when no child runs, so the destructor may follow an explicit call. The port and
    // the recorded files stay readable afterwards.
    void Stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.kill();
        m_process.waitForFinished();
    }

    quint16 Port() const { return m_port; }
    QString Host() const { return QStringLiteral("127.0.0.1:") + QString::number(m_port); }

    int RequestCount() const
    {
        return int(QDir(m_dir.path()).entryList({QStringLiteral("request-*.bin")}, QDir::Files).size());
    }
    // The n-th request with the server's port written as "@PORT@".
    QByteArray Request(int n) const
    {
        QFile file(m_dir.filePath(QStringLiteral("request-%1.bin").arg(n)));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray port = QByteArray(":") + QByteArray::number(m_port) + QByteArray("\r\n");
        return file.readAll().replace(port, QByteArray(":@PORT@\r\n"));
    }

  private:
    static const QDir &Certificates()
    {
        // Both statics are set up on the first call; the folder comes first because the
        // certificates are written into it.
        static QTemporaryDir dir(CTemporaryFolderCheck::ProcessFolderTemplate());
        static const QDir made = MakeCertificates(dir.path());
        return made;
    }

    static bool RunOpenssl(const QString &folder, const QStringList &arguments)
    {
        QProcess openssl;
        openssl.setWorkingDirectory(folder);
        openssl.setProcessChannelMode(QProcess::MergedChannels);
        openssl.start(QStringLiteral("openssl"), arguments);
        // The exit code counts only once the process has finished; a failed start or a timeout
        // gives false too.
        const bool ok = openssl.waitForFinished(60000) && openssl.exitCode() == 0;
        if (!ok)
            ADD_FAILURE() << "openssl " << arguments.join(u' ').toStdString() << ": "
                          << openssl.readAll().toStdString();
        return ok;
    }

    static QDir MakeCertificates(const QString &folder)
    {
        // Both requests make a new key with these options; -nodes leaves it unencrypted, so
        // openssl asks for no passphrase.
        const QStringList key = {QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                                 QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
        RunOpenssl(folder,
                   QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + key +
                       QStringList{QStringLiteral("-keyout"), QStringLiteral("ca.key"),
                                   QStringLiteral("-out"), QStringLiteral("ca.pem"), QStringLiteral("-days"),
                                   QStringLiteral("2"), QStringLiteral("-subj"),
                                   QStringLiteral("/CN=Zup test authority")});
        RunOpenssl(folder, QStringList{QStringLiteral("req")} + key +
                               QStringList{QStringLiteral("-keyout"), QStringLiteral("server.key"),
                                           QStringLiteral("-out"), QStringLiteral("server.csr"),
                                           QStringLiteral("-subj"), QStringLiteral("/CN=localhost")});
        QFile extensions(QDir(folder).filePath(QStringLiteral("san.cnf")));
        // Host names the server by its IP address, which the certificate must list beside
        // localhost for a client's name check to pass.
        if (extensions.open(QIODevice::WriteOnly))
            extensions.write("subjectAltName=DNS:localhost,IP:127.0.0.1\n");
        extensions.close();
        // Signing comes last, as it needs the authority's key and certificate, the server's
        // request and the extensions file.
        RunOpenssl(folder,
                   {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                    QStringLiteral("server.csr"), QStringLiteral("-CA"), QStringLiteral("ca.pem"),
                    QStringLiteral("-CAkey"), QStringLiteral("ca.key"), QStringLiteral("-CAcreateserial"),
                    QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-extfile"),
                    QStringLiteral("san.cnf"), QStringLiteral("-out"), QStringLiteral("server.pem")});
        return QDir(folder);
    }

    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_port = 0;
};
