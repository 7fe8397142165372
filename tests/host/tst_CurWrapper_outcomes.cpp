// SPDX-FileCopyrightText: The mvresource contributors
// SPDX-License-Identifier: MIT

#include "Download.h"
#include "host/HostSettings.h"

namespace {

constexpr int allowedBytes = 1000;

QByteArray chunked(const QByteArray& body, const QByteArray& end)
{
    const int half = body.size() / 2;
    QByteArray chunks;
    if (half > 0)
        chunks += HttpAnswer::chunk(body.left(half));
    if (!body.isEmpty())
        chunks += HttpAnswer::chunk(body.mid(half));
    return HttpAnswer(200).field("Transfer-Encoding", "chunked").bareBody(chunks + end).bytes();
}

QByteArray chunked(const QByteArray& body)
{
    return chunked(body, HttpAnswer::lastChunk());
}

} // namespace

/// Tests how a single answer of a server ends a download.
class TestCurWrapperOutcomes : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { hostSettings() = m_settings; }

    void startsWithoutAFailure();
    void fetchesAFile_data();
    void fetchesAFile();
    void understandsUnusualAnswers_data();
    void understandsUnusualAnswers();
    void asksForTheFileAsItIs();
    void refusesEveryOtherStatus_data();
    void refusesEveryOtherStatus();
    void refusesAnUnrequestedEncoding_data();
    void refusesAnUnrequestedEncoding();
    void keepsToTheAllowedSize_data();
    void keepsToTheAllowedSize();
    void doesNotReadWhatIsAnnouncedTooLarge();
    void encodesCharactersNotAllowedInUrls_data();
    void encodesCharactersNotAllowedInUrls();
    void refusesAnythingButAnHttpAddress_data();
    void refusesAnythingButAnHttpAddress();
    void errorTextExplainsTheFailure_data();
    void errorTextExplainsTheFailure();
    void errorTextKeepsAPasswordSecret();
    void successClearsTheErrorText();
    void requestSaysWhoAsks();

private:
    const HostSettings m_settings = hostSettings();
};

void TestCurWrapperOutcomes::startsWithoutAFailure()
{
    const CurWrapper wrapper;
    QCOMPARE(wrapper.result(), 0);
    QCOMPARE(wrapper.errorText(), QString());
}

void TestCurWrapperOutcomes::fetchesAFile_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("inChunks");

    for (const int size : {0, 1, 1000, 131072, 1000003}) {
        QTest::addRow("%d bytes with a length", size) << pattern(size) << false;
        QTest::addRow("%d bytes in chunks", size) << pattern(size) << true;
    }
    QTest::newRow("zeros and line ends") << QByteArray("\0\r\n\r\n\0\x1a\n", 8) << false;
}

void TestCurWrapperOutcomes::fetchesAFile()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, inChunks);

    const QByteArray answer = inChunks ? chunked(body) : HttpAnswer(200).body(body).bytes();
    FaultServer server(answering(answer));
    Download download;
    QCOMPARE(download.run(server.url(QStringLiteral("/file"))), 0);
    QCOMPARE(download.content(), body);
    QCOMPARE(server.requestCount(), 1);
}

void TestCurWrapperOutcomes::understandsUnusualAnswers_data()
{
    QTest::addColumn<QByteArray>("answer");

    const QByteArray body = pattern(500);
    const QByteArray whole = HttpAnswer(200).body(body).bytes();
    QTest::newRow("interim answers") << "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 103 Early Hints\r\n"
                                        "Link: </a>\r\nContent-Encoding: gzip\r\n\r\n"
            + whole;
    QTest::newRow("field names in lower case")
        << HttpAnswer(200).field("content-length", "500").bareBody(body).bytes();
    QTest::newRow("no reason phrase") << "HTTP/1.1 200\r\nContent-Length: 500\r\n\r\n" + body;
    QTest::newRow("HTTP/1.0") << "HTTP/1.0 200 OK\r\nContent-Length: 500\r\n\r\n" + body;
    QTest::newRow("encoding identity")
        << HttpAnswer(200).field("Content-Encoding", "Identity").body(body).bytes();
    QTest::newRow("chunks with a trailer")
        << chunked(body, "0\r\nExpires: never\r\nETag: \"late\"\r\n\r\n");
    QTest::newRow("chunks in upper case")
        << HttpAnswer(200)
               .field("TRANSFER-ENCODING", "Chunked")
               .bareBody(HttpAnswer::chunk(body) + HttpAnswer::lastChunk())
               .bytes();
    QTest::newRow("weak entity tag") << HttpAnswer(200).field("ETag", "W/\"1\"").body(body).bytes();
}

