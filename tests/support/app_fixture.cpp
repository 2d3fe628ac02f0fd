/*
 * Runs the program inside a test: temporary folders for data and settings, a session, optionally
 * the main window, and helpers for keys, modal windows and files. A test opens the session
 * directly or through the window, and closeApp takes both down again, at the latest in TearDown.
 */
#include "app_fixture.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QTest>

// GoogleTest finds this by argument lookup, so it must stay in QString's own namespace, the global
// one.
void PrintTo(const QString& text, std::ostream* os) {
    if (text.size() > 200)
        *os << '"' << text.left(60).toStdString() << "\"... (" << text.size() << " units)";
    else
        *os << '"' << text.toStdString() << '"';
}

namespace korvana::test {

void DataRootTest::SetUp() {
    ASSERT_TRUE(root_.isValid());
    ASSERT_TRUE(settings_.isValid());
    // Must run before a settings object is created, because QSettings applies a new path only to
    // objects made later.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings_.path());
}

void DataRootTest::TearDown() {
    closeApp();
    // No window a test opened may outlive it.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible())
            ADD_FAILURE() << "window left open: " << w->objectName().toStdString();
        w->close();
    }
}

Session& DataRootTest::openSession() {
    // The new session is built before the old one is released, so close the app before reopening
    // the same file. If the constructor throws, session_ stays as it was.
    session_ = std::make_unique<Session>(paths());
    return *session_;
}

MainWindow& DataRootTest::startMainWindow() {
    if (!session_)
        openSession();
    window_ = std::make_unique<MainWindow>(*session_, prompts_);
    window_->show();
    window_->activateWindow();
    // Window shortcuts answer only in the active window.
    EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    return *window_;
}

void DataRootTest::closeApp() {
    if (window_)
        window_->close();
    // The window works on the session by reference, so it goes first. Calling this twice does no
    // harm.
    window_.reset();
    session_.reset();
}

namespace {

void pollModal(const std::shared_ptr<std::function<void(QWidget*)>>& act, int triesLeft) {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal->isVisible()) {
        (*act)(modal);
        return;
    }
    if (triesLeft <= 0) {
        ADD_FAILURE() << "no modal window appeared";
        return;
    }
    // Tries again through the event loop; 300 tries 10 ms apart give up after about three seconds.
    QTimer::singleShot(10, [act, triesLeft] { pollModal(act, triesLeft - 1); });
}

} // namespace

void type(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(widget, char(c.unicode()));
        } else {
            // A letter such as č has no ASCII key, so it is sent as an unknown key that carries
            // the text.
            QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), {});
            QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), {});
        }
    }
}

// Call this before the step that opens the modal window, since that step may block until the
// window closes; act then runs from the window's own event loop.
void onNextModal(std::function<void(QWidget*)> act) {
    auto shared = std::make_shared<std::function<void(QWidget*)>>(std::move(act));
    QTimer::singleShot(0, [shared] { pollModal(shared, 300); });
}

QByteArray fileDigest(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Unlike fileDigest, an unreadable file gives an empty result and no test failure.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool waitFor(const std::function<bool()>& condition, int ms) {
    QElapsedTimer timer;
    timer.start();
    // The condition is tested before the clock, so one that already holds succeeds even with ms at
    // 0.
    while (!condition()) {
        if (timer.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

} // namespace korvana::test
