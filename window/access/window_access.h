// The window as the screen reader finds it: every control's role and name
// in the user's language (the buttons keep their captions), the window's
// instruction as its description, the profile's altitude range, the map's
// cells and regions and the staff's notes, and the announcements made
// without moving the focus. Listens to the window's views and to the
// keyboard's news of the cursor, the notes and the pause; nothing here draws
// or asks the engine anything.
#pragma once

#include <QObject>
#include <memory>

class Announcer;
class Conrtol;
class MapAccess;
class StaffAccess;
class WindowKeyboard;

class WindowAccess : public QObject {
public:
    // Follows the window's views and the news of its keyboard.
    WindowAccess(Conrtol& window, WindowKeyboard& keyboard);
    ~WindowAccess() override;

    MapAccess& map() { return *map_; }
    StaffAccess& staff() { return *staff_; }
    const Announcer& announcer() const { return *announcer_; }

    // The profile's description: its lowest and highest altitude.
    QString profileDescription() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void nameControls();

    Conrtol& window_;
    Announcer* announcer_;  // a child of the window
    std::unique_ptr<MapAccess> map_;
    std::unique_ptr<StaffAccess> staff_;
};
