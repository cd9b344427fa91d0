/*
 * Prepares composer screen tests. SetUp writes a 32×24 PNG into a temporary directory and sets the
 * image picker's chooser to hand back that file at once on every call, so tapping the media button
 * opens no dialog. It also counts wall-reload notifications. TearDown cuts the counter and clears
 * the chooser before the base teardown.
 */
#pragma once

// A composer's screen test: the file dialog picks a small picture, and the wall's reloads are
// counted.
#include "shell/support/ScriptedScreenFixture.h"

#include "shell/push/NotificationCenter.h"
#include "social/composer/ImagePickerController.h"
#include "social/composer/AddSocialWallViewController.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include <gtest/gtest.h>

namespace lumo::test {

class ComposerFixture : public ScriptedScreenFixture {
protected:
    void SetUp() override
    {
        ScriptedScreenFixture::SetUp();
        QImage picture(32, 24, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        // If the picture cannot be written, the fatal assertion stops SetUp and the test.
        ASSERT_TRUE(picture.save(m_dir.filePath(QStringLiteral("picked.png")), "PNG"));
        ImagePickerController::setFileChooser(
            [this](QWidget *, const QString &, auto chosen) { chosen(m_dir.filePath(QStringLiteral("picked.png"))); });
        m_connection = QObject::connect(&NotificationCenter::defaultCenter(), &NotificationCenter::posted,
                                        [this](const QString &name) {
                                            if (name == QLatin1String(kUpdateSocialWallNotification))
                                                ++wallUpdates;
                                        });
    }
    void TearDown() override
    {
        QObject::disconnect(m_connection);
        ImagePickerController::setFileChooser({});
        ScriptedScreenFixture::TearDown();
    }

    /// How often the wall was told to reload.
    int wallUpdates = 0;

private:
    QTemporaryDir m_dir;
    QMetaObject::Connection m_connection;
};

} // namespace lumo::test
