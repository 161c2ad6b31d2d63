// The forms last opened or saved, newest first, kept between runs with the
// main window's size and place in the desktop's settings file (QSettings,
// never TESSA.INI, whose layout is fixed).
#pragma once

#include <QByteArray>
#include <string>
#include <vector>

inline constexpr int RECENT_FORM_COUNT = 4;
inline constexpr const char* SETTINGS_ORGANIZATION = "Tessera";
inline constexpr const char* SETTINGS_APPLICATION = "design";

class RecentForms {
public:
    // Reads the list from the settings file.
    void load();
    // Puts path first (once) and writes the list back; false when it was
    // first already.
    bool add(const std::string& path);
    const std::vector<std::string>& paths() const { return m_paths; }
    // The menu text of entry index (0-based): "&1 path".
    std::string menuText(int index) const;

    static QByteArray windowGeometry();
    static void setWindowGeometry(const QByteArray& geometry);

private:
    std::vector<std::string> m_paths;
};
