#pragma once

#include <QtWidgets/QWidget>

namespace lumo {

class LumoDoruduButton;
class LumoDoruduImageView;
class LumoDoruduLabel;

/// The prompt box at the top of the wall: the viewer's picture, an invitation to post, and the
/// button that asks for the composer.
class WallComposerBox : public QWidget {
    Q_OBJECT
public:
    explicit WallComposerBox(QWidget *parent = nullptr);

    LumoDoruduButton *postButton() const { return m_post; }

signals:
    void addPostTapped();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    LumoDoruduImageView *m_picture;
    LumoDoruduLabel *m_prompt;
    LumoDoruduButton *m_post;
};

} // namespace lumo
