#pragma once

#include "shell/widgets/LumoDoruduButton.h"
#include "shell/widgets/LumoDoruduLabel.h"

#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <QtWidgets/QWidget>

namespace lumo {

/// A thin progress bar: a track and an orange fill of `progress` (0..1).
class LumoProgressBar : public QWidget {
    Q_OBJECT

public:
    explicit LumoProgressBar(QWidget *parent = nullptr);

    float progress() const { return m_progress; }
    /// Clamped to 0..1.
    void setProgress(float progress);
    QColor tintColor() const { return m_tint; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    float m_progress = 0;
    QColor m_tint;
};

/// The rounded progress bar of episode rows: a "PrimaryColor" track holding a 3-point bar.
class LumoProgressView : public QWidget {
    Q_OBJECT

public:
    explicit LumoProgressView(QWidget *parent = nullptr);

    LumoProgressBar *progressView() const { return m_progressView; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    LumoProgressBar *m_progressView;
};

/// Header of a section of the home, films and series tables: a title on the leading side and a
/// "See All" button on the trailing side; the owner sets their texts, tag and action.
class HeaderSectionTableView : public QWidget {
    Q_OBJECT

public:
    explicit HeaderSectionTableView(const QRect &frame, QWidget *parent = nullptr);

    LumoDoruduBoldLabel *titleLabel() const { return m_titleLabel; }
    LumoDoruduButton *seeAllButton() const { return m_seeAllButton; }

    /// The header height the section tables use: 50 on a tablet; on a phone 35 for the home table
    /// and 40 for the films and series tables; taller only when the title's line would not fit.
    static int heightFor(bool homeTable);
    /// Height of the title's and the button's row: 30, or the widget's line height when taller.
    static int rowHeight(const QWidget *row);
    /// Top of a row of `rowHeight` in `header`: 5, or less so that the row ends inside the header.
    static int rowTop(const QWidget *header, int rowHeight);

private:
    LumoDoruduBoldLabel *m_titleLabel;
    LumoDoruduButton *m_seeAllButton;
};

/// The rounded bar behind the buttons of a tab pager.
class HeaderPagerButtons : public QWidget {
    Q_OBJECT

public:
    explicit HeaderPagerButtons(const QRect &frame, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
};

/// Shown instead of a comment or reply input when nobody is logged in.
class UnableWriteCommentView : public QWidget {
    Q_OBJECT

public:
    explicit UnableWriteCommentView(const QRect &frame, QWidget *parent = nullptr);

    LumoDoruduBoldLabel *titleLabel() const { return m_titleLabel; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    LumoDoruduBoldLabel *m_titleLabel;
};

/// The one "No data" label of empty request tables. It stands in one view at a time: showing it
/// in another view moves it there. The owner hides it (`label()->hide()`) once the table has rows.
class AddBackgroundTableViewLabel {
public:
    static AddBackgroundTableViewLabel &shared();

    /// Puts the label in the middle of `view` (200 x 40) and shows it.
    void show(QWidget *view);
    /// The label; made again if the view it stood in was destroyed with it.
    LumoDoruduBoldLabel *label();

private:
    AddBackgroundTableViewLabel() = default;
    QPointer<LumoDoruduBoldLabel> m_label;
};

} // namespace lumo