void TestCurWrapperOutcomes::understandsUnusualAnswers()
{
    QFETCH(QByteArray, answer);

    FaultServer server(answering(answer));
    Download download;
    QCOMPARE(download.run(server.url(QStringLiteral("/file"))), 0);
    QCOMPARE(download.content(), pattern(500));
}

void TestCurWrapperOutcomes::asksForTheFileAsItIs()
{
    FaultServer server(answering(HttpAnswer(200).body("file")));
    Download download;
    QCOMPARE(download.run(server.url(QStringLiteral("/file"))), 0);

    const HttpRequest request = server.requests().at(0);
    QCOMPARE(request.method, QByteArray("GET"));
    QCOMPARE(request.fields.value("accept-encoding"), QByteArray("identity"));
    QVERIFY(!request.fields.contains("range"));
    QVERIFY(!request.fields.contains("if-range"));
}

void TestCurWrapperOutcomes::refusesEveryOtherStatus_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("answer");

    for (const int status : {204, 304})
        QTest::addRow("%d", status) << status << HttpAnswer(status).bytes();
    for (const int status : {201, 202, 203, 205, 226, 300, 305, 400, 401, 403, 404, 405,
                             408, 410, 416, 418, 429, 451, 500, 501, 505, 507, 599}) {
        QTest::addRow("%d", status) << status << HttpAnswer(status).body("a page").bytes();
    }
    QTest::newRow("206 that nobody asked for")
        << 206 << HttpAnswer(206).field("Content-Range", "bytes 0-5/6").body("a file").bytes();
    QTest::newRow("404 with a page in chunks")
        << 404
        << HttpAnswer(404)
               .field("Transfer-Encoding", "chunked")
               .bareBody(HttpAnswer::chunk("a page") + HttpAnswer::lastChunk())
               .bytes();
    QTest::newRow("404 with a large page") << 404 << HttpAnswer(404).body(pattern(300000)).bytes();
    QTest::newRow("404 with an encoded page")
        << 404 << HttpAnswer(404).field("Content-Encoding", "gzip").body("a page").bytes();
}

void TestCurWrapperOutcomes::refusesEveryOtherStatus()
{
    QFETCH(int, status);
    QFETCH(QByteArray, answer);

    FaultServer server(answering(answer));
    Download download;
    QCOMPARE(download.run(server.url(QStringLiteral("/file"))), 4);
    QVERIFY2(download.errorText().contains(QStringLiteral("HTTP status %1 ").arg(status)),
             qPrintable(download.errorText()));
    QCOMPARE(server.requestCount(), 1);
}

void TestCurWrapperOutcomes::refusesAnUnrequestedEncoding_data()
{
    QTest::addColumn<QByteArray>("answer");

    for (const char* encoding : {"gzip", "GZIP", "x-gzip", "deflate", "br", "zstd", "strange"}) {
        QTest::newRow(encoding)
            << HttpAnswer(200).field("Content-Encoding", encoding).body("file").bytes();
    }
    QTest::newRow("gzip as transfer coding")
        << HttpAnswer(200)
               .field("Transfer-Encoding", "gzip, chunked")
               .bareBody(HttpAnswer::chunk("file") + HttpAnswer::lastChunk())
               .bytes();
}

void TestCurWrapperOutcomes::refusesAnUnrequestedEncoding()
{
    QFETCH(QByteArray, answer);

    FaultServer server(answering(answer));
    Download download;
    QCOMPARE(download.run(server.url(QStringLiteral("/file"))), 4);
    QVERIFY2(download.errorText().contains(
                 QStringLiteral("the server encoded the file without being asked to")),
             qPrintable(download.errorText()));
    QCOMPARE(server.requestCount(), 1);
}

