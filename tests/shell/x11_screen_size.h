/*
 * Changes the X screen's size by running xrandr and waiting for it: a query lists the known modes,
 * then the output named "screen" is switched to a listed mode of that size, or to one created and
 * attached first. A step that fails ends the work with false.
 */
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace plumora::test {

// xrandr on the test's X server: the screen shown at WIDTH x HEIGHT.
inline bool SetScreenSize(int width, int height) {
    const QString mode = QStringLiteral("%1x%2_plumora").arg(width).arg(height);
    const auto run = [](const QStringList& args) {
        QProcess xrandr;
        xrandr.start(QStringLiteral("xrandr"), args);
        return xrandr.waitForFinished(10000) && xrandr.exitStatus() == QProcess::NormalExit && xrandr.exitCode() == 0;
    };
    QProcess query;
    query.start(QStringLiteral("xrandr"), {QStringLiteral("--query")});
    if (!query.waitForFinished(10000)) return false;
    const QString modes = QString::fromLocal8Bit(query.readAllStandardOutput());
    // The screen's own mode of that size, if it has one.
    const QString own = QStringLiteral("%1x%2").arg(width).arg(height);
    // The spaces on both sides keep 800x600 from matching inside 1800x600 or 800x600_plumora.
    if (modes.contains(QLatin1String("   ") + own + QLatin1Char(' ')))
        return run({QStringLiteral("--output"), QStringLiteral("screen"), QStringLiteral("--mode"), own});
    // A mode made by an earlier call stays on the server, and xrandr refuses to create a second
    // one of the same name.
    if (!modes.contains(mode)) {
        const QString w = QString::number(width), h = QString::number(height);
        // Sync start, sync end and total equal the visible size, so 800 x 600 passes 800 four
        // times, then 600 four times.
        if (!run({QStringLiteral("--newmode"), mode, QStringLiteral("30"), w, w, w, w, h, h, h, h}) ||
            !run({QStringLiteral("--addmode"), QStringLiteral("screen"), mode}))
            return false;
    }
    return run({QStringLiteral("--output"), QStringLiteral("screen"), QStringLiteral("--mode"), mode});
}

}  // namespace plumora::test
