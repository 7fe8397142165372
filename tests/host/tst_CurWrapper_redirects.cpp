// SPDX-FileCopyrightText: The mvresource contributors
// SPDX-License-Identifier: MIT

#include "Download.h"
#include "host/HostSettings.h"

namespace {

const std::initializer_list<int> redirectStatuses = {301, 302, 303, 307, 308};

/// Redirects "/N" to "/N-1" down to "/0", which is the file.
void countDown(HttpExchange& exchange)
{
    const int left = exchange.request().target.mid(1).toInt();
    if (left == 0)
        exchange.answer(HttpAnswer(200).body("the file"));
    else
        exchange.answer(redirectTo('/' + QByteArray::number(left - 1)));
}

} // namespace

/// Tests which redirects a download follows, and how many.
class TestCurWrapperRedirects : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { hostSettings() = m_settings; }

    void followsEveryKind_data();
    void followsEveryKind();
    void resolvesTheLocation_data();
    void resolvesTheLocation();
    void followsToAnotherServer();
    void takesNothingFromTheRedirectItself_data();
    void takesNothingFromTheRedirectItself();
    void refusesARedirectWithoutLocation_data();
    void refusesARedirectWithoutLocation();
    void followsFiveButNotSix_data();
    void followsFiveButNotSix();
    void endsALoop();
    void refusesToLeaveHttp_data();
    void refusesToLeaveHttp();
    void countsAgainInTheNextDownload();
    void doesNotHandThePasswordOn();

private:
    const HostSettings m_settings = hostSettings();
};

void TestCurWrapperRedirects::followsEveryKind_data()
{
    QTest::addColumn<int>("status");
    for (const int status : redirectStatuses)
        QTest::addRow("%d", status) << status;
}

void TestCurWrapperRedirects::followsEveryKind()
{
    QFETCH(int, status);

    FaultServer server(inTurn(
        {answering(redirectTo("/there", status)), answering(HttpAnswer(200).body("the file"))}));
    Download download;
    QCOMPARE(download.run(server.url(QStringLiteral("/here"))), 0);
    QCOMPARE(download.content(), QByteArray("the file"));
    QCOMPARE(server.requestCount(), 2);
    QCOMPARE(server.requests().at(1).method, QByteArray("GET"));
    QCOMPARE(server.requests().at(1).target, QByteArray("/there"));
}

void TestCurWrapperRedirects::resolvesTheLocation_data()
{
    QTest::addColumn<QByteArray>("location");
    QTest::addColumn<QByteArray>("asked");

    QTest::newRow("absolute path") << QByteArray("/x/y") << QByteArray("/x/y");
    QTest::newRow("beside") << QByteArray("other") << QByteArray("/a/b/other");
    QTest::newRow("above") << QByteArray("../other") << QByteArray("/a/other");
    QTest::newRow("query only") << QByteArray("?v=2") << QByteArray("/a/b/file?v=2");
    QTest::newRow("escaped") << QByteArray("/two%20words%2F") << QByteArray("/two%20words%2F");
    QTest::newRow("not escaped") << QByteArray("/two words") << QByteArray("/two%20words");
    QTest::newRow("letters") << QByteArray("/\xc3\xa4") << QByteArray("/%C3%A4");
    QTest::newRow("fragment") << QByteArray("/x#part") << QByteArray("/x");
}

void TestCurWrapperRedirects::resolvesTheLocation()
{
    QFETCH(QByteArray, location);
    QFETCH(QByteArray, asked);

    FaultServer server(
        inTurn({answering(redirectTo(location)), answering(HttpAnswer(200).body("the file"))}));
    Download download;
    QCOMPARE(download.run(server.url(QStringLiteral("/a/b/file"))), 0);
    QCOMPARE(server.requests().at(1).target, asked);
}

void TestCurWrapperRedirects::followsToAnotherServer()
{
    FaultServer other(answering(HttpAnswer(200).body("the file")));
    FaultServer server(answering(redirectTo(other.url(QStringLiteral("/file")).toLatin1())));
    Download download;
    QCOMPARE(download.run(server.url(QStringLiteral("/file"))), 0);
    QCOMPARE(download.content(), QByteArray("the file"));
    QCOMPARE(server.requestCount(), 1);
    QCOMPARE(other.requestCount(), 1);
}

void TestCurWrapperRedirects::takesNothingFromTheRedirectItself_data()
{
    QTest::addColumn<QByteArray>("redirect");

    const QByteArray page = pattern(300000, 7);
    QTest::newRow("no body, no length") << HttpAnswer(302).field("Location", "/there").bytes();
    QTest::newRow("large page") << HttpAnswer(302).field("Location", "/there").body(page).bytes();
    QTest::newRow("page in chunks")
        << HttpAnswer(302)
               .field("Location", "/there")
               .field("Transfer-Encoding", "chunked")
               .bareBody(HttpAnswer::chunk("moved") + HttpAnswer::lastChunk())
               .bytes();
    QTest::newRow("encoded page") << HttpAnswer(302)
                                         .field("Location", "/there")
                                         .field("Content-Encoding", "gzip")
                                         .body("moved")
                                         .bytes();
}

