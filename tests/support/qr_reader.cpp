/*
 * Finds QR codes by running two command-line tools in turn: one renders the page to an image in a
 * temporary folder, the other scans it. The folder and its image vanish when the function returns.
 */
#include "qr_reader.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace korvana::test {
namespace {

QByteArray run(const QString& program, const QStringList& arguments, int* exitCode) {
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(60'000)) << program.toStdString();
    *exitCode = process.exitCode();
    return process.readAllStandardOutput();
}

} // namespace

QStringList qrCodesOnPage(const QString& path, int page) {
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    int status = 0;
    // With -singlefile the image is named exactly prefix plus ".png", without a page number, and
    // the scan below relies on that name. Giving the same page to -f and -l renders one page.
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
         QStringLiteral("-singlefile"), QStringLiteral("-f"), QString::number(page),
         QStringLiteral("-l"), QString::number(page), path, prefix},
        &status);
    EXPECT_EQ(status, 0) << "pdftoppm could not render " << path.toStdString();
    // zbarimg ends with status 4 when it finds no code: that is an answer, not a failure.
    const QByteArray found =
        run(QStringLiteral("zbarimg"),
            {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Sdisable"),
             QStringLiteral("-Sqrcode.enable"), prefix + QStringLiteral(".png")},
            &status);
    EXPECT_TRUE(status == 0 || status == 4) << "zbarimg failed with " << status;
    // The scanner prints one code per line; skipping empty parts makes no output an empty list.
    return QString::fromUtf8(found).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace korvana::test
