/*
 * Builds the key list dialog from a fixed table of entries. Each entry holds three source-language
 * strings, marked with QT_TRANSLATE_NOOP under the "KeyListWindow" context so the translation
 * tools collect them. The constructor then translates them with tr as it fills one read-only row
 * per entry. The row count comes from the table's size, so adding an entry to kKeys adds a row
 * with no other change. The first cell is made current, so the keyboard and a screen reader start
 * at the table's top left.
 */
#include "window/table/key_list_window.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <array>

namespace {

// One row of the list: where the key works, the key and what it does. Each is a string with static
// storage, translated only when the row is filled in.
struct KeyEntry {
    const char* where;
    const char* key;
    const char* what;
};

// In the order a user meets them: the whole window, then the map, then the
// staff. Translated when shown.
constexpr std::array kKeys = {
    KeyEntry{QT_TRANSLATE_NOOP("KeyListWindow", "Anywhere"),
             QT_TRANSLATE_NOOP("KeyListWindow", "Tab, Shift+Tab"),
             QT_TRANSLATE_NOOP("KeyListWindow",
                               "Move the focus: profile, map, 終了, staff, instrument list, "
                               "元のサイズ")},
    KeyEntry{QT_TRANSLATE_NOOP("KeyListWindow", "Anywhere"),
             QT_TRANSLATE_NOOP("KeyListWindow", "Ctrl+S"),
             QT_TRANSLATE_NOOP("KeyListWindow", "Save the melody as a MIDI file")},
    KeyEntry{QT_TRANSLATE_NOOP("KeyListWindow", "Anywhere"),
             QT_TRANSLATE_NOOP("KeyListWindow", "Ctrl+Shift+S"),
             QT_TRANSLATE_NOOP("KeyListWindow", "Save the melody as a WAV file")},
    KeyEntry{QT_TRANSLATE_NOOP("KeyListWindow", "Anywhere"),
             QT_TRANSLATE_NOOP("KeyListWindow", "Ctrl+O"),
             QT_TRANSLATE_NOOP("KeyListWindow", "Open a route")},
    KeyEntry{
        QT_TRANSLATE_NOOP("KeyListWindow", "Anywhere"),
        QT_TRANSLATE_NOOP("KeyListWindow", "Ctrl+T"),
        QT_TRANSLATE_NOOP("KeyListWindow", "The profile table: the sixteen samples of the melody")},
    KeyEntry{QT_TRANSLATE_NOOP("KeyListWindow", "Anywhere"),
             QT_TRANSLATE_NOOP("KeyListWindow", "F1"),
             QT_TRANSLATE_NOOP("KeyListWindow", "This list of keys")},
    KeyEntry{
        QT_TRANSLATE_NOOP("KeyListWindow", "Map"), QT_TRANSLATE_NOOP("KeyListWindow", "Arrows"),
        QT_TRANSLATE_NOOP("KeyListWindow", "Move the cursor over the view's three by three cells")},
    KeyEntry{QT_TRANSLATE_NOOP("KeyListWindow", "Map"),
             QT_TRANSLATE_NOOP("KeyListWindow", "1–9 (main row)"),
             QT_TRANSLATE_NOOP("KeyListWindow",
                               "Zoom into a cell: 7 8 9 the north row, 4 5 6 the middle, "
                               "1 2 3 the south")},
    KeyEntry{QT_TRANSLATE_NOOP("KeyListWindow", "Map"), QT_TRANSLATE_NOOP("KeyListWindow", "Enter"),
             QT_TRANSLATE_NOOP("KeyListWindow", "Zoom into the cursor's cell")},
    KeyEntry{QT_TRANSLATE_NOOP("KeyListWindow", "Map"),
             QT_TRANSLATE_NOOP("KeyListWindow", "Shift+Arrows"),
             QT_TRANSLATE_NOOP("KeyListWindow",
                               "Move the view a third of its width or height that way")},
    KeyEntry{QT_TRANSLATE_NOOP("KeyListWindow", "Map"),
             QT_TRANSLATE_NOOP("KeyListWindow", "Backspace"),
             QT_TRANSLATE_NOOP("KeyListWindow", "Back one change of view")},
    KeyEntry{QT_TRANSLATE_NOOP("KeyListWindow", "Map"),
             QT_TRANSLATE_NOOP("KeyListWindow", "0, Home"),
             QT_TRANSLATE_NOOP("KeyListWindow", "The whole map, as 元のサイズ")},
    KeyEntry{QT_TRANSLATE_NOOP("KeyListWindow", "Map"),
             QT_TRANSLATE_NOOP("KeyListWindow", "Menu, Shift+F10"),
             QT_TRANSLATE_NOOP("KeyListWindow", "The map's menu")},
    KeyEntry{QT_TRANSLATE_NOOP("KeyListWindow", "Map, staff"),
             QT_TRANSLATE_NOOP("KeyListWindow", "A"),
             QT_TRANSLATE_NOOP("KeyListWindow", "Absolute or relative pitch")},
    KeyEntry{QT_TRANSLATE_NOOP("KeyListWindow", "Staff"),
             QT_TRANSLATE_NOOP("KeyListWindow", "Left, Right, Home, End"),
             QT_TRANSLATE_NOOP("KeyListWindow", "Move the cursor over the sixteen notes")},
    KeyEntry{
        QT_TRANSLATE_NOOP("KeyListWindow", "Staff"), QT_TRANSLATE_NOOP("KeyListWindow", "Space"),
        QT_TRANSLATE_NOOP("KeyListWindow", "Pause the melody; again, play it from its first note")},
    KeyEntry{QT_TRANSLATE_NOOP("KeyListWindow", "Staff"),
             QT_TRANSLATE_NOOP("KeyListWindow", "Menu"),
             QT_TRANSLATE_NOOP("KeyListWindow", "The staff's menu: save the melody, the table")},
};

}  // namespace

KeyListWindow::KeyListWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("Orolune: keys"));
    // Three columns, in the order of KeyEntry's fields. The cast is there because QTableWidget
    // counts rows as int while std::array's size is std::size_t.
    table_ = new QTableWidget(static_cast<int>(kKeys.size()), 3, this);
    table_->setHorizontalHeaderLabels({tr("Where"), tr("Key"), tr("What")});
    table_->setAccessibleName(tr("Keys of the window"));
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Read only, and a click or arrow selects the whole row, so the three cells of one key are
    // highlighted together.
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Without wrapping, a long description stays on one line instead of making its row taller than
    // the others.
    table_->setWordWrap(false);
    for (int row = 0; row < static_cast<int>(kKeys.size()); ++row) {
        const KeyEntry& entry = kKeys[static_cast<std::size_t>(row)];
        // tr looks the string up under this class's context, the same context the
        // QT_TRANSLATE_NOOP marks named, so the translations collected from kKeys apply here.
        table_->setItem(row, 0, new QTableWidgetItem(tr(entry.where)));
        table_->setItem(row, 1, new QTableWidgetItem(tr(entry.key)));
        table_->setItem(row, 2, new QTableWidgetItem(tr(entry.what)));
    }
    // Columns are first sized to their text; the last one is then stretched, so the description
    // column takes whatever width the dialog has left.
    table_->resizeColumnsToContents();
    table_->horizontalHeader()->setStretchLastSection(true);
    // A current cell from the start gives keyboard navigation and a screen reader a place to begin
    // reading.
    table_->setCurrentCell(0, 0);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    // Starting size in pixels; the layout follows when the user resizes the dialog.
    resize(720, 520);
}
