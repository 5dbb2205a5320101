// Says a text without moving the focus: a hidden 1 × 1 widget that the
// screen reader knows as a notification, shown anew with the text as its
// name. Screen readers of this generation speak neither name changes nor
// Qt's later announcement event, but they do speak a notification that
// appears. It draws nothing, so the window looks as before.
#pragma once

#include <QWidget>

class Announcer : public QWidget {
    Q_OBJECT

public:
    explicit Announcer(QWidget* parent);

    void announce(const QString& text);
    // The last text announced.
    QString text() const { return accessibleName(); }
};
