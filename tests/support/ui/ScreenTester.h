#pragma once

// Drives a screen headless the way a viewer would: taps and typing by object name, the test
// clock for every app delay, and screenshots of the window for review.

#include "platform/queue/ManualScheduler.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QEvent>
#include <QtCore/QString>
#include <QtGui/QPixmap>
#include <QtTest/QTest>
#include <QtWidgets/QWidget>

namespace lumo::test {

class ScreenTester {
public:
    /// `root` is the window (or any widget) searched for object names and grabbed for screenshots.
    explicit ScreenTester(QWidget *root = nullptr) : m_root(root) {}

    void setRoot(QWidget *root) { m_root = root; }
    QWidget *root() const { return m_root; }
    lumo::ManualScheduler &clock() { return m_clock; }

    /// The first widget under the root with this object name, preferring one that is shown.
    template<class T = QWidget>
    T *find(const QString &objectName) const
    {
        if (!m_root)
            return nullptr;
        T *fallback = nullptr;
        if (m_root->objectName() == objectName) {
            if (auto *self = qobject_cast<T *>(m_root))
                return self;
        }
        for (T *w : m_root->findChildren<T *>(objectName)) {
            if (w->isVisibleTo(m_root))
                return w;
            if (!fallback)
                fallback = w;
        }
        return fallback;
    }

    /// Taps the middle of the named widget. False (and nothing sent) when it is missing, hidden
    /// or disabled, since a viewer could not tap it either.
    bool tap(const QString &objectName)
    {
        QWidget *w = find(objectName);
        if (!w || !w->isVisible() || !w->isEnabled())
            return false;
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
        return true;
    }

    /// Types `text` into the named widget after giving it focus.
    bool type(const QString &objectName, const QString &text)
    {
        QWidget *w = find(objectName);
        if (!w || !w->isVisible() || !w->isEnabled())
            return false;
        w->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(w, text);
        return true;
    }

    /// Moves the test clock: scheduled app delays and animation frames falling due run now.
    void advance(double seconds)
    {
        m_clock.advance(seconds);
        flushDeletes();
    }

    /// Runs pending deleteLater() calls, so weak pointers to screens that are gone read null.
    static void flushDeletes()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    /// Saves the root as `<test output>/screenshots/<name>.png`; returns the path, empty on failure.
    QString screenshot(const QString &name) const
    {
        if (!m_root)
            return {};
        const QString dir = QStringLiteral(LUMO_TEST_OUTPUT_DIR "/screenshots");
        if (!QDir().mkpath(dir))
            return {};
        const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".png");
        return m_root->grab().save(path, "PNG") ? path : QString();
    }

private:
    QWidget *m_root;
    lumo::ManualScheduler m_clock;
};

} // namespace lumo::test