void TestCurWrapperOutcomes::keepsToTheAllowedSize_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("announced");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("reason");

    const QString none;
    QTest::newRow("exactly, announced") << allowedBytes << true << 0 << none;
    QTest::newRow("exactly, in chunks") << allowedBytes << false << 0 << none;
    QTest::newRow("one more, announced")
        << allowedBytes + 1 << true << 6 << "1001 bytes are announced, 1000 are allowed";
    QTest::newRow("one more, in chunks")
        << allowedBytes + 1 << false << 6 << "the body exceeds the 1000 bytes allowed";
    QTest::newRow("far more, in chunks")
        << allowedBytes * 1000 << false << 6 << "the body exceeds the 1000 bytes allowed";
}

void TestCurWrapperOutcomes::keepsToTheAllowedSize()
{
    QFETCH(int, size);
    QFETCH(bool, announced);
    QFETCH(int, result);
    QFETCH(QString, reason);

    hostSettings().maxDownloadBytes = allowedBytes;
    const QByteArray body = pattern(size);
    const QByteArray answer = announced ? HttpAnswer(200).body(body).bytes() : chunked(body);
    FaultServer server(answering(answer));
    Download download;
    QCOMPARE(download.run(server.url(QStringLiteral("/file"))), result);
    QVERIFY2(download.errorText().contains(reason), qPrintable(download.errorText()));
    QCOMPARE(download.content(), result == 0 ? body : QByteArray());
    QCOMPARE(server.requestCount(), 1);
}

void TestCurWrapperOutcomes::doesNotReadWhatIsAnnouncedTooLarge()
{
    // The body never arrives: only its announced length can end this download.
    FaultServer server([](HttpExchange& exchange) {
        exchange.answer(HttpAnswer(200).field("Content-Length", "2147483649"));
        exchange.stall();
    });
    Download download;
    QCOMPARE(download.run(server.url(QStringLiteral("/file"))), 6);
    QVERIFY2(download.errorText().contains(
                 QStringLiteral("2147483649 bytes are announced, 2147483648 are allowed")),
             qPrintable(download.errorText()));
}

void TestCurWrapperOutcomes::encodesCharactersNotAllowedInUrls_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("asked");

    QTest::newRow("nothing to encode") << "/a/b-c_d.e~f" << QByteArray("/a/b-c_d.e~f");
    QTest::newRow("blank") << "/two words.png" << QByteArray("/two%20words.png");
    QTest::newRow("letters") << QString::fromUtf8("/\u00e4\u4e2d.png")
                             << QByteArray("/%C3%A4%E4%B8%AD.png");
    QTest::newRow("beyond the basic plane")
        << QString::fromUtf8("/\U0001F3AC") << QByteArray("/%F0%9F%8E%AC");
    QTest::newRow("braces") << "/{25DA2554}/a.xml" << QByteArray("/%7B25DA2554%7D/a.xml");
    QTest::newRow("quotes") << "/a\"b<c>" << QByteArray("/a%22b%3Cc%3E");
    QTest::newRow("escapes stay") << "/a%20b%2Fc%25d%C3%A4" << QByteArray("/a%20b%2Fc%25d%C3%A4");
    QTest::newRow("a lone percent sign") << "/100%.png" << QByteArray("/100%25.png");
    QTest::newRow("doubled slashes stay") << "/a//b///c" << QByteArray("/a//b///c");
    QTest::newRow("query") << "/a?b=c d&e=+" << QByteArray("/a?b=c%20d&e=+");
    QTest::newRow("a fragment is not sent") << "/a#b" << QByteArray("/a");
}

void TestCurWrapperOutcomes::encodesCharactersNotAllowedInUrls()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, asked);

    FaultServer server(answering(HttpAnswer(200).body("file")));
    Download download;
    QCOMPARE(download.run(server.url(path)), 0);
    QCOMPARE(server.requests().at(0).target, asked);
}