void TestCurWrapperRedirects::takesNothingFromTheRedirectItself()
{
    QFETCH(QByteArray, redirect);

    // A redirect without a length ends when its connection closes.
    FaultServer server(
        inTurn({answeringAndClosing(redirect), answering(HttpAnswer(200).body("the file"))}));
    Download download;
    ProgressWatch watch(download.wrapper());
    QCOMPARE(download.run(server.url(QStringLiteral("/here"))), 0);
    QCOMPARE(download.content(), QByteArray("the file"));
    for (const ProgressWatch::Call& call : watch.calls()) {
        QVERIFY(call.received <= 8);
        QVERIFY(call.total <= 8);
    }
}

void TestCurWrapperRedirects::refusesARedirectWithoutLocation_data()
{
    followsEveryKind_data();
}

void TestCurWrapperRedirects::refusesARedirectWithoutLocation()
{
    QFETCH(int, status);

    FaultServer server(answering(HttpAnswer(status).body("moved")));
    Download download;
    QCOMPARE(download.run(server.url(QStringLiteral("/file"))), 4);
    QVERIFY2(download.errorText().contains(QStringLiteral("HTTP status %1 ").arg(status)),
             qPrintable(download.errorText()));
    QCOMPARE(server.requestCount(), 1);
}

void TestCurWrapperRedirects::followsFiveButNotSix_data()
{
    QTest::addColumn<int>("redirects");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("requests");

    QTest::newRow("one") << 1 << 0 << 2;
    QTest::newRow("five") << 5 << 0 << 6;
    QTest::newRow("six") << 6 << 1 << 6;
}

void TestCurWrapperRedirects::followsFiveButNotSix()
{
    QFETCH(int, redirects);
    QFETCH(int, result);
    QFETCH(int, requests);

    FaultServer server(countDown);
    Download download;
    QCOMPARE(download.run(server.url(QStringLiteral("/%1").arg(redirects))), result);
    QCOMPARE(download.content(), QByteArray(result == 0 ? "the file" : ""));
    QCOMPARE(download.errorText().contains(QStringLiteral("more than 5 redirects")), result != 0);
    QCOMPARE(server.requestCount(), requests);
}

void TestCurWrapperRedirects::endsALoop()
{
    FaultServer server(answering(redirectTo("/file")));
    Download download;
    QCOMPARE(download.run(server.url(QStringLiteral("/file"))), 1);
    QCOMPARE(server.requestCount(), 6);
}

void TestCurWrapperRedirects::refusesToLeaveHttp_data()
{
    QTest::addColumn<QByteArray>("location");

    QTest::newRow("file") << QByteArray("file:///etc/hostname");
    QTest::newRow("file in capitals") << QByteArray("FILE:///etc/hostname");
    QTest::newRow("ftp") << QByteArray("ftp://127.0.0.1/file");
    QTest::newRow("data") << QByteArray("data:text/plain,file");
    QTest::newRow("dict") << QByteArray("dict://127.0.0.1:11211/stat");
    QTest::newRow("no host") << QByteArray("http:///file");
    QTest::newRow("bracket left open") << QByteArray("http://[::1/file");
    QTest::newRow("port too large") << QByteArray("http://127.0.0.1:65536/file");
}

void TestCurWrapperRedirects::refusesToLeaveHttp()
{
    QFETCH(QByteArray, location);

    FaultServer server(answering(redirectTo(location)));
    Download download;
    QCOMPARE(download.run(server.url(QStringLiteral("/file"))), 1);
    const QString named =
        QString::fromLatin1(location).replace(QLatin1String("FILE"), QLatin1String("file"));
    QVERIFY2(
        download.errorText().contains(
            QStringLiteral("redirected to %1, which is not an http or https address").arg(named)),
        qPrintable(download.errorText()));
    QCOMPARE(server.requestCount(), 1);
}

void TestCurWrapperRedirects::countsAgainInTheNextDownload()
{
    FaultServer server(countDown);
    Download download;
    for (int i = 0; i < 3; ++i)
        QCOMPARE(download.run(server.url(QStringLiteral("/5"))), 0);
    QCOMPARE(server.requestCount(), 18);
}

void TestCurWrapperRedirects::doesNotHandThePasswordOn()
{
    FaultServer other(answering(HttpAnswer(200).body("the file")));
    FaultServer server(answering(redirectTo(other.url(QStringLiteral("/file")).toLatin1())));
    Download download;
    QCOMPARE(
        download.run(QStringLiteral("http://user:secret@127.0.0.1:%1/file").arg(server.port())), 0);
    QVERIFY(server.requests().at(0).fields.contains("authorization"));
    QVERIFY(!other.requests().at(0).fields.contains("authorization"));
}

MV_TEST_MAIN(TestCurWrapperRedirects)
#include "tst_CurWrapper_redirects.moc"
