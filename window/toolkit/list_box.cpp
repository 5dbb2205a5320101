#include "window/toolkit/list_box.h"

#include <limits>

#include "window/toolkit/twips_to_pixels.h"

namespace toolkit {

ListBox::ListBox(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSortingEnabled(false);  // entries stay in the order they were added
    setFocusPolicy(Qt::StrongFocus);
    // Every change of the selected entry, by mouse or keys, is a click; a
    // change of the current entry alone (focus arriving) is not.
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        if (!settingIndex_)
            raiseClick();
    });
}

void ListBox::place(float left, float top, float outerWidth, float outerHeight) {
    placeInTwips(*this, left, top, outerWidth, outerHeight);
}

void ListBox::addEntry(const QString& text) { addItem(text); }

int16_t ListBox::listIndex() const {
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return -1;
    const int row = selected.front().row();
    return row <= std::numeric_limits<int16_t>::max() ? static_cast<int16_t>(row) : int16_t{-1};
}

// Selects and shows the entry (none for an index outside the list), then
// raises the click before returning, even when the entry was already selected.
void ListBox::setListIndex(int16_t index) {
    settingIndex_ = true;
    if (index >= 0 && index < count()) {
        setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
        scrollToItem(item(index));
    } else {
        clearSelection();
        setCurrentRow(-1, QItemSelectionModel::NoUpdate);
    }
    settingIndex_ = false;
    raiseClick();
}

QItemSelectionModel::SelectionFlags ListBox::selectionCommand(const QModelIndex& index,
                                                              const QEvent* event) const {
    QItemSelectionModel::SelectionFlags flags = QListWidget::selectionCommand(index, event);
    if (flags & QItemSelectionModel::Deselect)
        return QItemSelectionModel::NoUpdate;
    return flags;
}

void ListBox::raiseClick() {
    if (onClick)
        onClick();
}

}  // namespace toolkit
