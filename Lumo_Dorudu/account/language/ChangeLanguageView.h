#pragma once

#include "core/user/LanguageManager.h"
#include "shell/router/RouterProtocols.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class QAbstractButton;

namespace lumo {

class LanguageCellView;
class LumoDoruduLabel;
class LumoDoruduButton;

/// Told which language row was chosen when the chooser's save button is tapped.
class ChangeLanguageViewProtocol {
public:
    virtual ~ChangeLanguageViewProtocol() = default;
    virtual void didSelectLanguageCell(LanguageCellView *cell) = 0;
};

/// One row of the language chooser: a radio button and the language's name. The row carries the
/// language it stands for, so a choice never depends on how the name is translated.
class LanguageCellView : public QWidget {
    Q_OBJECT

public:
    LanguageCellView(LanguageType languageType, const QString &title, QWidget *parent = nullptr);

    LanguageType languageType() const { return m_languageType; }
    LumoDoruduLabel *languageLabel() const { return m_languageLabel; }
    QAbstractButton *radioButton() const { return m_radioButton; }
    bool isSelected() const;
    void setSelected(bool selected);

signals:
    void tapped();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    LanguageType m_languageType;
    LumoDoruduLabel *m_languageLabel;
    QAbstractButton *m_radioButton;
};

/// The language chooser shown in a pop-up: English and Arabic rows and a save button.
class ChangeLanguageView : public QWidget {
    Q_OBJECT

public:
    explicit ChangeLanguageView(QWidget *parent = nullptr);

    WeakDelegate<ChangeLanguageViewProtocol> changeLanguageViewDelegate;

    LanguageCellView *englishCell() const { return m_english; }
    LanguageCellView *arabicCell() const { return m_arabic; }

    /// Reports the selected row (English first, then Arabic) and closes the pop-up; does nothing
    /// while no row is selected.
    void handleTapSaveButton();

private:
    void select(LanguageCellView *cell);

    LanguageCellView *m_english;
    LanguageCellView *m_arabic;
    LumoDoruduButton *m_saveButton;
};

} // namespace lumo
