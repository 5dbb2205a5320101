// A list box of texts with one selected entry. Setting the selected index
// raises the click at once; so does every change of selection by mouse or keys.
#pragma once

#include <QListWidget>
#include <cstdint>
#include <functional>

namespace toolkit {

class ListBox : public QListWidget {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent);
    void place(float left, float top, float outerWidth, float outerHeight);
    void addEntry(const QString& text);  // appended last; selects nothing
    int16_t listIndex() const;           // -1 when none is selected
    void setListIndex(int16_t index);
    std::function<void()> onClick;

protected:
    // One entry stays selected: a control-click on it does not take it away.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;

private:
    void raiseClick();
    bool settingIndex_ = false;  // the setter raises its own click, once
};

}  // namespace toolkit
