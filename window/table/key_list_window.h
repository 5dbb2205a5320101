// The short window that F1 opens: every key of the window, where it works
// and what it does, as a table a screen reader reads cell by cell.
#pragma once

#include <QCoreApplication>
#include <QDialog>

class QTableWidget;

class KeyListWindow : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(KeyListWindow)

public:
    explicit KeyListWindow(QWidget* parent);

    // Columns: where the key works, the key, what it does.
    const QTableWidget& table() const { return *table_; }

private:
    QTableWidget* table_;
};
