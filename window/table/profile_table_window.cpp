/*
 * A dialog that shows a ProfileTableText in a read-only table and copies it. showText keeps the
 * text it was given, so copyToClipboard writes the titles and cells exactly as they were last
 * shown. Ctrl+C reaches the copy in two ways: through a shortcut on the dialog, and through an
 * event filter on the table that keeps the table's own single-cell copy from taking the key.
 */
#include "window/table/profile_table_window.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

ProfileTableWindow::ProfileTableWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("Orolune: profile table"));
    table_ = new QTableWidget(this);
    table_->setAccessibleName(tr("Profile table"));
    table_->setAccessibleDescription(
        tr("The sixteen samples of the melody along the view's diagonal or the route"));
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The table's own copy takes one cell; here Ctrl+C takes the whole table.
    table_->installEventFilter(this);

    auto* copy = new QPushButton(tr("Copy"), this);
    connect(copy, &QPushButton::clicked, this, [this] { copyToClipboard(); });
    auto* close = new QPushButton(tr("Close"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    auto* copyKey = new QShortcut(QKeySequence::Copy, this);
    // With this context, Ctrl+C also copies the whole table while the Copy or Close button has the
    // focus.
    copyKey->setContext(Qt::WidgetWithChildrenShortcut);
    connect(copyKey, &QShortcut::activated, this, [this] { copyToClipboard(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(copy);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    layout->addLayout(buttons);
    resize(760, 520);
}

void ProfileTableWindow::showText(const ProfileTableText& text) {
    text_ = text;
    // The current cell is read before clear(). With no current cell, currentRow and currentColumn
    // give -1, which is taken as 0.
    const int row = std::max(table_->currentRow(), 0);
    const int column = std::max(table_->currentColumn(), 0);
    table_->clear();
    table_->setColumnCount(static_cast<int>(text.titles.size()));
    table_->setRowCount(static_cast<int>(text.cells.size()));
    table_->setHorizontalHeaderLabels(text.titles);
    for (int r = 0; r < static_cast<int>(text.cells.size()); ++r) {
        const QStringList& cells = text.cells[static_cast<std::size_t>(r)];
        for (int c = 0; c < static_cast<int>(cells.size()); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // Numbers line up on the right, words on the left.
            if (c != 1 && c != 3)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table_->setItem(r, c, item);
        }
    }
    table_->resizeColumnsToContents();
    // The reader stays where they were in the table.
    table_->setCurrentCell(std::min(row, table_->rowCount() - 1),
                           std::min(column, table_->columnCount() - 1));
}

void ProfileTableWindow::copyToClipboard() const {
    QGuiApplication::clipboard()->setText(text_.tabSeparated());
}

bool ProfileTableWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != table_)
        return false;
    // Qt sends ShortcutOverride before the KeyPress. Accepting it makes Qt deliver Ctrl+C to the
    // table as a press instead of firing a shortcut.
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!key->matches(QKeySequence::Copy))
        return false;
    if (event->type() == QEvent::ShortcutOverride) {
        // The key goes to the table as a key press, not to a shortcut.
        event->accept();
        return true;
    }
    // The copy runs once, on the press. Returning true keeps the table from copying its single
    // cell as well.
    copyToClipboard();
    return true;
}
