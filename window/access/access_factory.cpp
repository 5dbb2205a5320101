/*
 * Keeps a table from widget object to maker. The single factory installed in Qt answers from it
 * and sends every focus event through an optional watcher first.
 */
#include "window/access/access_factory.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QHash>
#include <QObject>

namespace accessibility {

namespace {

// These are function-local statics, so they exist on first use whatever the order of
// initialization.
QHash<QObject*, InterfaceMaker>& makers() {
    static QHash<QObject*, InterfaceMaker> registered;
    return registered;
}

FocusWatcher& focusWatcher() {
    static FocusWatcher watcher;
    return watcher;
}

// The class name is ignored. An unregistered object gives null, which leaves it to Qt's other
// factories.
QAccessibleInterface* factory(const QString& /*className*/, QObject* object) {
    const auto found = makers().constFind(object);
    return found == makers().constEnd() ? nullptr : (*found)(object);
}

// The assertion holds because the factory must come after Qt Widgets installs its own.
void installFactoryOnce() {
    static bool installed = false;
    if (installed)
        return;
    Q_ASSERT(QCoreApplication::instance());
    QAccessible::installFactory(factory);
    installed = true;
}

}  // namespace

void registerInterface(QObject* object, InterfaceMaker make) {
    installFactoryOnce();
    // Registering an object again replaces its earlier maker.
    makers().insert(object, std::move(make));
    // An object Qt already made for the widget would stand for it for good.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(object))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

// This only forgets the maker.
void unregisterInterface(QObject* object) { makers().remove(object); }

void postFocus(QAccessibleInterface* interface) {
    if (!interface)
        return;
    // An empty watcher is skipped.
    if (focusWatcher())
        focusWatcher()(interface);
    QAccessibleEvent event(interface, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

void watchFocus(FocusWatcher watcher) { focusWatcher() = std::move(watcher); }

}  // namespace accessibility
