// The profile table's window, which Ctrl+T and the map's and the staff's
// menus open: a standard table of the sixteen samples of the melody the main
// window holds, kept up to date with every new selection. Ctrl+C copies the
// whole table as tab-separated text.
#pragma once

#include <QCoreApplication>
#include <QDialog>

#include "window/table/profile_table_rows.h"

class QTableWidget;

class ProfileTableWindow : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(ProfileTableWindow)

public:
    explicit ProfileTableWindow(QWidget* parent);

    // Shows these titles and cells in place of the ones before.
    void showText(const ProfileTableText& text);
    const ProfileTableText& text() const { return text_; }
    const QTableWidget& table() const { return *table_; }

    // Puts the whole table on the clipboard, tab-separated.
    void copyToClipboard() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTableWidget* table_;
    ProfileTableText text_;
};
