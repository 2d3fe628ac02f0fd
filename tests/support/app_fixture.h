#pragma once

#include "core/paths.h"
#include "scripted_prompts.h"
#include "store/session.h"
#include "ui/main/main_window.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

// Readable QStrings in failure messages; a long text shows its start and its length.
void PrintTo(const QString& text, std::ostream* os);

namespace korvana::test {

// A fresh data root and an empty settings store for every test.
class DataRootTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    Paths paths() const { return Paths(root_.path()); }
    QString settingsFolder() const { return settings_.path(); }

    // Start-up steps 1 to 5 on the test's data root.
    Session& openSession();
    Session& session() { return *session_; }
    Database& db() { return session_->database(); }

    // Runs start-up on the data root and shows the main window.
    MainWindow& startMainWindow();
    MainWindow& mainWindow() { return *window_; }
    ScriptedPrompts& prompts() { return prompts_; }

    // Ends the main window and the session, as a program end does.
    void closeApp();

    QTemporaryDir root_;
    QTemporaryDir settings_;
    ScriptedPrompts prompts_;
    std::unique_ptr<Session> session_;
    std::unique_ptr<MainWindow> window_;
};

// A child of `parent` by objectName; fails the test when there is none.
template <class T> T* child(QObject* parent, const QString& name) {
    T* found = parent->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << "no child named " << name.toStdString();
    return found;
}

// Runs `act` on the next modal window once it is shown (from a zero timer), so a test can drive
// a window that a routine opens with exec().
void onNextModal(std::function<void(QWidget*)> act);

// The SHA-256 of a file's bytes, to show a file was left exactly as it was.
QByteArray fileDigest(const QString& path);

// A file's bytes; empty when it cannot be read.
QByteArray fileBytes(const QString& path);

// Types `text` into `widget` key by key, letters with diacritics included (QTest::keyClicks
// loses those that have no key of their own).
void type(QWidget* widget, const QString& text);

// Processes pending events until `condition` holds or `ms` milliseconds pass.
bool waitFor(const std::function<bool()>& condition, int ms = 2000);

} // namespace korvana::test
