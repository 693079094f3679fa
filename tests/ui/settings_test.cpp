// The window's remembered state: each setting read back by a new Settings
// (as after a restart), the recent files' order and limit, and values of
// an unexpected shape read as their defaults.

#include "ui/platform/settings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using squadlens::platform::Settings;

class SettingsTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function: the counter gives each one its own file, settings-1.conf,
    // settings-2.conf and so on, in one temporary folder, so no test reads what an earlier test
    // stored.
    void init()
    {
        QVERIFY(m_folder.isValid());
        m_file = m_folder.filePath(QStringLiteral("settings-%1.conf").arg(++m_run));
        Settings::useFile(m_file);
    }

    void cleanupTestCase() { Settings::useFile({}); }

    void eachSettingSurvivesARestart()
    {
        {
            // The inner block ends this Settings before `again` is made, so every value below is
            // read back by a fresh object, as after a restart.
            Settings settings;
            // The explicit length of 10 keeps every byte, the two leading non-text ones included,
            // so the geometry must come back byte for byte.
            settings.setWindowGeometry(QByteArray("\x01\x02geometry", 10));
            settings.setPage(QStringLiteral("HistoryPage"));
            // A Cyrillic path checks that non-ASCII text comes back unchanged from the file.
            settings.setStartFile(QStringLiteral("/tmp/старт.dat"));
            settings.setEndFile(QStringLiteral("/tmp/end.zip"));
            settings.setSeasonFolder(QStringLiteral("/tmp/season"));
            settings.setSaveFolder(QStringLiteral("/tmp/saved"));
            settings.setTableZoom(3);
            settings.setValue(QStringLiteral("overview/sortColumn"), 7);
        }
        Settings again;
        QCOMPARE(again.windowGeometry(), QByteArray("\x01\x02geometry", 10));
        QCOMPARE(again.page(), QStringLiteral("HistoryPage"));
        QCOMPARE(again.startFile(), QStringLiteral("/tmp/старт.dat"));
        QCOMPARE(again.endFile(), QStringLiteral("/tmp/end.zip"));
        QCOMPARE(again.seasonFolder(), QStringLiteral("/tmp/season"));
        QCOMPARE(again.saveFolder(), QStringLiteral("/tmp/saved"));
        QCOMPARE(again.tableZoom(), 3);
        QCOMPARE(again.value(QStringLiteral("overview/sortColumn")).toInt(), 7);
        // The values reached the file handed to useFile, not only the object's memory.
        QVERIFY(QFile::exists(m_file));
    }

    void nothingKeptReadsAsDefaults()
    {
        Settings settings;
        QVERIFY(settings.windowGeometry().isEmpty());
        QVERIFY(settings.page().isEmpty());
        QVERIFY(settings.startFile().isEmpty());
        QVERIFY(settings.recentFiles().isEmpty());
        QCOMPARE(settings.tableZoom(), 0);
        // A key never stored gives back the default passed with it.
        QCOMPARE(settings.value(QStringLiteral("a/b"), 42).toInt(), 42);
    }

    void recentFilesPutTheLatestFirstOnceAndKeepTen()
    {
        Settings settings;
        // Twelve names, /f0.dat to /f11.dat, go in oldest first; /f5.dat then comes again and must
        // move to the front without leaving a second copy.
        for (int i = 0; i < 12; ++i)
            settings.addRecentFile(QStringLiteral("/f%1.dat").arg(i));
        settings.addRecentFile(QStringLiteral("/f5.dat"));
        // An empty name is not kept: the list still starts with /f5.dat.
        settings.addRecentFile(QString());
        Settings again;
        const QStringList recent = again.recentFiles();
        // Older names fall off once the list holds kRecentFiles entries; /f0.dat, the oldest, is
        // among them.
        QCOMPARE(recent.size(), Settings::kRecentFiles);
        QCOMPARE(recent.first(), QStringLiteral("/f5.dat"));
        QCOMPARE(recent.at(1), QStringLiteral("/f11.dat"));
        QCOMPARE(recent.count(QStringLiteral("/f5.dat")), 1);
        QVERIFY(!recent.contains(QStringLiteral("/f0.dat")));
        again.clearRecentFiles();
        // A new Settings confirms that the clearing reached the file.
        QVERIFY(Settings().recentFiles().isEmpty());
    }

    void valuesOfAnUnexpectedShapeReadAsDefaults()
    {
        // The file is written by hand before any Settings reads it, with a zoom far outside the
        // allowed range.
        QFile file(m_file);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[tables]\nzoom=1000\n");
        file.close();
        Settings settings;
        // The stored 1000 reads back as kMaxZoom.
        QCOMPARE(settings.tableZoom(), Settings::kMaxZoom);
        // A setter given -100 reads back as kMinZoom.
        settings.setTableZoom(-100);
        QCOMPARE(settings.tableZoom(), Settings::kMinZoom);
    }

private:
    QTemporaryDir m_folder;
    QString m_file;
    int m_run = 0;
};

QTEST_GUILESS_MAIN(SettingsTest)
#include "settings_test.moc"
