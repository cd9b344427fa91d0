#pragma once

#include "core/user/LanguageManager.h"
#include "shell/base/RouterProtocols.h"

#include <QtWidgets/QWidget>

namespace lumo {

class LanguageCellView;
class LumoDoruduBoldLabel;
class LumoDoruduButton;
class LumoDoruduLabel;

namespace ui {
class RadioButton;
}

/// Told which language row was chosen when the chooser's save button is tapped.
class ChangeLanguageViewProtocol {
public:
    virtual ~ChangeLanguageViewProtocol() = default;
    virtual void didSelectLanguageCell(LanguageCellView *cell) = 0;
};

/// One row of the language chooser: the language's name and a radio button. The row carries the
/// language it stands for, so a choice never depends on how the name is translated. A tap
/// anywhere on the row reports it; the chooser decides what is selected.
class LanguageCellView : public QWidget {
    Q_OBJECT

public:
    LanguageCellView(LanguageType languageType, const QString &text, QWidget *parent = nullptr);

    LanguageType languageType() const { return m_languageType; }
    LumoDoruduLabel *languageLabel() const { return m_languageLabel; }
    ui::RadioButton *radioButton() const { return m_radioButton; }
    bool isSelected() const;
    void setSelected(bool selected);

signals:
    void tapped(LanguageCellView *cell);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    LanguageType m_languageType;
    LumoDoruduLabel *m_languageLabel;
    ui::RadioButton *m_radioButton;
};

/// The language chooser shown in a pop-up: English and Arabic rows and a save button. It opens
/// with the current language's row selected (none for Kurdish). Nothing is stored here: Save
/// hands the selected row to the delegate and closes the pop-up, and does nothing while no row is
/// selected.
class ChangeLanguageView : public QWidget {
    Q_OBJECT

public:
    explicit ChangeLanguageView(QWidget *parent = nullptr);

    WeakDelegate<ChangeLanguageViewProtocol> changeLanguageViewDelegate;

    LanguageCellView *englishCell() const { return m_english; }
    LanguageCellView *arabicCell() const { return m_arabic; }
    LumoDoruduButton *saveButton() const { return m_saveButton; }

    /// The card inside the pop-up's full width: most of the screen's width, a third of its height.
    QRect cardRect() const;
    QSize sizeHint() const override;

    /// Selects the tapped row alone.
    void didTapLanguageCell(LanguageCellView *cell);
    /// Reports the selected row (English first, then Arabic) and closes the pop-up.
    void handleTapSaveButton();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void selectCurrentLanguage();

    LumoDoruduBoldLabel *m_titleLabel;
    LanguageCellView *m_english;
    LanguageCellView *m_arabic;
    LumoDoruduButton *m_saveButton;
};

} // namespace lumo
