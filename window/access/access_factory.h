// Which accessible object stands for which of the window's widgets. Qt asks
// its accessibility factories, the last installed first; this one answers
// for the widgets registered here and leaves every other widget to Qt. It
// is installed once, after the application exists, since Qt Widgets
// installs its own factory when the application is made.
#pragma once

#include <QAccessibleInterface>
#include <functional>

class QObject;

namespace accessibility {

using InterfaceMaker = std::function<QAccessibleInterface*(QObject*)>;

// Lets `make` build the accessible object of `object`, dropping the one Qt
// may have made for it already.
void registerInterface(QObject* object, InterfaceMaker make);
void unregisterInterface(QObject* object);

// Posts a focus event for an accessible object, as Qt does when a widget
// takes the focus.
void postFocus(QAccessibleInterface* interface);

// Told of every focus event the window posts, before Qt gets it. Qt hands
// events on only while a screen reader listens; the watcher sees them
// always, so the window's tests can follow them. Null: nobody watches.
using FocusWatcher = std::function<void(QAccessibleInterface*)>;
void watchFocus(FocusWatcher watcher);

}  // namespace accessibility
