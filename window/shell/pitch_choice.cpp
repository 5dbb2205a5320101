/*
 * Keeps the pitch mapping in QSettings under the mapping's name and recognises the switching key.
 * It also builds a checkable action that sets the window's mapping and follows every change
 * through pitchChanged.
 */
#include "window/shell/pitch_choice.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QSettings>

#include "window/shell/conrtol.h"

namespace pitch_choice {

namespace {

const QString kSettingsName = QStringLiteral("Orolune");
const QString kKey = QStringLiteral("melody/pitch");

QString nameOf(Kind kind) { return QString::fromStdString(orolune::melody::mappingName(kind)); }

}  // namespace

// Only the exact name of the absolute mapping reads as absolute. A missing key, an empty value or
// any other text falls to relative.
Kind kept() {
    const QSettings settings(kSettingsName, kSettingsName);
    return settings.value(kKey).toString() == nameOf(Kind::Absolute) ? Kind::Absolute
                                                                     : Kind::Relative;
}

void keep(Kind kind) {
    QSettings settings(kSettingsName, kSettingsName);
    settings.setValue(kKey, nameOf(kind));
}

// The keypad modifier is masked out, so A still counts when that flag is set. Any other modifier
// rejects the key.
bool isSwitchKey(const QKeyEvent& event) {
    return event.key() == Qt::Key_A && (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

QAction* makeMenuEntry(Conrtol& window) {
    // The key that switches it too, after a tab, where menus show shortcuts.
    auto* entry = new QAction(
        QCoreApplication::translate("PitchChoice", "Absolute pitch") + QStringLiteral("\tA"),
        &window);
    entry->setCheckable(true);
    entry->setChecked(window.pitchKind == Kind::Absolute);
    // setChecked does not emit triggered, so the check being set again after pitchChanged does not
    // loop back here.
    QObject::connect(entry, &QAction::triggered, &window, [&window](bool checked) {
        window.setPitchKind(checked ? Kind::Absolute : Kind::Relative);
    });
    // This keeps the check right when the key A switches the mapping. Because the entry is the
    // context object, the connection ends with it.
    QObject::connect(&window, &Conrtol::pitchChanged, entry,
                     [entry, &window] { entry->setChecked(window.pitchKind == Kind::Absolute); });
    return entry;
}

}  // namespace pitch_choice