void TestCurWrapperOutcomes::refusesAnythingButAnHttpAddress_data()
{
    QTest::addColumn<QString>("url");

    QTest::newRow("empty") << "";
    QTest::newRow("a path") << "/etc/hostname";
    QTest::newRow("words") << "no address at all";
    QTest::newRow("no scheme") << "127.0.0.1/file";
    QTest::newRow("file") << "file:///etc/hostname";
    QTest::newRow("ftp") << "ftp://127.0.0.1/file";
    QTest::newRow("data") << "data:text/plain,file";
    QTest::newRow("a scheme that begins like http") << "httpx://127.0.0.1/file";
    QTest::newRow("no host") << "http:///file";
    QTest::newRow("scheme only") << "http://";
    QTest::newRow("bracket left open") << "http://[::1/file";
    QTest::newRow("port too large") << "http://127.0.0.1:65536/file";
}

void TestCurWrapperOutcomes::refusesAnythingButAnHttpAddress()
{
    QFETCH(QString, url);

    Download download;
    QCOMPARE(download.run(url), 1);
    QVERIFY2(download.errorText().startsWith(
                 url + QStringLiteral(": not an http or https address (0 bytes received;")),
             qPrintable(download.errorText()));
}

void TestCurWrapperOutcomes::errorTextExplainsTheFailure_data()
{
    QTest::addColumn<QString>("path");

    QTest::newRow("plain") << "/file";
    QTest::newRow("escaped slash") << "/a%2Fb";
    QTest::newRow("escapes that look like place holders") << "/%01%02%03%04";
    QTest::newRow("escaped percent signs") << "/%251%252%253%254";
    QTest::newRow("query") << "/file?version=%23%24";
}

void TestCurWrapperOutcomes::errorTextExplainsTheFailure()
{
    QFETCH(QString, path);

    FaultServer server(answering(HttpAnswer(404).body("no such file")));
    Download download;
    QCOMPARE(download.run(server.url(path)), 4);
    QCOMPARE(download.errorText(),
             server.url(path) + QStringLiteral(": HTTP status 404 (0 bytes received; local file ")
                 + download.target() + QLatin1Char(')'));
}

void TestCurWrapperOutcomes::errorTextKeepsAPasswordSecret()
{
    FaultServer server(answering(HttpAnswer(403).body("")));
    Download download;
    const QString url = QStringLiteral("http://user:secret@127.0.0.1:%1/file").arg(server.port());
    QCOMPARE(download.run(url), 4);
    QVERIFY(!download.errorText().contains(QStringLiteral("secret")));
    QVERIFY(download.errorText().contains(QStringLiteral("127.0.0.1")));
    QCOMPARE(server.requests().at(0).fields.value("authorization"),
             "Basic " + QByteArray("user:secret").toBase64());
}

void TestCurWrapperOutcomes::successClearsTheErrorText()
{
    FaultServer server(
        inTurn({answering(HttpAnswer(404).body("")), answering(HttpAnswer(200).body("file"))}));
    Download download;
    QCOMPARE(download.run(server.url(QStringLiteral("/file"))), 4);
    QVERIFY(!download.errorText().isEmpty());
    QCOMPARE(download.run(server.url(QStringLiteral("/file"))), 0);
    QCOMPARE(download.errorText(), QString());
}

void TestCurWrapperOutcomes::requestSaysWhoAsks()
{
    FaultServer server(answering(HttpAnswer(200).body("file")));
    Download download;
    QCOMPARE(download.run(server.url(QStringLiteral("/file"))), 0);
    const HttpRequest request = server.requests().at(0);
    QCOMPARE(request.method, QByteArray("GET"));
    QCOMPARE(request.fields.value("user-agent"), QByteArray("mvresource"));
    QCOMPARE(request.fields.value("accept-encoding"), QByteArray("identity"));
    QVERIFY(!request.fields.contains("range"));
}

MV_TEST_MAIN(TestCurWrapperOutcomes)
#include "tst_CurWrapper_outcomes.moc"
