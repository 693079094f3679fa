// The top-level error report: its full-stop rule, its title and icon, and
// that the handler's failure goes no further.

#include "core/error.h"
#include "ui/platform/error_report.h"
#include "ui_test_support.h"

#include <QtTest>

#include <stdexcept>

using namespace squadlens;
using squadlens::platform::BoxIcon;

// Checks the top-level error reporting: how withFullStop closes a message, how runReported catches
// what a callable throws and shows one error box under the application title, and how
// ReportingApplication catches an exception thrown while an event is delivered.
// uitest::BoxRecorder collects each box instead of showing it, so every test counts its boxes and
// reads them. main builds a ReportingApplication before the slots run, and the last test relies on
// that.
class ErrorReportTest : public QObject {
    Q_OBJECT
private slots:
    void fullStop_data();
    void fullStop();
    void reportShowsTheTextUnderTheApplicationTitle_data();
    void reportShowsTheTextUnderTheApplicationTitle();
    void handlerThatSucceedsShowsNothing();
    void windowIsSyncedBeforeTheBox();
    void applicationReportsWhatAHandlerLetThrough();
};

namespace {

// A receiver whose event() throws a core Error on QEvent::User and passes every other event to
// QObject, so a user event lets an exception escape a handler.
class Throwing : public QObject {
public:
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User)
            throw Error("«abc» не является датой");
        return QObject::event(e);
    }
};

} // namespace

void ErrorReportTest::fullStop_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("shown");

    // The rows expect a full stop only when the last byte sorts after '.'. Letters, digits, '/'
    // and the UTF-8 bytes of Cyrillic get one. '.', '!', ' ', '-', ',' and a quote are left as
    // they are, and empty text stays empty.
    QTest::newRow("plain") << QByteArray("Не удаётся открыть файл /tmp/a.dat") << "Не удаётся открыть файл /tmp/a.dat.";
    QTest::newRow("ends in a full stop") << QByteArray("Done.") << "Done.";
    QTest::newRow("quote") << QByteArray("«x» не является целым числом")
                           << "«x» не является целым числом.";
    QTest::newRow("closing quote") << QByteArray("'5x'") << "'5x'";  // "'" sorts before "."
    QTest::newRow("exclamation") << QByteArray("Stop!") << "Stop!";
    QTest::newRow("blank") << QByteArray("text ") << "text ";
    QTest::newRow("minus") << QByteArray("a-") << "a-";
    QTest::newRow("comma") << QByteArray("a,") << "a,";
    QTest::newRow("slash sorts after") << QByteArray("/tmp/") << "/tmp/.";
    QTest::newRow("digit") << QByteArray("code 7") << "code 7.";
    QTest::newRow("Cyrillic") << QByteArray("Неверный архив") << "Неверный архив.";
    QTest::newRow("empty") << QByteArray() << "";
}

void ErrorReportTest::fullStop()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, shown);
    // The bytes go in as a string_view of the array's data and size, so the empty row gives a view
    // of length zero.
    QCOMPARE(platform::withFullStop(std::string_view(text.constData(), std::size_t(text.size()))), shown);
}

void ErrorReportTest::reportShowsTheTextUnderTheApplicationTitle_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("shown");
    QTest::newRow("core error") << 0 << "Не удаётся открыть файл /x/y.dat.";
    QTest::newRow("standard exception") << 1 << "vector::_M_range_check.";
    QTest::newRow("no text") << 2 << "";
}

void ErrorReportTest::reportShowsTheTextUnderTheApplicationTitle()
{
    QFETCH(int, kind);
    QFETCH(QString, shown);
    uitest::BoxRecorder boxes;
    bool after = false;
    // Kind 0 throws the core Error, 1 a std::exception and 2 an int. Each time runReported returns
    // false, and the box shows the message with its full stop, or nothing for the int.
    const bool ok = platform::runReported([&] {
        if (kind == 0)
            throw Error("Не удаётся открыть файл /x/y.dat");
        if (kind == 1)
            throw std::out_of_range("vector::_M_range_check");
        throw 42;
        after = true;
    });
    QVERIFY(!ok);
    // after stays false because the throw ends the callable before its last line.
    QVERIFY(!after);
    QCOMPARE(boxes.boxes.size(), std::size_t(1));
    QCOMPARE(boxes.boxes[0].text, shown);
    QCOMPARE(boxes.boxes[0].title, QStringLiteral("Vantor Squadlens"));
    QCOMPARE(boxes.boxes[0].icon, BoxIcon::Error);
}

void ErrorReportTest::handlerThatSucceedsShowsNothing()
{
    uitest::BoxRecorder boxes;
    int synced = 0;
    // The second callable runs before a box is shown, so it is never called when the first returns
    // normally.
    QVERIFY(platform::runReported([] {}, [&] { ++synced; }));
    QVERIFY(boxes.boxes.empty());
    QCOMPARE(synced, 0);
}

void ErrorReportTest::windowIsSyncedBeforeTheBox()
{
    uitest::BoxRecorder boxes;
    std::vector<std::string> order;
    // onBox fires as each box is recorded, so order shows whether the sync callable came first.
    boxes.onBox = [&] { order.push_back("box"); };
    platform::runReported([] { throw Error("bad"); }, [&] { order.push_back("sync"); });
    QCOMPARE(order, (std::vector<std::string>{"sync", "box"}));
}

void ErrorReportTest::applicationReportsWhatAHandlerLetThrough()
{
    QVERIFY(dynamic_cast<platform::ReportingApplication *>(QCoreApplication::instance()));
    uitest::BoxRecorder boxes;
    Throwing receiver;
    QEvent event(QEvent::User);
    // The exception leaves Throwing::event inside sendEvent. The application catches it and
    // records one box instead of letting it through.
    QCoreApplication::sendEvent(&receiver, &event);
    QCOMPARE(boxes.boxes.size(), std::size_t(1));
    QCOMPARE(boxes.boxes[0].text, QStringLiteral("«abc» не является датой."));
    QCOMPARE(boxes.boxes[0].title, QStringLiteral("Vantor Squadlens"));

    // The loop goes on: the next event is delivered.
    QEvent other(QEvent::User);
    QCoreApplication::sendEvent(&receiver, &other);
    QCOMPARE(boxes.boxes.size(), std::size_t(2));
}

// The program's own application object instead of QTEST_MAIN's.
int main(int argc, char *argv[])
{
    platform::ReportingApplication app(argc, argv);
    ErrorReportTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "error_report_test.moc"
